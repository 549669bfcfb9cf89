// The fingerprints of the right answers of a question file as the game shows
// them, for the browser test that plays a game: each right answer is drawn
// in the first answer window on the headless host, and the colours of the
// window's inside are hashed. The page shows the same pixels wherever it puts
// the answer, so a window of the page whose pixels hash the same holds a
// right answer. Prints JSON: the palette's colours and the fingerprints.
//
//   web_answer_prints <question file>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>

#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/win.h"
#include "platform/headless.h"
#include "platform/pc.h"
#include "quiz/question_file.h"

namespace {

// The inside of the first answer window, as the game places it.
constexpr int left = 41, top = 181, right = 505, bottom = 229;

uint32_t fingerprint() {
    uint32_t h = 2166136261u;  // FNV-1a over the colour numbers, row by row
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            h ^= pc::vga[y][x];
            h *= 16777619u;
        }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_answer_prints <question file>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "web_answer_prints: cannot read %s\n", argv[1]);
        return 2;
    }
    headless::reset();
    int driver = detect, mode = 0;
    initgraph(&driver, &mode, "");
    win answer(40, 180, 470, 50, w_dark_grey, w_white);
    std::set<uint32_t> prints;
    read_first_line(in);
    for (int stage = 0; stage < 50; ++stage) {
        read_stage(in);
        for (int q = 0; q < qs_in_stage; ++q) {
            answer.display(qs[q].ans[0], 0);
            prints.insert(fingerprint());
        }
        release_questions();
        if (!in) break;
    }
    std::printf("{\"palette\": [");
    for (int c = 0; c < 16; ++c) {
        uint8_t rgb[3];
        pc::colour_rgb(c, rgb);
        std::printf("%s[%d, %d, %d]", c ? ", " : "", rgb[0], rgb[1], rgb[2]);
    }
    std::printf("],\n \"left\": %d, \"top\": %d, \"right\": %d, \"bottom\": %d,\n \"rightAnswers\": [", left, top,
                right, bottom);
    bool first = true;
    for (uint32_t p : prints) {
        std::printf("%s%u", first ? "" : ", ", p);
        first = false;
    }
    std::printf("]}\n");
    return 0;
}

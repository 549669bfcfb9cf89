// SPDX-License-Identifier: GPL-3.0-or-later
// The fingerprints of the right answers of a question file as the game shows
// them, for the browser test that plays a game: each right answer is drawn
// in the first answer window on the headless host, and the colours of the
// window's inside are hashed. The page shows the same pixels wherever it puts
// the answer, so a window of the page whose pixels hash the same holds a
// right answer. Prints JSON: the palette's colours, the fingerprints, and the
// opaque pixels of the pointing hand, by which a test sees where it is.
//
//   web_answer_prints <game directory>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "graphics/bgi.h"
#include "graphics/bitmap.h"
#include "graphics/colours.h"
#include "graphics/screen.h"
#include "graphics/win.h"
#include "tests/support/scripted_host.h"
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
        std::fprintf(stderr, "usage: web_answer_prints <game directory>\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::ifstream in(dir + "/qse", std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "web_answer_prints: cannot read %s/qse\n", argv[1]);
        return 2;
    }
    headless::reset();
    screen graphics;  // graphics mode with the game's own palette
    // The text settings the game's turn has when it shows the answers: the
    // small font at a size of the user's (as the title leaves it), left
    // and top justified (the stage screen leaves them so) and the size that
    // showing the count of remaining questions sets just before.
    settextstyle(small_font, horiz_dir, user_char_size);
    settextjustify(left_text, top_text);
    win remaining(320, 25, 50, 20, w_black, w_white);
    win answer(40, 180, 470, 50, w_dark_grey, w_white);
    std::set<uint32_t> prints;
    question_reader reader(in);
    reader.read_first_line();
    for (int stage = 0; stage < 50; ++stage) {
        const question_stage& read = reader.read_stage();
        for (int q = 0; q < read.qs_in_stage; ++q) {
            remaining.display(15);
            answer.display(read.qs[q].ans[0], 1);  // typed out, as the game shows it
            prints.insert(fingerprint());
        }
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
    std::printf("],\n \"hand\": [");
    bitmap hand((dir + "/hand").c_str(), 50, 50);  // the name without .bmp, as the asset set gives it
    first = true;
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y)
            if (hand.used[x][y]) {
                std::printf("%s[%d, %d, %d]", first ? "" : ", ", x, y, hand.colour[x][y]);
                first = false;
            }
    std::printf("]}\n");
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/qse/question_preview.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/text_layout.h"
#include "graphics/win.h"
#include "import/tool_graphics.h"
#include "platform/pc.h"
#include "quiz/quiz_load.h"
#include "tools/qse/question_groups.h"

namespace {

// The part of the stage screen a card shows: the question window (0, 70,
// 610 x 100), the answer windows (40, 180 + 60 n, 470 x 50), and the band
// above them where the card's label goes.
constexpr int shown_left = 0, shown_top = 50, shown_right = 610, shown_bottom = 410;
constexpr int shown_width = shown_right - shown_left + 1, shown_height = shown_bottom - shown_top + 1;
constexpr int frame = 4;  // room round the windows for their red outlines
constexpr int card_width = shown_width + 2 * frame, card_height = shown_height + 2 * frame;
constexpr int gap = 12;   // between cards and round the sheet
constexpr uint8_t outline = w_red;
constexpr long png_height_limit = 0x7fffffffL;  // PNG's own limit on rows

struct window_place {
    int x, y, width, height;
    float back, text;
};
const window_place question_window = {0, 70, static_cast<int>(question_window_width),
                                      static_cast<int>(question_window_height), w_blue_grey, w_white};
window_place answer_window(int n) {
    return {40, 180 + 60 * n, static_cast<int>(answer_window_width), static_cast<int>(answer_window_height),
            w_dark_grey, w_white};
}

// A band of cards, one row of the sheet, as colour numbers.
struct band {
    int width = 0;
    std::vector<uint8_t> pixels;  // card_height + gap rows
    uint8_t* at(int x, int y) { return &pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

void draw_outline(band& b, int card_x, const window_place& w) {
    // Two pixels wide, just outside the window.
    const int left = card_x + frame + w.x - shown_left - 2, top = frame + w.y - shown_top - 2;
    const int right = card_x + frame + w.x + w.width - shown_left + 2, bottom = frame + w.y + w.height - shown_top + 2;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (y < top + 2 || y > bottom - 2 || x < left + 2 || x > right - 2) *b.at(x, y) = outline;
}

// Draws one question on the screen as the stage screen shows it and copies
// it into the band; notes every window outlined.
void draw_card(const question_group& q, band& b, int card_x, std::vector<qse_problem>& outlined) {
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    setfillstyle(solid_fill, w_black);
    bar(shown_left, shown_top, shown_right, shown_bottom);
    // The label: where the question stands, and which answer is the right one
    // (the game shows them in a random order; here they stand in the file's).
    setusercharsize(1, 1, 1, 1);
    setcolor(w_light_grey);
    const std::string label = "stage " + std::to_string(q.stage) + ", line " + std::to_string(q.line);
    outtextxy(2, 54, label.c_str());
    setcolor(w_light_green);
    outtextxy(2, 196, "right");
    select_window_text_size();
    bool cut[5];
    for (int i = 0; i < 5; ++i) {
        const window_place w = i == 0 ? question_window : answer_window(i - 1);
        win shown(static_cast<float>(w.x), static_cast<float>(w.y), static_cast<float>(w.width),
                  static_cast<float>(w.height), w.back, w.text);
        shown.display(q.texts[i].c_str(), 0);
        cut[i] = !measure_fit(q.texts[i], static_cast<float>(w.width), static_cast<float>(w.height)).fits();
        select_window_text_size();
    }
    for (int y = 0; y < shown_height; ++y)
        std::memcpy(b.at(card_x + frame, frame + y), &pc::vga[shown_top + y][shown_left], shown_width);
    for (int i = 0; i < 5; ++i) {
        if (!cut[i]) continue;
        draw_outline(b, card_x, i == 0 ? question_window : answer_window(i - 1));
        outlined.push_back({q.line + i, std::string(i == 0 ? "the question" : "an answer") +
                                            " is cut off at the bottom of its window or has a word wider than it"});
    }
}

void append_png(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// The sheet as a PNG of the game's 16 colours (four bits a pixel), written
// a band at a time so that a sheet of hundreds of questions never stands
// whole in memory. False if libpng fails.
bool write_sheet(const std::vector<const question_group*>& chosen,
                 int width, int height, std::string& out, std::vector<qse_problem>& outlined) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    band b;
    b.width = width;
    b.pixels.assign(static_cast<size_t>(width) * (card_height + gap), w_black);
    std::vector<png_byte> packed(static_cast<size_t>(width + 1) / 2);
    // libpng reports a failure by jumping back here; only its own C frames
    // lie between.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // libpng's own guard stops at a million rows; PNG itself allows 2^31 - 1.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_set_write_fn(png, &out, append_png, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int c = 0; c < 16; ++c) {
        palette[c].red = pc::widen_level(game_palette[c][0]);
        palette[c].green = pc::widen_level(game_palette[c][1]);
        palette[c].blue = pc::widen_level(game_palette[c][2]);
    }
    png_set_PLTE(png, info, palette, 16);
    // Flat colours compress well at once; the strongest levels only take longer.
    png_set_compression_level(png, 3);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    auto write_rows = [&](int rows) {
        for (int y = 0; y < rows; ++y) {
            const uint8_t* row = b.at(0, y);
            for (int x = 0; x < width; x += 2)
                packed[static_cast<size_t>(x / 2)] =
                    static_cast<png_byte>((row[x] << 4) | (x + 1 < width ? row[x + 1] : 0));
            png_write_row(png, packed.data());
        }
    };
    std::fill(b.pixels.begin(), b.pixels.end(), w_black);
    write_rows(gap);
    for (size_t first = 0; first < chosen.size(); first += preview_columns) {
        std::fill(b.pixels.begin(), b.pixels.end(), w_black);
        for (size_t k = 0; k < preview_columns && first + k < chosen.size(); ++k)
            draw_card(*chosen[first + k], b, gap + static_cast<int>(k) * (card_width + gap), outlined);
        write_rows(card_height + gap);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool preview_sheet(const std::string& data, question_form form, int stage, preview_result& r, std::string& error) {
    r = preview_result();
    // The game and the check read no quiz past 4 MB: a sheet of one would
    // take minutes and hundreds of megabytes to draw what no game plays.
    if (data.size() > static_cast<size_t>(max_quiz_bytes)) {
        error = too_large_problem(data.size()) + ": no sheet drawn";
        return false;
    }
    const file_groups file = read_groups(data, form);
    r.notes = file.notes;
    std::vector<const question_group*> chosen;
    for (const question_group& q : file.groups)
        if (stage == 0 || q.stage == stage) chosen.push_back(&q);
    r.questions = static_cast<int>(chosen.size());
    if (chosen.empty()) return true;
    const long rows = (r.questions + preview_columns - 1) / preview_columns;
    const int columns = std::min(r.questions, preview_columns);
    r.width = gap + columns * (card_width + gap);
    const long height = gap + rows * (card_height + gap);
    if (height > png_height_limit) {
        error = "a sheet of " + std::to_string(r.questions) + " questions would be " + std::to_string(height) +
                " pixels tall, more than a PNG can be (" + std::to_string(png_height_limit) +
                "): --stage N draws one stage a sheet";
        return false;
    }
    r.height = static_cast<int>(height);

    bool opened = false;
    if (!open_tool_graphics(opened)) {
        error = "the game's graphics did not start";
        return false;
    }
    const bool written = write_sheet(chosen, r.width, r.height, r.png, r.outlined);
    close_tool_graphics(opened);
    if (!written) {
        error = "the sheet could not be made (libpng failed)";
        return false;
    }
    return true;
}

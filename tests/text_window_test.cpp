// SPDX-License-Identifier: GPL-3.0-or-later
// Text windows: the word wrap, typed-out text with its pauses, numbers, and
// the drawing state a window leaves behind.
#include "graphics/win.h"

#include <gtest/gtest.h>

#include <string>

#include "base/utf8.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/screen.h"
#include "graphics/text_layout.h"
#include "platform/pc.h"
#include "tests/support/scripted_host.h"

namespace {

struct TextWindow : ::testing::Test {
    screen* s = nullptr;
    void SetUp() override {
        headless::reset();
        s = new screen;
        // As the stage screen leaves it for every window.
        settextstyle(small_font, horiz_dir, user_char_size);
        settextjustify(left_text, top_text);
    }
    void TearDown() override { delete s; }
};

int adv(const std::string& word) {
    int w = 0;
    for (char c : word) w += drawn_char_width(c);
    return w;
}

std::string describe(const std::vector<laid_word>& words) {
    std::string out;
    for (auto& w : words) out += "[" + w.text + "]@" + std::to_string(w.line) + ":" + std::to_string(w.x) + " ";
    return out;
}

// The columns and rows that hold text colour within a window's rectangle.
struct extent {
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
};
extent text_extent(int x0, int y0, int x1, int y1, int colour) {
    extent e;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (headless::pixel(x, y) == colour) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

}  // namespace

TEST_F(TextWindow, WrapRuleAtTheGameFont) {
    select_window_text_size();
    const int lh = textheight("Ag");
    // "what is" fits exactly when 5 + width("what ") + width("is") + 5 equals
    // the window's width; one pixel less and "is" moves.
    const float exact = float(5 + adv("what ") + textwidth("is") + 5);
    struct case_t {
        const char* text;
        float width;
        std::vector<int> lines;
    };
    const std::vector<case_t> cases = {
        {"what is", exact, {0, 0}},
        {"what is", exact - 1, {0, 1}},
        {"what is", exact - 0.5f, {0, 1}},  // compared in floating point
        {"", 100, {}},
        {"a b c", 1000, {0, 0, 0}},
    };
    for (auto& c : cases) {
        const auto words = lay_out_text(c.text, c.width);
        std::vector<int> lines;
        for (auto& w : words) lines.push_back(w.line);
        EXPECT_EQ(lines, c.lines) << c.text << " in " << c.width << ": " << describe(words);
        for (auto& w : words) EXPECT_EQ(w.y, w.line * lh);
    }
    // Each word starts where the one before ended, lines start at the margin.
    const auto words = lay_out_text("what is it", exact - 1);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].x, 5);
    EXPECT_EQ(words[1].x, 5);
    EXPECT_EQ(words[2].x, 5 + adv("is "));
}

TEST_F(TextWindow, FirstWordTooWideGoesToTheSecondLineAndIsCut) {
    win w(100, 100, 60, 80, w_blue_grey, w_white);
    w.display("Mmmmmmmmmmmm", 0);
    select_window_text_size();
    const int lh = textheight("Ag");
    const auto words = lay_out_text("Mmmmmmmmmmmm", 60);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].line, 1);
    // Nothing on the first line, text on the second, nothing past the edge.
    EXPECT_EQ(headless::count_colour(100, 100, 160, 100 + lh - 1, w_white), 0);
    EXPECT_GT(headless::count_colour(100, 100 + lh, 160, 100 + 2 * lh, w_white), 0);
    EXPECT_EQ(headless::count_colour(161, 90, 200, 200, w_white), 0);
    EXPECT_EQ(headless::count_colour(161, 100, 161, 180, w_blue_grey), 0);
}

TEST_F(TextWindow, TwoSpacesAndTheSecondSpaceStartingALine) {
    select_window_text_size();
    const auto words = lay_out_text("ab  cd", 1000);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].text, "ab ");
    EXPECT_EQ(words[1].text, " ");
    EXPECT_EQ(words[2].x, 5 + adv("ab ") + adv(" "));
    // A window just wide enough for "ab ": the lone space starts line 2.
    const float width = float(5 + adv("ab ") + 5);
    const auto wrapped = lay_out_text("ab  cd", width);
    ASSERT_EQ(wrapped.size(), 3u);
    EXPECT_EQ(wrapped[1].line, 1);
    EXPECT_EQ(wrapped[1].x, 5);
    EXPECT_EQ(wrapped[2].x, 5 + adv(" ")) << describe(wrapped);
}

TEST_F(TextWindow, WordsLongerThanTheBufferAreSplit) {
    select_window_text_size();
    const std::string run(150, 'x');
    const auto words = lay_out_text((run + " end").c_str(), 5000);
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0].text.size(), std::size_t(max_word_length));
    EXPECT_EQ(words[1].text.size(), std::size_t(max_word_length));
    EXPECT_EQ(words[2].text, std::string(150 - 2 * max_word_length, 'x') + " ");
    EXPECT_EQ(words[3].text, "end");
    // Drawing it in a small window is cut off by the clipping, and harmless.
    win w(10, 10, 100, 40, w_dark_grey, w_white);
    w.display((run + run + run).c_str(), 0);
    EXPECT_EQ(headless::count_colour(111, 0, 639, 60, w_white), 0);
}

TEST_F(TextWindow, DoubleQuoteIsTwoApostrophesWithOnePause) {
    select_window_text_size();
    const int a = textwidth("'");
    EXPECT_EQ(drawn_char_width('"'), 2 * a - a / 3);
    // The pair looks like an apostrophe and a second one a - a/3 further on.
    win w(0, 0, 200, 40, w_black, w_white);
    w.display("\"", 0);
    std::vector<uint8_t> quote;
    for (int y = 0; y <= 40; ++y)
        for (int x = 0; x <= 200; ++x) quote.push_back(headless::pixel(x, y));
    w.clear();
    setviewport(0, 0, 200, 40, 1);
    setcolor(w_white);
    select_window_text_size();
    moveto(5, 0);
    outtext("'");
    moveto(5 + a - a / 3, 0);
    outtext("'");
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    std::vector<uint8_t> pair;
    for (int y = 0; y <= 40; ++y)
        for (int x = 0; x <= 200; ++x) pair.push_back(headless::pixel(x, y));
    EXPECT_EQ(quote, pair);

    // Slow text pauses 50 ms after each character, spaces included, and once
    // for a double quote's pair: four quotes are four pauses, not eight.
    const int64_t t0 = headless::now_us();
    w.display("\"\"\"\"", 1);
    const int64_t quotes_us = headless::now_us() - t0;
    EXPECT_GE(quotes_us, 3 * 54945);
    EXPECT_LE(quotes_us, 4 * 54945 + 5000);
}

TEST_F(TextWindow, SlowModePausesAfterEveryCharacter) {
    win w(0, 70, 610, 100, w_blue_grey, w_white);
    const std::string text = "Which of these is a fruit, and why so?  ";  // 40 characters
    ASSERT_EQ(text.size(), 40u);
    int64_t t0 = headless::now_us();
    w.display(text.c_str(), 1);
    const int64_t slow_us = headless::now_us() - t0;
    EXPECT_GE(slow_us, 40 * 50000);
    EXPECT_LE(slow_us, 40 * 54945 + 5000);
    t0 = headless::now_us();
    w.display(text.c_str(), 0);
    EXPECT_LT(headless::now_us() - t0, 5000);
}

TEST_F(TextWindow, NumbersAtDoubleSizeFromTheTopLeftCorner) {
    win w(300, 0, 50, 20, w_black, w_white);
    setusercharsize(200, 100, 200, 100);
    const int minus42 = textwidth("-42"), zero = textwidth("0");
    w.display(-42);
    extent e = text_extent(300, 0, 350, 20, w_white);
    EXPECT_LE(e.left, 303);
    EXPECT_LE(e.top, 8);
    EXPECT_NEAR(e.right - 300, minus42, 4);
    // The minus sign: a horizontal stroke before the digits, nothing above it.
    w.display(0);
    e = text_extent(300, 0, 350, 20, w_white);
    EXPECT_NEAR(e.right - e.left + 1, zero - 2, 3);
    EXPECT_LE(e.left, 303);
    // Each display clears what was there: nothing of "-42" is left.
    EXPECT_LT(e.right, 300 + minus42 - 4);
}

TEST_F(TextWindow, EmptyTextAndDrawingStateAfterwards) {
    setcolor(w_red);
    setviewport(10, 10, 20, 20, 1);
    win w(40, 180, 470, 50, w_dark_grey, w_light_green);
    w.display("", 1);
    EXPECT_EQ(headless::count_colour(40, 180, 510, 230, w_dark_grey), 471 * 51);
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 1) w.display("Some text here", 0);
        if (pass == 2) w.display(17);
        const graphics_state g = get_graphics_state();
        EXPECT_EQ(g.vp_left, 0);
        EXPECT_EQ(g.vp_top, 0);
        EXPECT_EQ(g.vp_right, 639);
        EXPECT_EQ(g.vp_bottom, 479);
        EXPECT_EQ(g.clip, 0);
        EXPECT_EQ(g.colour, w_light_green);
    }
    // Nothing was drawn outside the window.
    EXPECT_EQ(headless::count_colour(0, 0, 639, 179, w_light_green), 0);
    EXPECT_EQ(headless::count_colour(0, 231, 639, 479, w_light_green), 0);
}

// Text in the class's own language: one letter a code point, words broken at
// blanks only and never inside a letter, one pause a letter.
TEST_F(TextWindow, AccentedTextWrapsMeasuresAndPausesByLetter) {
    select_window_text_size();
    const std::string text = "¿Cuántos años tenía Señor Müller à Zürich? Ça coûte 5 €.";
    const std::string plain = "?Cuantos anos tenia Senor Muller a Zurich? Ca coute 5 E.";
    for (float width : {610.f, 300.f, 120.f, 60.f}) {
        const auto words = lay_out_text(text.c_str(), width);
        const auto same = lay_out_text(plain.c_str(), width);
        ASSERT_EQ(words.size(), same.size()) << width;
        for (size_t i = 0; i < words.size(); ++i) {
            // An accented letter takes its letter's room (the euro sign and
            // the opening mark have their own), so the lines break alike.
            EXPECT_EQ(words[i].line, same[i].line) << width << " " << describe(words);
            const char* p = words[i].text.c_str();
            int sum = 0;
            while (*p) {
                sum += drawn_char_width(p);
                p = next_drawn_char(p);
            }
            EXPECT_EQ(words[i].width, sum) << words[i].text;
            EXPECT_TRUE(valid_utf8(words[i].text)) << words[i].text;
        }
    }
    // A run longer than a word is cut between letters: 150 two-byte letters
    // give words of 59 letters, 118 bytes.
    std::string run;
    for (int i = 0; i < 150; ++i) run += "é";
    const auto cut = lay_out_text(run.c_str(), 5000);
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut[0].text.size(), std::size_t(2 * max_word_length));
    EXPECT_EQ(code_point_count(cut[2].text), std::size_t(150 - 2 * max_word_length));
    // A byte that is not UTF-8 takes a space's room, as any such byte always
    // did, and the letters after it read as they are.
    const auto bad = lay_out_text(
        "Z\xfc"
        "rich é",
        610);
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0].width, adv("Z rich "));
    EXPECT_EQ(bad[1].width, textwidth("é"));

    win w(0, 70, 610, 100, w_blue_grey, w_white);
    const std::string letters = "Ça été là où ñ";  // 14 letters, 19 bytes
    const int64_t t0 = headless::now_us();
    w.display(letters.c_str(), 1);
    const int64_t slow_us = headless::now_us() - t0;
    EXPECT_GE(slow_us, 14 * 50000);
    EXPECT_LE(slow_us, 14 * 54945 + 5000);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Stroked text: the metrics and justifications every screen is laid out
// with, the current position, and characters without a glyph.
#include <string>

#include "tests/support/golden.h"
#include "tests/support/graphics_fixture.h"

namespace {

struct graphics_text : graphics_fixture {
    void SetUp() override {
        graphics_fixture::SetUp();
        settextstyle(small_font, horiz_dir, user_char_size);
        setcolor(15);
    }
    static void size(int m) { setusercharsize(m, 100, m, 100); }
};

TEST_F(graphics_text, widths_and_heights_at_the_game_sizes) {
    // Advances in the small font: H 22 units, "Start" 76, "Ag" 37, "'" 10;
    // a width is the sum times scale / 3, rounded once.
    struct {
        int mult;
        int h, start, ag, quote;
        int height;
    } cases[] = {
        {100, 7, 25, 12, 3, 9},
        {170, 12, 43, 21, 6, 16},
        {200, 15, 51, 25, 7, 19},
        {300, 22, 76, 37, 10, 28},
    };
    for (auto c : cases) {
        size(c.mult);
        EXPECT_EQ(textwidth("H"), c.h) << c.mult;
        EXPECT_EQ(textwidth("Start"), c.start) << c.mult;
        EXPECT_EQ(textwidth("Ag"), c.ag) << c.mult;
        EXPECT_EQ(textwidth("'"), c.quote) << c.mult;
        EXPECT_EQ(textwidth(""), 0);
        for (const char* s : {"T", "g", "Tg", "", "Ag"}) EXPECT_EQ(textheight(s), c.height) << c.mult << " " << s;
    }
    // Width and height scale apart.
    setusercharsize(300, 100, 100, 100);
    EXPECT_EQ(textwidth("H"), 22);
    EXPECT_EQ(textheight("H"), 9);
    // A fixed size n is scale n / 4 in the stroked fonts, n in the default font.
    settextstyle(small_font, horiz_dir, 8);
    EXPECT_EQ(textwidth("Start"), 51);
    EXPECT_EQ(textheight("Start"), 19);
    settextstyle(default_font, horiz_dir, 1);
    EXPECT_EQ(textwidth("Start"), 25);
    EXPECT_EQ(textheight("Start"), 9);
}

// The ink of an "H" drawn at (100, 100): its stems stand 4 units inside its
// 22-unit cell, its capital 21 units from top to baseline. At the top, the
// font's tallest ink (4 units above the capitals) is on the point; centred,
// the baseline lies textheight / 2 below it.
TEST_F(graphics_text, each_justification_places_the_text_against_the_point) {
    struct {
        int mult;
        int horiz, vert;
        int left, right, top, bottom;
    } cases[] = {
        {100, left_text, top_text, 101, 106, 101, 108},
        {100, centre_text, centre_text, 98, 103, 98, 105},
        {100, right_text, bottom_text, 94, 99, 93, 100},
        {170, left_text, top_text, 102, 110, 102, 114},
        {170, centre_text, centre_text, 96, 104, 96, 108},
        {170, right_text, bottom_text, 90, 98, 88, 100},
        {200, left_text, top_text, 103, 112, 103, 117},
        {200, centre_text, centre_text, 96, 105, 96, 110},
        {200, right_text, bottom_text, 88, 97, 86, 100},
        {300, left_text, top_text, 104, 118, 104, 125},
        {300, centre_text, centre_text, 93, 107, 93, 114},
        {300, right_text, bottom_text, 82, 96, 79, 100},
    };
    for (auto c : cases) {
        pc::vga_reset();
        size(c.mult);
        settextjustify(c.horiz, c.vert);
        outtextxy(100, 100, "H");
        box b = find_colour(15);
        EXPECT_EQ(b.left, c.left) << c.mult << " " << c.horiz << "," << c.vert;
        EXPECT_EQ(b.right, c.right) << c.mult << " " << c.horiz << "," << c.vert;
        EXPECT_EQ(b.top, c.top) << c.mult << " " << c.horiz << "," << c.vert;
        EXPECT_EQ(b.bottom, c.bottom) << c.mult << " " << c.horiz << "," << c.vert;
    }
}

TEST_F(graphics_text, the_front_menu_choices_hang_from_their_line_and_end_at_x_300) {
    size(220);
    settextjustify(right_text, top_text);
    const char* names[] = {"Start", "High Scores", "Sound", "Help"};
    for (int i = 0; i < 4; ++i) {
        pc::vga_reset();
        outtextxy(300, 110 + 50 * i, names[i]);
        box b = find_colour(15);
        // The font's tallest ink would start on the line: the capitals
        // stand 4 units (3 pixels) below it, the dot of an i 3 units.
        EXPECT_EQ(b.top, 110 + 50 * i + (i == 1 ? 2 : 3)) << names[i];
        EXPECT_LE(b.right, 300) << names[i];
        EXPECT_GE(b.right, 296) << names[i];  // the last letter's side bearing
        // The descenders end 32 units (23 pixels at this size) below the line.
        EXPECT_LE(b.bottom, 110 + 50 * i + 23) << names[i];
    }
}

TEST_F(graphics_text, top_justified_text_never_rises_above_its_line) {
    // Brackets reach highest in both fonts; the dot of an i and the round
    // top of an S stand below them.
    for (int font : {small_font, triplex_font})
        for (int mult : {100, 170, 200, 300})
            for (const char* text : {"(Tarnwick]", "Stage", "Nitrogen"}) {
                pc::vga_reset();
                settextstyle(font, horiz_dir, user_char_size);
                setusercharsize(mult, 100, mult, 100);
                settextjustify(left_text, top_text);
                outtextxy(20, 100, text);
                box b = find_colour(15);
                if (text[0] == '(') EXPECT_EQ(b.top, 100) << font << " " << mult << " " << text;
                else EXPECT_GE(b.top, 100) << font << " " << mult << " " << text;
            }
}

TEST_F(graphics_text, centred_letters_fit_the_box_their_height_was_searched_for) {
    // The initials boxes: the letter size grows in steps of 10 until "B" is a
    // third of the box wide and nine tenths of it high; centred at the box's
    // letter line, the capital stays inside the box.
    struct {
        int width, height;
    } boxes[] = {{50, 25}, {180, 97}};
    for (auto bx : boxes) {
        int xm = 10, ym = 10;
        setusercharsize(xm, 100, 100, 100);
        while (textwidth("B") < bx.width / 3) setusercharsize(xm += 10, 100, 100, 100);
        setusercharsize(xm, 100, ym, 100);
        while (double(textheight("B")) < 0.9 * bx.height) setusercharsize(xm, 100, ym += 10, 100);
        pc::vga_reset();
        setviewport(100, 100, 100 + bx.width, 100 + bx.height, 1);
        settextjustify(centre_text, centre_text);
        for (int k = 0; k < 3; ++k)
            outtextxy(bx.width * (2 * k + 1) / 6 + bx.width / 18, bx.height / 2 - bx.height / 5, "B");
        setviewport(0, 0, 639, 479, 0);
        box b = find_colour(15);
        EXPECT_GE(b.top, 100) << bx.width;
        EXPECT_LE(b.bottom, 100 + bx.height) << bx.width;
        EXPECT_GE(b.left, 100) << bx.width;
        EXPECT_LE(b.right, 100 + bx.width) << bx.width;
        EXPECT_GT(b.bottom - b.top, bx.height / 2) << bx.width;  // and fill a good part of it
    }
}

TEST_F(graphics_text, outtext_moves_the_position_only_under_left_justification) {
    for (int mult : {100, 170, 200, 300}) {
        size(mult);
        struct {
            int horiz, vert;
            bool moves;
        } cases[] = {{left_text, top_text, true},    {left_text, centre_text, true},
                     {centre_text, top_text, false}, {right_text, top_text, false},
                     {centre_text, centre_text, false}};
        for (auto c : cases) {
            settextjustify(c.horiz, c.vert);
            moveto(10, 20);
            outtext("Abc");
            EXPECT_EQ(getx(), c.moves ? 10 + textwidth("Abc") : 10) << mult << " " << c.horiz;
            EXPECT_EQ(gety(), 20);
            outtextxy(200, 200, "Abc");
            EXPECT_EQ(getx(), c.moves ? 10 + textwidth("Abc") : 10) << "outtextxy never moves it";
        }
    }
    // Letter by letter, as a text window types, lands where the whole word does.
    size(170);
    settextjustify(left_text, top_text);
    pc::vga_reset();
    outtextxy(10, 10, "Wait");
    box whole = find_colour(15);
    pc::vga_reset();
    moveto(10, 10);
    for (const char* c : {"W", "a", "i", "t"}) outtext(c);
    box typed = find_colour(15);
    EXPECT_NEAR(typed.left, whole.left, 1);
    EXPECT_NEAR(typed.right, whole.right, 2);
    EXPECT_EQ(typed.top, whole.top);
}

TEST_F(graphics_text, characters_without_a_glyph_draw_nothing) {
    size(200);
    const char controls[] = {char(1), char(9), char(13), char(127), 0};
    EXPECT_EQ(textwidth(controls), 0);
    const char high[] = {char(128), char(200), char(255), 0};
    EXPECT_EQ(textwidth(high), textwidth("   "));  // bytes from 128 take a space's room
    outtextxy(100, 100, controls);
    outtextxy(100, 100, high);
    moveto(0, 0);
    outtext(high);
    EXPECT_EQ(getx(), textwidth("   "));
    EXPECT_EQ(find_colour(15).count, 0);
    EXPECT_EQ(textwidth(nullptr), 0);
    outtext(nullptr);
    outtextxy(0, 0, nullptr);
}

TEST_F(graphics_text, both_fonts_give_every_printable_character_its_room) {
    for (int font : {small_font, triplex_font}) {
        settextstyle(font, horiz_dir, user_char_size);
        size(300);
        for (int c = 33; c < 127; ++c) {
            const char s[2] = {char(c), 0};
            EXPECT_GT(textwidth(s), 0) << font << " " << char(c);
            pc::vga_reset();
            outtextxy(100, 100, s);
            EXPECT_GT(find_colour(15).count, 0) << font << " " << char(c);
        }
    }
    // The triplex J, which the font files give no width, is widened.
    settextstyle(triplex_font, horiz_dir, user_char_size);
    size(300);
    EXPECT_GE(textwidth("J"), textwidth("I"));
}

TEST_F(graphics_text, samples_of_both_fonts_at_the_game_sizes) {
    setviewport(0, 0, 639, 479, 0);
    settextjustify(left_text, top_text);
    int y = 0;
    for (int mult : {100, 150, 170, 200, 300}) {
        size(mult);
        outtextxy(0, y, "Tarnwick: quiz Ag 0123456789 \"!#$%&()*+,-./:;<=>?@[\\]^_`{|}~");
        y += textheight("Ag") + 4;
    }
    size(440);
    settextjustify(right_text, centre_text);
    for (int c = 0; c < 7; ++c) {
        setcolor(c < 2 ? 7 : c < 5 ? 8 : 15);
        outtextxy(318 - c, 250 - c, "Fernhollow");
        outtextxy(318 - c, 250 - c - 1, "Fernhollow");
    }
    settextstyle(triplex_font, horiz_dir, user_char_size);
    settextjustify(left_text, top_text);
    setcolor(14);
    y = 300;
    for (int mult : {100, 200, 300}) {
        size(mult);
        outtextxy(0, y, "Triplex: JUMP Jelly ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
        y += textheight("Ag") + 4;
    }
    EXPECT_SCREEN_MATCHES_GOLDEN("text_samples");
}

}  // namespace

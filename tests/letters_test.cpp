// SPDX-License-Identifier: GPL-3.0-or-later
// The accented letters and symbols beyond ASCII: every one the game draws
// has ink, within its own cell and the line's height, in both stroked fonts
// at every size the game uses, and moves the position by its measured width.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "graphics/font_data.h"
#include "graphics/text_layout.h"
#include "tests/support/golden.h"
#include "tests/support/graphics_fixture.h"

namespace {

// The letters and symbols a quiz in the languages of western, northern and
// central Europe needs, capitals included.
const char* const required =
    "áàâäãåæçéèêëíìîïñóòôöõøœßúùûüýÿ"
    "ÁÀÂÄÃÅÆÇÉÈÊËÍÌÎÏÑÓÒÔÖÕØŒÚÙÛÜÝŸ"
    "ðÐþÞšŠžŽ"
    "ąćęłńśźżčďěľĺňřšťůžőűşţă"
    "ĄĆĘŁŃŚŹŻČĎĚĽĹŇŘŠŤŮŽŐŰŞŢĂ"
    "¿¡«»€£¢¥°±×÷²³½¼¾·§≤≥≠";

const int game_sizes[] = {100, 150, 170, 200, 220, 250, 300, 440};

std::string utf8(char32_t c) {
    std::string s;
    append_utf8(s, c);
    return s;
}

std::vector<char32_t> composed_codes() {
    std::vector<char32_t> codes;
    for (unsigned i = 0; i < font_data::simplex.extra_count; ++i) codes.push_back(font_data::simplex.extras[i].code);
    return codes;
}

struct letters : graphics_fixture {
    void SetUp() override {
        graphics_fixture::SetUp();
        setcolor(15);
        settextjustify(left_text, top_text);
    }
};

TEST_F(letters, both_fonts_hold_every_letter_and_symbol_asked_for) {
    for (const font_data::font* f : {&font_data::simplex, &font_data::triplex}) {
        std::vector<char32_t> have;
        for (unsigned i = 0; i < f->extra_count; ++i) have.push_back(f->extras[i].code);
        EXPECT_EQ(have, composed_codes());
        for (unsigned i = 1; i < f->extra_count; ++i) EXPECT_LT(f->extras[i - 1].code, f->extras[i].code);
    }
    const std::vector<char32_t> have = composed_codes();
    for (const char* p = required; *p;) {
        const char32_t c = next_code_point(p);
        EXPECT_NE(std::find(have.begin(), have.end(), c), have.end()) << utf8(c);
    }
}

TEST_F(letters, each_has_ink_inside_its_cell_and_moves_the_position_by_its_width) {
    for (int font : {small_font, triplex_font})
        for (int mult : game_sizes) {
            settextstyle(font, horiz_dir, user_char_size);
            setusercharsize(mult, 100, mult, 100);
            // The line's ink runs from the font's tallest ink (on the
            // point) to the bottom of the descenders, 32 units below it.
            const int line_bottom = 100 + (32 * mult + 150) / 300;
            for (char32_t c : composed_codes()) {
                const std::string s = utf8(c);
                const std::string at = std::to_string(font) + "/" + std::to_string(mult) + " " + s;
                pc::vga_reset();
                moveto(100, 100);
                outtext(s.c_str());
                const int width = textwidth(s.c_str());
                EXPECT_EQ(getx(), 100 + width) << at;
                EXPECT_EQ(drawn_char_width(c), width) << at;
                const box b = find_colour(15);
                if (c == 0xA0 || c == 0xAD) {
                    EXPECT_EQ(b.count, 0) << at;
                    continue;
                }
                ASSERT_GT(b.count, 0) << at;
                EXPECT_GE(b.left, 100 - 1) << at;
                EXPECT_LE(b.right, 100 + width) << at;
                EXPECT_GE(b.top, 100) << at;
                EXPECT_LE(b.bottom, line_bottom) << at;
            }
        }
}

TEST_F(letters, a_mark_leaves_its_letter_the_letters_width) {
    // The accented letter takes the room of its letter, so that a word set
    // with accents wraps where the same word without them would.
    const char* pairs[][2] = {{"é", "e"}, {"È", "E"}, {"ñ", "n"}, {"Ñ", "N"}, {"ü", "u"}, {"Å", "A"},
                              {"ç", "c"}, {"Ş", "S"}, {"ő", "o"}, {"Ž", "Z"}, {"ą", "a"}, {"î", "i"}};
    for (int font : {small_font, triplex_font})
        for (int mult : game_sizes) {
            settextstyle(font, horiz_dir, user_char_size);
            setusercharsize(mult, 100, mult, 100);
            for (auto& p : pairs) EXPECT_EQ(textwidth(p[0]), textwidth(p[1])) << p[0] << " " << mult;
            EXPECT_EQ(textwidth("Zürich año"), textwidth("Zurich ano")) << mult;
        }
}

TEST_F(letters, guillemet_chevrons_point_from_the_middle_of_the_x_height) {
    // Drawn too small, a chevron's lower arm rounds flat into a bar and its
    // point drops to the foot: the mark reads as slashes over an underline.
    // The point (the outermost ink on the pointing side) must stand halfway
    // up the chevron, the foot carry no bar, and the chevron stand halfway
    // up the x.
    struct mark_case {
        const char* text;
        bool points_left;
    };
    const mark_case marks[] = {{"«", true}, {"»", false}, {"‹", true}, {"›", false}};
    for (int font : {small_font, triplex_font})
        for (int mult : game_sizes) {
            settextstyle(font, horiz_dir, user_char_size);
            setusercharsize(mult, 100, mult, 100);
            pc::vga_reset();
            outtextxy(100, 100, "x");
            const box x = find_colour(15);
            for (const mark_case& m : marks) {
                const std::string at = std::to_string(font) + "/" + std::to_string(mult) + " " + m.text;
                pc::vga_reset();
                outtextxy(100, 100, m.text);
                const box b = find_colour(15);
                ASSERT_GT(b.count, 0) << at;
                EXPECT_GE(b.bottom - b.top + 1, (x.bottom - x.top + 1) / 2) << at;
                const int edge = m.points_left ? b.left : b.right;
                int first = -1, last = -1;
                for (int y = b.top; y <= b.bottom; ++y)
                    if (pc::vga[y][edge] == 15) {
                        if (first < 0) first = y;
                        last = y;
                    }
                // The foot: no bar along the bottom, only the ends of the arms.
                int run = 0, longest = 0;
                for (int xx = b.left; xx <= b.right; ++xx) {
                    run = pc::vga[b.bottom][xx] == 15 ? run + 1 : 0;
                    longest = std::max(longest, run);
                }
                EXPECT_LE(longest * 3, b.right - b.left + 1) << at << " a bar of " << longest << " at its foot";
                const double point = (first + last) / 2.0, middle = (b.top + b.bottom) / 2.0;
                EXPECT_LE(std::abs(point - middle), 1.0)
                    << at << " point at row " << point - b.top << " of " << b.bottom - b.top;
                EXPECT_LE(std::abs(middle - (x.top + x.bottom) / 2.0), 1.0) << at;
            }
        }
}

TEST_F(letters, a_caron_drawn_as_an_apostrophe_stands_clear_of_the_stem) {
    // In the top rows only the stem and the apostrophe's head have ink: a
    // clear column must part them, or ľ reads as a bold l and ď as a blot.
    for (int font : {small_font, triplex_font})
        for (int mult : game_sizes) {
            settextstyle(font, horiz_dir, user_char_size);
            setusercharsize(mult, 100, mult, 100);
            for (const char* letter : {"ď", "ľ", "Ľ", "ť"}) {
                pc::vga_reset();
                outtextxy(100, 100, letter);
                const box b = find_colour(15);
                int runs = 0;
                bool was_ink = false;
                for (int xx = b.left; xx <= b.right; ++xx) {
                    bool ink = false;
                    for (int y = b.top; y <= b.top + 1; ++y) ink = ink || pc::vga[y][xx] == 15;
                    if (ink && !was_ink) ++runs;
                    was_ink = ink;
                }
                EXPECT_EQ(runs, 2) << font << "/" << mult << " " << letter;
            }
        }
}

// Every composed letter and symbol of one font at the game's sizes, for a
// player's eye and as golden pictures.
void draw_all(int font, std::initializer_list<int> sizes) {
    settextstyle(font, horiz_dir, user_char_size);
    int y = 0;
    for (int mult : sizes) {
        setusercharsize(mult, 100, mult, 100);
        int x = 2;
        for (char32_t c : composed_codes()) {
            const std::string s = utf8(c);
            const int w = textwidth(s.c_str()) + 2;
            if (x + w > 638) {
                x = 2;
                y += textheight("Ag") + 2;
            }
            outtextxy(x, y, s.c_str());
            x += w;
        }
        y += textheight("Ag") + 6;
    }
}

TEST_F(letters, small_font_golden) {
    draw_all(small_font, {100, 150, 170, 200});
    EXPECT_SCREEN_MATCHES_GOLDEN("letters_small");
}

TEST_F(letters, small_font_large_golden) {
    draw_all(small_font, {300});
    EXPECT_SCREEN_MATCHES_GOLDEN("letters_small_large");
}

TEST_F(letters, triplex_font_golden) {
    draw_all(triplex_font, {100, 150, 170, 200});
    EXPECT_SCREEN_MATCHES_GOLDEN("letters_triplex");
}

TEST_F(letters, triplex_font_large_golden) {
    draw_all(triplex_font, {300});
    EXPECT_SCREEN_MATCHES_GOLDEN("letters_triplex_large");
}

}  // namespace

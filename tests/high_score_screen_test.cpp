// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score screen: the rows of "scores", and the initials boxes.
#include <gtest/gtest.h>

#include <string>

#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "tests/support/scripted_host.h"
#include "records/high_scores.h"
#include "tests/support/scenario.h"

namespace {

int row_top(int line) { return 50 + 30 * line; }

// Whether row line has its initials box: blue-grey from x 230 to 280 and
// from its top to 25 below (the corners are never covered by letters).
bool box_at(int line) {
    int y = row_top(line);
    return headless::pixel(230, y) == w_blue_grey && headless::pixel(280, y) == w_blue_grey &&
           headless::pixel(230, y + 25) == w_blue_grey && headless::pixel(280, y + 25) == w_blue_grey &&
           headless::pixel(229, y) != w_blue_grey && headless::pixel(281, y + 25) != w_blue_grey;
}

int white_in(int left, int top, int right, int bottom) { return headless::count_colour(left, top, right, bottom, w_white); }

// Leftmost and rightmost white column of a row's score.
void score_ink(int line, int& left, int& right) {
    left = 640;
    right = -1;
    for (int x = 282; x < 640; ++x)
        for (int y = row_top(line); y < row_top(line) + 29; ++y)
            if (headless::pixel(x, y) == w_white) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
}

void show(game_screen& g, const char* contents) {
    if (contents) g.dir.write("scores", contents);
    g.keys(1000, {headless::key_return});
    high_scores();
}

std::string table_of(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string("AB") + char('A' + i) + " " + std::to_string(1000 - 50 * i) + "\r\n";
    return s;
}

TEST(high_score_screen, shows_a_row_for_every_entry_it_can_read) {
    const struct {
        const char* what;
        bool present;
        std::string contents;
        int rows;
    } cases[] = {
        {"ten lines", true, table_of(10), 10},
        {"twelve lines", true, table_of(12), 12},
        {"three lines", true, table_of(3), 3},
        {"a missing file", false, "", 0},
        // A line that is no entry is passed over; the rows go on in file order.
        {"a bad third line", true, "AAA 900\r\nBBB 800\r\nCCC many\r\nDDD 600\r\n", 3},
        {"empty lines between", true, "\r\nAAA 900\r\n\r\n\nBBB 800\r\n", 2},
        {"an empty line at the end", true, table_of(4) + "\r\n", 4},
    };
    for (const auto& c : cases) {
        game_screen g;
        show(g, c.present ? c.contents.c_str() : nullptr);
        for (int line = 1; line <= 13; ++line) EXPECT_EQ(box_at(line), line <= c.rows) << c.what << ", row " << line;
        // Nothing beneath the last row.
        EXPECT_EQ(headless::count_colour(0, row_top(c.rows + 1), 639, 479, 0), 640 * (480 - row_top(c.rows + 1)))
            << c.what;
        // The title and the heading, also over an empty table.
        EXPECT_GT(white_in(0, 0, 200, 20), 0) << c.what;
        EXPECT_GT(headless::count_colour(200, 25, 380, 45, w_light_grey), 0) << c.what;
    }
}

TEST(high_score_screen, scores_stand_right_aligned_at_360_with_their_sign) {
    game_screen g;
    show(g, "AAA 32000\r\nBBB 7\r\nCCC -7\r\n");
    int left[4], right[4];
    for (int line = 1; line <= 3; ++line) {
        score_ink(line, left[line], right[line]);
        EXPECT_LE(right[line], 360) << line;
        EXPECT_GE(right[line], 350) << line;
    }
    EXPECT_LT(left[1], left[2] - 30);  // five digits against one
    EXPECT_LT(left[3], left[2] - 5);   // the minus sign in front of the 7
    // The twelfth row of a long table stands at y 410.
    game_screen h;
    show(h, table_of(12).c_str());
    EXPECT_TRUE(box_at(12));
    EXPECT_EQ(headless::pixel(230, 410), w_blue_grey);
    EXPECT_EQ(headless::pixel(230, 435), w_blue_grey);
    EXPECT_NE(headless::pixel(230, 409), w_blue_grey);
    EXPECT_NE(headless::pixel(230, 436), w_blue_grey);
}

TEST(high_score_screen, initials_with_a_space_keep_their_places) {
    game_screen g;
    show(g, "J K 120\r\n");
    int y = row_top(1);
    // Thirds of the 50-pixel box: letters at 10 and 43, nothing at 27.
    EXPECT_GT(white_in(230, y, 246, y + 25), 0);
    EXPECT_EQ(white_in(250, y, 262, y + 25), 0);
    EXPECT_GT(white_in(264, y, 280, y + 25), 0);
    int left, right;
    score_ink(1, left, right);
    EXPECT_GT(right, 340);  // 120 was read as the score
}

// The middle column of a letter's ink, relative to the box.
double ink_centre(int x0, int y0, int x1, int y1, int bx) {
    double sx = 0;
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (headless::pixel(x, y) == w_white) {
                sx += x;
                ++n;
            }
    return n ? sx / n - bx : -1;
}

TEST(high_score_screen, display_initials_places_each_letter_in_its_third) {
    const struct {
        int width, height;
        int letter_x[3];
    } boxes[] = {{50, 25, {10, 27, 43}}, {180, 97, {40, 100, 160}}};
    for (const auto& b : boxes) {
        game_screen g;
        const int bx = 100, by = 100;
        for (int k = 0; k < 3; ++k) {
            // One letter at a time: an "I" is one upright stroke, so the
            // middle of its ink is where the letter was centred.
            char buff[4] = {' ', ' ', ' ', 0};
            buff[k] = 'I';
            display_initials(buff, bx, by, b.width, b.height, w_blue_grey, w_white);
            double cx = ink_centre(bx - 20, by - 40, bx + b.width + 20, by + b.height + 20, bx);
            EXPECT_NEAR(cx, b.letter_x[k], 1.0) << b.width << " box, letter " << k;
        }
        // The box itself, inclusive corners, in the back colour.
        EXPECT_EQ(headless::pixel(bx, by), w_blue_grey);
        EXPECT_EQ(headless::pixel(bx + b.width, by + b.height), w_blue_grey);
        EXPECT_NE(headless::pixel(bx + b.width + 1, by + b.height), w_blue_grey);

        // What it leaves behind: letters fitted to the box, text colour,
        // solid fill in the back colour, left and top, the whole screen.
        graphics_state s = get_graphics_state();
        EXPECT_EQ(s.colour, w_white);
        EXPECT_EQ(s.fill_pattern, solid_fill);
        EXPECT_EQ(s.fill_colour, w_blue_grey);
        EXPECT_EQ(s.horiz, left_text);
        EXPECT_EQ(s.vert, top_text);
        EXPECT_EQ(s.vp_left, 0);
        EXPECT_EQ(s.vp_top, 0);
        EXPECT_EQ(s.vp_right, getmaxx());
        EXPECT_EQ(s.vp_bottom, getmaxy());
        EXPECT_EQ(s.clip, 0);
        EXPECT_EQ(s.mult_x % 10, 0);
        // Across, the largest size at which the widest letter, "W", centred
        // in the last third still ends inside the box.
        const int room = b.width - b.letter_x[2];
        EXPECT_LE(textwidth("W") - textwidth("W") / 2, room);
        EXPECT_GE(double(textheight("B")), 0.9 * b.height);
        setusercharsize(s.mult_x + 10, 100, s.mult_y, 100);
        EXPECT_GT(textwidth("W") - textwidth("W") / 2, room);
        setusercharsize(s.mult_x, 100, s.mult_y - 10, 100);
        EXPECT_LT(double(textheight("B")), 0.9 * b.height);
    }
}

TEST(high_score_screen, two_characters_leave_the_third_place_empty) {
    game_screen g;
    display_initials("AB", 230, 80, 50, 25, w_blue_grey, w_white);
    EXPECT_GT(white_in(230, 60, 246, 105), 0);
    EXPECT_GT(white_in(247, 60, 263, 105), 0);
    EXPECT_EQ(white_in(264, 60, 290, 105), 0);
}

TEST(high_score_screen, keys_without_a_command_leave_it_standing) {
    game_screen g;
    g.dir.write("scores", table_of(10));
    int64_t t = headless::now_us();
    headless::text_at(t + 10000, "A 7");
    headless::key_at(t + 20000, headless::key_f1);
    headless::key_at(t + 500000, headless::key_escape);
    high_scores();
    EXPECT_GE(headless::now_us(), t + 500000);
    EXPECT_TRUE(box_at(10));
}

}  // namespace

// Every character the editor offers, in each of the three places of the
// table's box and of the editor's, stands whole inside the box: no ink is cut
// at its edges, where the box would clip it.
TEST(high_score_screen, every_initial_stands_whole_inside_its_box) {
    game_screen g;
    settextstyle(small_font, horiz_dir, user_char_size);
    const struct {
        int x, y, width, height;
    } boxes[] = {{230, 50, 50, 25}, {220, 300, 180, 97}};
    for (const auto& b : boxes)
        for (const char* c = valid_characters; *c; ++c) {
            if (*c == ' ') continue;
            const char initials[4] = {*c, *c, *c, 0};
            display_initials(initials, b.x, b.y, b.width, b.height, w_blue_grey, w_white);
            const int inside = white_in(b.x + 1, b.y + 1, b.x + b.width - 1, b.y + b.height - 1);
            const int all = white_in(b.x, b.y, b.x + b.width, b.y + b.height);
            EXPECT_GT(inside, 0) << *c << " in the box " << b.width;
            EXPECT_EQ(all, inside) << "'" << *c << "' touches the edge of the box " << b.width;
        }
}

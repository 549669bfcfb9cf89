// SPDX-License-Identifier: GPL-3.0-or-later
// The pointing hand of a menu and the game's face.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "assets/assets.h"
#include "base/settings.h"
#include "graphics/bitmap.h"
#include "graphics/picture.h"
#include "graphics/screen.h"
#include "input/selector.h"
#include "platform/pc.h"
#include "tests/support/child_process.h"
#include "tests/support/faults.h"
#include "tests/support/scripted_host.h"
#include "tests/support/test_bitmaps.h"

namespace {

constexpr int hand_colour = 14;

struct selector_test : ::testing::Test {
    std::vector<std::unique_ptr<bitmap>> sprites;
    void SetUp() override {
        headless::reset();
        pc::vga_reset();
        picture::num_pict = 0;
        sound_level = 0;
        hand = keep(solid_bitmap(hand_colour));
        facesad = keep(solid_bitmap(1));
        face0 = keep(solid_bitmap(2));
        face1 = keep(solid_bitmap(3));
        face2 = keep(solid_bitmap(4));
        face3 = keep(solid_bitmap(5));
        face4 = keep(solid_bitmap(6));
    }
    void TearDown() override { hand = facesad = face0 = face1 = face2 = face3 = face4 = nullptr; }
    bitmap* keep(std::unique_ptr<bitmap> b) {
        sprites.push_back(std::move(b));
        return sprites.back().get();
    }
};

// The one hand on the screen is at (x, y), drawn there.
void expect_hand_at(const selector& s, int x, int y) {
    ASSERT_EQ(picture::num_pict, 1);
    ASSERT_NE(s.pointer, nullptr);
    EXPECT_EQ(picture::pict_stack[0].pict_ptr, s.pointer);
    EXPECT_EQ(picture::pict_stack[0].left, x);
    EXPECT_EQ(picture::pict_stack[0].top, y);
    EXPECT_EQ(headless::count_colour(0, 0, 639, 479, hand_colour), 2500);
    EXPECT_EQ(headless::count_colour(x, y, x + 49, y + 49, hand_colour), 2500);
}

TEST_F(selector_test, the_front_menu_hand_stands_beside_each_line) {
    selector s(310, 125, 50, 4);
    EXPECT_EQ(s.selection(), 1);
    EXPECT_EQ(s.pointer, nullptr);
    EXPECT_EQ(picture::num_pict, 0);  // nothing shown until it is pointed
    s.point_at(1);
    expect_hand_at(s, 310, 125);
    const int places[] = {175, 225, 275};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s++, i + 2);
        expect_hand_at(s, 310, places[i]);
    }
}

TEST_F(selector_test, the_operators_wrap_at_both_ends) {
    selector four(100, 100, 60, 4);
    four.point_at(4);
    EXPECT_EQ(four++, 1);
    expect_hand_at(four, 100, 100);
    EXPECT_EQ(four--, 4);
    expect_hand_at(four, 100, 280);
    EXPECT_EQ(four--, 3);
    EXPECT_EQ(four.selection(), 3);
}

TEST_F(selector_test, with_one_line_every_move_redraws_the_hand_on_it) {
    selector one(585, 15, 0, 1);
    one.point_at(1);
    for (int i = 0; i < 2; ++i) {
        const long before = headless::allocations();
        EXPECT_EQ(i == 0 ? one++ : one--, 1);
        EXPECT_EQ(headless::allocations(), before + 1);  // a new hand
        expect_hand_at(one, 585, 15);
    }
}

TEST_F(selector_test, hide_takes_the_hand_away_and_keeps_the_line) {
    selector s(310, 125, 50, 4);
    s.hide();  // nothing shown: nothing happens
    EXPECT_EQ(picture::num_pict, 0);
    s.point_at(3);
    s.hide();
    EXPECT_EQ(s.pointer, nullptr);
    EXPECT_EQ(picture::num_pict, 0);
    EXPECT_EQ(headless::count_colour(0, 0, 639, 479, hand_colour), 0);
    EXPECT_EQ(s.selection(), 3);
    s.point_at(s.selection());
    expect_hand_at(s, 310, 225);
    {
        selector gone(0, 0, 50, 2);
        gone.point_at(2);
        EXPECT_EQ(picture::num_pict, 2);
    }
    expect_hand_at(s, 310, 225);  // the destroyed selector took its hand with it
}

TEST_F(selector_test, pointing_outside_the_lines_is_an_internal_error_reported_in_text_mode) {
    selector s(310, 125, 50, 4);
    // A message written while graphics mode is still on would carry the mark.
    for (int line : {0, 5, -1})
        EXPECT_EXIT(
            {
                screen in_graphics_mode;
                mark_writes_in_graphics_mode();
                s.point_at(4);
                s.point_at(line);
            },
            testing::ExitedWithCode(3),
            "^point_at error " + std::to_string(line) + "\nAbnormal program termination\n$");
}

TEST_F(selector_test, each_face_state_shows_its_sprite_at_the_bottom_right) {
    const struct {
        int state, colour;
    } states[] = {{-1, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {4, 6}, {0, 2}};
    for (auto st : states) {
        SCOPED_TRACE(st.state);
        show_face(st.state);
        ASSERT_EQ(picture::num_pict, 1);  // the face before it is gone
        EXPECT_EQ(picture::pict_stack[0].left, 490);
        EXPECT_EQ(picture::pict_stack[0].top, 430);
        EXPECT_EQ(headless::count_colour(490, 430, 539, 479, st.colour), 2500);
    }
    show_face(-2);
    EXPECT_EQ(picture::num_pict, 0);
    EXPECT_EQ(headless::count_colour(490, 430, 539, 479, 0), 2500);
    show_face(-2);  // no face: nothing happens
    EXPECT_EQ(picture::num_pict, 0);
}

TEST_F(selector_test, a_face_state_outside_the_table_is_an_internal_error_reported_in_text_mode) {
    for (int state : {5, -3})
        EXPECT_EXIT(
            {
                screen in_graphics_mode;
                mark_writes_in_graphics_mode();
                show_face(state);
            },
            testing::ExitedWithCode(3), "^show_face error Abnormal program termination\n$");
}

}  // namespace

namespace {

// Each line's place is line 1's moved down by the gap, unless the line has a
// place of its own; until placed, a line is the hand's own square.
TEST(selector_places, the_line_at_a_point) {
    selector s(585, 195, 60, 5);
    struct point {
        int x, y, line;
    };
    const point unplaced[] = {{585, 195, 1}, {634, 244, 1}, {584, 195, 0}, {600, 255, 2},
                              {600, 424, 4}, {600, 430, 0}, {600, 475, 5}};
    for (const point& p : unplaced) EXPECT_EQ(s.line_at(p.x, p.y), p.line) << p.x << "," << p.y;
    s.place_lines(40, 180, 634, 229);
    s.place_line(5, 560, 420, 634, 469);
    const point placed[] = {{40, 180, 1},  {39, 180, 0},  {300, 229, 1}, {300, 230, 0}, {300, 240, 2}, {509, 409, 4},
                            {300, 420, 0}, {559, 430, 0}, {560, 430, 5}, {634, 469, 5}, {634, 470, 0}, {635, 200, 0}};
    for (const point& p : placed) EXPECT_EQ(s.line_at(p.x, p.y), p.line) << p.x << "," << p.y;
}

}  // namespace

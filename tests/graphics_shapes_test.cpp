// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics library's filled shapes: bars and pie slices.
#include <cmath>

#include "tests/support/graphics_fixture.h"

namespace {

using graphics_shapes = graphics_fixture;

TEST_F(graphics_shapes, bars_fill_both_corners_in_any_order_without_outline) {
    struct {
        int left, top, right, bottom;
    } cases[] = {{10, 20, 13, 22}, {13, 22, 10, 20}, {13, 20, 10, 22}, {10, 22, 13, 20}};
    for (auto c : cases) {
        pc::vga_reset();
        setcolor(15);
        setfillstyle(solid_fill, 4);
        bar(c.left, c.top, c.right, c.bottom);
        box b = find_colour(4);
        EXPECT_EQ(b.count, 4 * 3) << c.left << "," << c.top << " " << c.right << "," << c.bottom;
        EXPECT_EQ(b.left, 10);
        EXPECT_EQ(b.top, 20);
        EXPECT_EQ(b.right, 13);
        EXPECT_EQ(b.bottom, 22);
        EXPECT_EQ(find_colour(15).count, 0);
    }
    // One pixel, and the empty pattern fills with the background.
    bar(50, 50, 50, 50);
    EXPECT_EQ(find_colour(4).count, 13);
    setfillstyle(empty_fill, 4);
    bar(0, 0, 639, 479);
    EXPECT_EQ(headless::count_colour(0, 0, 639, 479, 0), 640 * 480);
}

// The four quadrants of a slice of radius 20 at (100, 100), probed inside.
struct quadrants {
    bool upper_right, upper_left, lower_left, lower_right;
};

quadrants filled(int c) {
    return {headless::pixel(110, 90) == c, headless::pixel(90, 90) == c, headless::pixel(90, 110) == c,
            headless::pixel(110, 110) == c};
}

TEST_F(graphics_shapes, pie_slices_fill_counter_clockwise_from_three_o_clock) {
    struct {
        int start, end;
        quadrants expected;
        // The rims at 0, 90, 180 and 270 degrees, which the outline draws.
        bool rim[4];
    } cases[] = {
        {0, 90, {true, false, false, false}, {true, true, false, false}},
        {90, 180, {false, true, false, false}, {false, true, true, false}},
        {270, 180, {true, true, false, true}, {true, true, true, true}},  // wraps: three quarters
        {270, 360, {false, false, false, true}, {true, false, false, true}},
        {0, 360, {true, true, true, true}, {true, true, true, true}},
        {-90, 0, {false, false, false, true}, {true, false, false, true}},
    };
    const int rim_at[4][2] = {{120, 100}, {100, 80}, {80, 100}, {100, 120}};
    for (auto c : cases) {
        pc::vga_reset();
        setcolor(15);
        setfillstyle(solid_fill, 12);
        pieslice(100, 100, c.start, c.end, 20);
        quadrants q = filled(12);
        EXPECT_EQ(q.upper_right, c.expected.upper_right) << c.start << " to " << c.end;
        EXPECT_EQ(q.upper_left, c.expected.upper_left) << c.start << " to " << c.end;
        EXPECT_EQ(q.lower_left, c.expected.lower_left) << c.start << " to " << c.end;
        EXPECT_EQ(q.lower_right, c.expected.lower_right) << c.start << " to " << c.end;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(headless::pixel(rim_at[i][0], rim_at[i][1]) == 15, c.rim[i])
                << c.start << " to " << c.end << " rim " << i * 90;
        // Nothing beyond the rim.
        box all12 = find_colour(12), all15 = find_colour(15);
        EXPECT_GE(std::min(all12.left, all15.left), 80);
        EXPECT_LE(std::max(all12.right, all15.right), 120);
        EXPECT_GE(std::min(all12.top, all15.top), 80);
        EXPECT_LE(std::max(all12.bottom, all15.bottom), 120);
    }
}

TEST_F(graphics_shapes, a_slice_outlines_its_radii_and_a_disc_only_its_circle) {
    setcolor(15);
    setfillstyle(solid_fill, 12);
    pieslice(100, 100, 0, 90, 20);
    for (int d = 0; d <= 20; ++d) {
        EXPECT_EQ(headless::pixel(100 + d, 100), 15) << "radius at 0 degrees, " << d;
        EXPECT_EQ(headless::pixel(100, 100 - d), 15) << "radius at 90 degrees, " << d;
    }
    pc::vga_reset();
    pieslice(100, 100, 0, 360, 20);
    for (int d = 1; d < 19; ++d) EXPECT_EQ(headless::pixel(100 + d, 100), 12) << "no radius in a disc, " << d;
    // The rim is a closed one-pixel ring: every row of the disc starts and
    // ends with the outline colour.
    for (int y = 80; y <= 120; ++y) {
        int first = -1, last = -1;
        for (int x = 70; x <= 130; ++x)
            if (headless::pixel(x, y) != 0) {
                if (first < 0) first = x;
                last = x;
            }
        ASSERT_GE(first, 0) << y;
        EXPECT_EQ(headless::pixel(first, y), 15) << y;
        EXPECT_EQ(headless::pixel(last, y), 15) << y;
    }
    // Its area is the circle's.
    const int area = find_colour(12).count + find_colour(15).count;
    EXPECT_NEAR(area, 3.14159 * 20.5 * 20.5, 40);
}

TEST_F(graphics_shapes, the_logo_ring_is_a_disc_over_a_disc) {
    // A blue disc of radius 71 with a black one of 48 over it leaves a ring.
    setcolor(12);
    setfillstyle(solid_fill, 12);
    pieslice(318, 166, 0, 360, 71);
    setcolor(0);
    setfillstyle(solid_fill, 0);
    pieslice(318, 166, 0, 360, 48);
    EXPECT_EQ(headless::pixel(318, 166), 0);
    EXPECT_EQ(headless::pixel(318 + 48, 166), 0);
    EXPECT_EQ(headless::pixel(318 + 49, 166), 12);
    EXPECT_EQ(headless::pixel(318 + 71, 166), 12);
    EXPECT_EQ(headless::pixel(318 + 72, 166), 0);
    EXPECT_EQ(headless::pixel(318, 166 - 71), 12);
    EXPECT_EQ(headless::pixel(318, 166 - 72), 0);
}

TEST_F(graphics_shapes, degenerate_slices) {
    setcolor(15);
    setfillstyle(solid_fill, 12);
    pieslice(100, 100, 0, 360, 0);  // a point
    EXPECT_EQ(find_colour(15).count + find_colour(12).count, 1);
    pc::vga_reset();
    pieslice(100, 100, 90, 90, 20);  // no sweep: only the radius
    box b = find_colour(15);
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.right, 100);
    EXPECT_EQ(b.top, 80);
    EXPECT_EQ(b.bottom, 100);
    pc::vga_reset();
    pieslice(100, 100, 0, 360, -5);  // a negative radius draws nothing
    EXPECT_EQ(find_colour(15).count + find_colour(12).count, 0);
    pieslice(100, 100, 45, 45 + 720, 10);  // more than a turn is the whole disc
    EXPECT_EQ(headless::pixel(95, 105), 12);
    EXPECT_EQ(headless::pixel(105, 95), 12);
}

}  // namespace

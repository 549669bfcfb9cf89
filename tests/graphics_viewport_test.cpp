// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics library's viewports, clipping, clearing and the position, and
// that no coordinates can write outside VGA memory.
#include <cstring>
#include <vector>

#include "tests/support/graphics_fixture.h"

namespace {

using graphics_viewport = graphics_fixture;

int neg(int v) { return v == -2147483647 - 1 ? 2147483647 : -v; }

TEST_F(graphics_viewport, drawing_is_relative_to_the_viewport_and_clipped_when_asked) {
    struct {
        int clip;
        box expected;  // where a bar from (-5, -5) to (15, 15) lands
    } cases[] = {{1, {100, 100, 110, 110, 11 * 11}}, {0, {95, 95, 115, 115, 21 * 21}}};
    for (auto c : cases) {
        pc::vga_reset();
        setviewport(100, 100, 110, 110, c.clip);
        setfillstyle(solid_fill, 9);
        bar(-5, -5, 15, 15);
        box b = find_colour(9);
        EXPECT_EQ(b.left, c.expected.left) << "clip " << c.clip;
        EXPECT_EQ(b.top, c.expected.top) << "clip " << c.clip;
        EXPECT_EQ(b.right, c.expected.right) << "clip " << c.clip;
        EXPECT_EQ(b.bottom, c.expected.bottom) << "clip " << c.clip;
        EXPECT_EQ(b.count, c.expected.count) << "clip " << c.clip;
        // Text and slices clip the same way.
        setcolor(14);
        setfillstyle(solid_fill, 14);
        pieslice(10, 0, 0, 360, 8);
        b = find_colour(14);
        EXPECT_EQ(b.top, c.clip ? 100 : 92) << "clip " << c.clip;
        EXPECT_EQ(b.right, c.clip ? 110 : 118) << "clip " << c.clip;
    }
}

TEST_F(graphics_viewport, setting_a_viewport_moves_the_position_to_its_origin) {
    moveto(30, 40);
    setviewport(10, 10, 100, 100, 1);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    moverel(5, -3);
    EXPECT_EQ(getx(), 5);
    EXPECT_EQ(gety(), -3);
    graphics_state g = get_graphics_state();
    EXPECT_EQ(g.vp_left, 10);
    EXPECT_EQ(g.vp_bottom, 100);
    EXPECT_EQ(g.clip, 1);
}

TEST_F(graphics_viewport, clearing_uses_colour_zero_and_resets_the_position) {
    for (int clip : {1, 0}) {
        setviewport(0, 0, 639, 479, 0);
        setfillstyle(solid_fill, 3);
        bar(0, 0, 639, 479);
        setviewport(10, 10, 19, 19, clip);
        moveto(5, 5);
        clearviewport();  // the viewport only, whether clipping is on or off
        EXPECT_EQ(getx(), 0);
        EXPECT_EQ(gety(), 0);
        EXPECT_EQ(headless::count_colour(10, 10, 19, 19, 0), 100) << clip;
        EXPECT_EQ(headless::count_colour(0, 0, 639, 479, 0), 100) << clip;
        moveto(7, 7);
        cleardevice();  // the whole screen, whatever the viewport
        EXPECT_EQ(getx(), 0);
        EXPECT_EQ(gety(), 0);
        EXPECT_EQ(headless::count_colour(0, 0, 639, 479, 0), 640 * 480) << clip;
        EXPECT_EQ(get_graphics_state().vp_left, 10);  // the viewport stays
    }
}

TEST_F(graphics_viewport, a_viewport_partly_off_the_screen_draws_where_its_origin_says) {
    // A box of the high-score screen's 15th row stands at y 500, below the
    // screen: it must not land anywhere else.
    setviewport(230, 470, 280, 495, 1);
    setfillstyle(solid_fill, 6);
    bar(0, 0, 50, 25);
    box b = find_colour(6);
    EXPECT_EQ(b.left, 230);
    EXPECT_EQ(b.top, 470);
    EXPECT_EQ(b.bottom, 495);  // in the rows below the screen, never shown
    EXPECT_EQ(headless::count_colour(0, 0, 639, 479, 6), 51 * 10);
    // Swapped corners leave nothing to draw in when clipping.
    pc::vga_reset();
    setviewport(200, 200, 100, 100, 1);
    bar(-50, -50, 50, 50);
    clearviewport();
    EXPECT_EQ(find_colour(6).count, 0);
}

TEST_F(graphics_viewport, wild_coordinates_never_write_outside_vga_memory) {
    // Every operation at coordinates far off, huge or negative, with
    // clipping on and off: nothing may crash or write outside VGA memory (the
    // sanitizer runs catch a write beyond the array itself), and with a
    // viewport on the screen and clipping on nothing lands below the screen.
    const int wild[] = {-2147483647 - 1, -70000, -1, 700, 819, 2147483647};
    setcolor(15);
    setfillstyle(solid_fill, 15);
    settextstyle(small_font, horiz_dir, user_char_size);
    for (int size : {100, 100000})
        for (int clip : {0, 1})
            for (int a : wild)
                for (int b : wild) {
                    const int na = neg(a), nb = neg(b);
                    setusercharsize(size, 100, size, 100);
                    setviewport(a, b, a / 2 + 100, b / 2 + 100, clip);
                    bar(a, b, b, a);
                    bar(na, nb, 50, 50);
                    pieslice(a, b, 0, 360, 30);
                    outtextxy(a, b, "Wild");
                    settextjustify(right_text, centre_text);
                    outtextxy(na, b, "W");
                    settextjustify(left_text, top_text);
                    moveto(b, a);
                    outtext("W");
                    moverel(a, b);
                    moverel(a, b);
                    outtext("W");
                    clearviewport();
                }
    // Huge radii: the rim of a disc whose centre lies far off still crosses
    // the screen, and drawing it takes no longer than the screen is big.
    for (int clip : {0, 1}) {
        setviewport(0, 0, 639, 479, clip);
        pieslice(320, -1000000000, 0, 360, 1000000100);
        pieslice(-2000000000, 240, 45, 300, 2147483647);
        pieslice(2147483647, -2147483647 - 1, 270, 180, 2147483647);
    }
    EXPECT_EQ(headless::pixel(320, 50), 15);  // inside the first huge disc
    pc::vga_reset();
    setviewport(0, 0, 639, 479, 1);
    for (int a : wild) {
        bar(a, a, a, 0x7fffffff);
        pieslice(a, 600, 0, 360, 1000);
        setusercharsize(30000, 100, 30000, 100);
        outtextxy(a, 479, "Far");
        outtextxy(a, neg(a), "Far");
    }
    EXPECT_EQ(headless::count_colour(0, 480, 639, pc::vga_rows - 1, 15), 0);
}

}  // namespace

// The graphics library: shapes, viewports, clipping and text metrics.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/bgi.h"
#include "platform/headless.h"
#include "platform/pc.h"

namespace {

struct graphics_test : ::testing::Test {
    void SetUp() override {
        headless::reset();
        int driver = detect, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), gr_ok);
        settextstyle(small_font, horiz_dir, user_char_size);
    }
    void TearDown() override { closegraph(); }

    static int count(int c) { return headless::count_colour(0, 0, 639, pc::vga_rows - 1, c); }
};

TEST_F(graphics_test, bar_fills_both_corners_inclusive_without_outline) {
    setcolor(15);
    setfillstyle(solid_fill, 4);
    bar(10, 20, 13, 22);
    EXPECT_EQ(count(4), 4 * 3);
    EXPECT_EQ(count(15), 0);
    EXPECT_EQ(headless::pixel(10, 20), 4);
    EXPECT_EQ(headless::pixel(13, 22), 4);
    EXPECT_EQ(headless::pixel(14, 22), 0);
    bar(30, 30, 28, 29);  // corners in any order
    EXPECT_EQ(count(4), 12 + 3 * 2);
}

TEST_F(graphics_test, viewport_offsets_and_clips_when_asked) {
    struct {
        int clip;
        int expected;  // pixels of the bar that land
    } cases[] = {{1, 11 * 11}, {0, 21 * 21}};
    for (auto c : cases) {
        pc::vga_reset();
        setviewport(100, 100, 110, 110, c.clip);
        setfillstyle(solid_fill, 9);
        bar(-5, -5, 15, 15);
        EXPECT_EQ(count(9), c.expected) << "clip " << c.clip;
        EXPECT_EQ(headless::pixel(100, 100), 9);
        EXPECT_EQ(headless::pixel(95, 95), c.clip ? 0 : 9);
    }
}

TEST_F(graphics_test, clearing_resets_the_position_and_uses_colour_zero) {
    setfillstyle(solid_fill, 3);
    bar(0, 0, 639, 479);
    setviewport(10, 10, 19, 19, 1);
    moveto(5, 5);
    clearviewport();
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    EXPECT_EQ(headless::count_colour(10, 10, 19, 19, 0), 100);
    EXPECT_EQ(headless::pixel(9, 9), 3);
    EXPECT_EQ(headless::pixel(20, 20), 3);
    moveto(7, 7);
    cleardevice();
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(count(3), 0);
}

TEST_F(graphics_test, pie_slices_cover_their_sectors_with_the_outline_in_the_drawing_colour) {
    struct {
        int start, end;
        bool upper_right, upper_left, lower_left, lower_right;
    } cases[] = {
        {0, 90, true, false, false, false},
        {270, 180, true, true, false, true},  // wraps past 360: three quarters
        {0, 360, true, true, true, true},
    };
    for (auto c : cases) {
        pc::vga_reset();
        setcolor(15);
        setfillstyle(solid_fill, 12);
        pieslice(100, 100, c.start, c.end, 20);
        EXPECT_EQ(headless::pixel(110, 90) == 12, c.upper_right) << c.start << "-" << c.end;
        EXPECT_EQ(headless::pixel(90, 90) == 12, c.upper_left) << c.start << "-" << c.end;
        EXPECT_EQ(headless::pixel(90, 110) == 12, c.lower_left) << c.start << "-" << c.end;
        EXPECT_EQ(headless::pixel(110, 110) == 12, c.lower_right) << c.start << "-" << c.end;
        EXPECT_EQ(headless::pixel(120, 100), 15);  // the rim at three o'clock
        EXPECT_EQ(headless::pixel(130, 100), 0);
    }
}

TEST_F(graphics_test, text_metrics_at_the_game_sizes) {
    struct {
        int mult;
        int height;
    } cases[] = {{100, 9}, {170, 16}, {200, 19}, {300, 28}};
    for (auto c : cases) {
        setusercharsize(c.mult, 100, c.mult, 100);
        EXPECT_EQ(textheight("T"), c.height) << c.mult;
        EXPECT_EQ(textheight("g"), c.height);
        EXPECT_EQ(textheight("Tg"), c.height);
        // An H is 22 units wide in the small font.
        EXPECT_EQ(textwidth("H"), int(22 * c.mult / 300.0 + 0.5)) << c.mult;
        EXPECT_EQ(textwidth("HH"), int(44 * c.mult / 300.0 + 0.5)) << c.mult;
        EXPECT_EQ(textwidth(""), 0);
    }
}

// Where the ink of a drawn "H" lies, for each justification.
struct ink {
    int left = 1000, right = -1, top = 1000, bottom = -1;
};

ink ink_of(int c) {
    ink k;
    for (int y = 0; y < pc::vga_shown_rows; ++y)
        for (int x = 0; x < pc::vga_columns; ++x)
            if (pc::vga[y][x] == c) {
                k.left = std::min(k.left, x);
                k.right = std::max(k.right, x);
                k.top = std::min(k.top, y);
                k.bottom = std::max(k.bottom, y);
            }
    return k;
}

TEST_F(graphics_test, justifications_place_text_against_the_point) {
    for (int mult : {100, 170, 200, 300}) {
        setusercharsize(mult, 100, mult, 100);
        const int w = textwidth("H"), h = textheight("H");
        const int cap = int(7 * mult / 100.0 + 0.5);
        struct {
            int horiz, vert;
            int left;  // expected left of the glyph's cell
            int top;   // expected top of the capitals
        } cases[] = {
            {left_text, top_text, 300, 200},
            {centre_text, top_text, 300 - w / 2, 200},
            {right_text, top_text, 300 - w, 200},
            {left_text, bottom_text, 300, 200 - cap},
            {left_text, centre_text, 300, 200 + h / 2 - cap},
        };
        for (auto c : cases) {
            pc::vga_reset();
            setcolor(15);
            settextjustify(c.horiz, c.vert);
            outtextxy(300, 200, "H");
            ink k = ink_of(15);
            // The H's strokes stand 4 units inside its cell, both sides.
            EXPECT_NEAR(k.left, c.left + 4 * mult / 300.0, 1.0) << mult << " " << c.horiz << c.vert;
            EXPECT_NEAR(k.right, c.left + w - 4 * mult / 300.0, 1.5) << mult << " " << c.horiz << c.vert;
            EXPECT_NEAR(k.top, c.top, 1.0) << mult << " " << c.horiz << c.vert;
            EXPECT_NEAR(k.bottom - k.top, cap, 1.0) << mult;
        }
    }
}

TEST_F(graphics_test, outtext_moves_the_position_only_when_justified_left) {
    setusercharsize(200, 100, 200, 100);
    struct {
        int horiz;
        bool moves;
    } cases[] = {{left_text, true}, {centre_text, false}, {right_text, false}};
    for (auto c : cases) {
        settextjustify(c.horiz, top_text);
        moveto(10, 20);
        outtext("Abc");
        EXPECT_EQ(getx(), c.moves ? 10 + textwidth("Abc") : 10);
        EXPECT_EQ(gety(), 20);
    }
    settextjustify(left_text, top_text);
    moveto(10, 20);
    outtextxy(100, 100, "Abc");
    EXPECT_EQ(getx(), 10);
}

TEST_F(graphics_test, characters_without_a_glyph_draw_nothing) {
    setusercharsize(200, 100, 200, 100);
    const char controls[] = {char(1), char(13), char(127), 0};
    EXPECT_EQ(textwidth(controls), 0);
    const char odd[] = {char(200), char(1), char(127), char(255), 0};
    EXPECT_EQ(textwidth(odd), textwidth("  "));  // bytes from 128 take a space's room
    setcolor(15);
    outtextxy(100, 100, odd);
    EXPECT_EQ(count(15), 0);
}

TEST_F(graphics_test, wild_coordinates_never_write_outside_vga_memory) {
    // Guard bytes around VGA memory would catch a stray write under the
    // sanitizers; here every shape is drawn far off and must leave the
    // memory's edges as the clipping allows.
    const int wild[] = {-2000000000, -70000, -1, 700, 819, 70000, 2000000000};
    setcolor(15);
    setfillstyle(solid_fill, 15);
    setusercharsize(1000, 100, 1000, 100);
    for (int clip : {0, 1})
        for (int a : wild)
            for (int b : wild) {
                setviewport(a, b, a + 100, b + 100, clip);
                bar(a, b, b, a);
                bar(-a, -b, 50, 50);
                pieslice(a, b, 0, 360, 30);
                outtextxy(a, b, "Wild");
                moveto(b, a);
                outtext("W");
            }
    setviewport(0, 0, 639, 479, 0);
    SUCCEED();
}

TEST_F(graphics_test, registration_and_start_report_failures) {
    EXPECT_GE(registerbgidriver(egavga_driver), 0);
    EXPECT_GE(registerbgifont(small_font_data), 0);
    EXPECT_GE(registerbgifont(triplex_font_data), 0);
    pc::faults.register_driver = pc::faults.small_font = pc::faults.triplex_font = true;
    EXPECT_LT(registerbgidriver(egavga_driver), 0);
    EXPECT_LT(registerbgifont(small_font_data), 0);
    EXPECT_LT(registerbgifont(triplex_font_data), 0);
    closegraph();
    closegraph();  // twice does nothing
    headless::display_available = false;
    int driver = detect, mode = 0;
    initgraph(&driver, &mode, "");
    const int r = graphresult();
    EXPECT_LT(r, 0);
    EXPECT_STRNE(grapherrormsg(r), "");
    EXPECT_EQ(graphresult(), gr_ok);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The picture in the real host's window, read back from the window's own
// surface on SDL's offscreen driver: the screen at its place for each shape
// of window (whole steps with black borders, shrunk when the window is
// smaller), a change redrawn where it happened and nowhere else, and the
// mouse's window pixels turned into the screen's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/sdl/sdl_parts.h"

namespace {

struct window_picture : ::testing::Test {
    int64_t t_us = 0;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(host::open_display());
        pc::vga_reset();
        // Every pixel differs from its neighbours across and down.
        for (int y = 0; y < pc::vga_shown_rows; ++y)
            for (int x = 0; x < pc::vga_columns; ++x) pc::vga[y][x] = uint8_t(1 + (x + 3 * y) % 15);
        pc::vga_touched();
    }
    void TearDown() override { host::close_display(); }

    // Shows the screen now, however soon after the last picture.
    void show() {
        t_us += 1000000;
        sdl_host::video_present_if_due(t_us);
    }
    void resize(int w, int h) {
        SDL_SetWindowSize(sdl_host::video_window(), w, h);
        SDL_Event e;
        while (SDL_PollEvent(&e)) sdl_host::input_event(e, host::now_us());
        sdl_host::input_events_done(host::now_us());
        sdl_host::video_mark_dirty();
        show();
    }
    // The colour number whose RGB the window shows at (wx, wy); -1 for black
    // that is no colour of the screen's (colour 0 is black too: the pattern
    // never uses it), -2 for anything else.
    int shown(int wx, int wy) {
        SDL_Surface* s = SDL_GetWindowSurface(sdl_host::video_window());
        Uint32 v = 0;
        std::memcpy(&v, static_cast<uint8_t*>(s->pixels) + wy * s->pitch + wx * s->format->BytesPerPixel,
                    s->format->BytesPerPixel);
        uint8_t r, g, b;
        SDL_GetRGB(v, s->format, &r, &g, &b);
        if (r == 0 && g == 0 && b == 0) return -1;
        for (int n = 1; n < 16; ++n) {
            uint8_t rgb[3];
            pc::colour_rgb(n, rgb);
            if (rgb[0] == r && rgb[1] == g && rgb[2] == b) return n;
        }
        return -2;
    }
};

TEST_F(window_picture, the_screen_at_its_place_for_each_shape_of_window) {
    struct shape {
        int w, h;
        int scale, left, top;  // whole steps: the screen's place
    } shapes[] = {
        {640, 480, 1, 0, 0},
        {1280, 960, 2, 0, 0},
        {1000, 600, 1, 180, 60},   // borders all round
        {1920, 1000, 2, 320, 20},  // wide: borders left and right
        {2000, 1500, 3, 40, 30},
    };
    for (const shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        resize(s.w, s.h);
        for (int y : {0, 1, 77, 240, 479})
            for (int x : {0, 1, 333, 638, 639})
                for (int dy = 0; dy < s.scale; dy += s.scale - 1 > 0 ? s.scale - 1 : 1)
                    for (int dx = 0; dx < s.scale; dx += s.scale - 1 > 0 ? s.scale - 1 : 1)
                        ASSERT_EQ(shown(s.left + x * s.scale + dx, s.top + y * s.scale + dy), pc::vga[y][x])
                            << "screen pixel " << x << "," << y;
        if (s.left > 0) {
            EXPECT_EQ(shown(s.left - 1, s.h / 2), -1);
            EXPECT_EQ(shown(s.left + 640 * s.scale, s.h / 2), -1);
        }
        if (s.top > 0) {
            EXPECT_EQ(shown(s.w / 2, s.top - 1), -1);
            EXPECT_EQ(shown(s.w / 2, s.top + 480 * s.scale), -1);
        }
        // The mouse counts the window's pixels as the screen's at that size.
        int pw, ph;
        sdl_host::video_screen_place(&pw, &ph);
        EXPECT_EQ(pw, 640 * s.scale);
        EXPECT_EQ(ph, 480 * s.scale);
    }
}

TEST_F(window_picture, a_window_smaller_than_the_screen_shows_all_of_it_shrunk) {
    resize(320, 240);
    for (int wy : {0, 100, 239})
        for (int wx : {0, 150, 319}) {
            const int c = shown(wx, wy);
            bool from_its_place = false;
            for (int y = 2 * wy; y < 2 * wy + 2; ++y)
                for (int x = 2 * wx; x < 2 * wx + 2; ++x) from_its_place |= c == pc::vga[y][x];
            EXPECT_TRUE(from_its_place) << wx << "," << wy;
        }
    int pw, ph;
    sdl_host::video_screen_place(&pw, &ph);
    EXPECT_EQ(pw, 320);
    EXPECT_EQ(ph, 240);
}

TEST_F(window_picture, a_change_is_drawn_where_it_happened_and_the_palette_everywhere) {
    resize(1280, 960);
    // One pixel in the middle of a tile and a run across a tile's edge.
    pc::vga[200][100] = 0;
    for (int x = 28; x < 40; ++x) pc::vga[17][x] = 0;
    pc::vga_touched();
    show();
    EXPECT_EQ(shown(200, 400), -1);
    EXPECT_EQ(shown(201, 401), -1);
    EXPECT_EQ(shown(202, 400), pc::vga[200][101]);
    EXPECT_EQ(shown(56, 34), -1);
    EXPECT_EQ(shown(79, 35), -1);
    EXPECT_EQ(shown(80, 34), pc::vga[17][40]);
    EXPECT_EQ(shown(54, 34), pc::vga[17][27]);
    // A palette change shows on every pixel of that colour, changed or not.
    const uint8_t entry = pc::palette_entry[5];
    pc::dac[entry][0] = 63;
    pc::dac[entry][1] = 0;
    pc::dac[entry][2] = 0;
    pc::vga_touched();
    show();
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 13)
            if (pc::vga[y][x] == 5) {
                ASSERT_EQ(shown(2 * x, 2 * y), 5) << x << "," << y;
            }
}

}  // namespace

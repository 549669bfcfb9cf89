// SPDX-License-Identifier: GPL-3.0-or-later
// Graphics mode, its failures, the game's palette and single pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/screen.h"
#include "tests/support/scripted_host.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "tests/support/faults.h"

namespace {

const std::string vga = "This program requires standard VGA graphics.\n";
const std::string problem = "A graphics problem has occured. Sorry - unable to run the program TARNWICK\n";

struct failure_case {
    const char* name;
    void (*arrange)();
    std::string lines;  // a regular expression of stderr
    int exit_code;
    bool graphics_left;
};

std::string escaped(std::string s) {
    std::string out;
    for (char c : s) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

const failure_case failures[] = {
    {"driver", [] { headless::faults.register_driver = true; },
     escaped(vga + problem + "'Registerbgidriver' error number : ") + ".+\n" + escaped("Press any key to exit. ") + "$",
     11, false},
    {"initgraph", [] { headless::display_available = false; },
     escaped(vga + problem + "'Initgraph' Graphics error : ") + ".+\n" + escaped("Press any key to exit. ") + "$", 12,
     true},
    {"small font", [] { headless::faults.small_font = true; },
     "^" + escaped(problem + "'Registerbgifont' Graphics error : ") + ".+\n" + escaped("Press any key to exit. ") + "$",
     1, true},
    {"triplex font", [] { headless::faults.triplex_font = true; },
     "^" + escaped(problem + "'Registerbgifont' Graphics error : ") + ".+\n" + escaped("Press any key to exit. ") + "$",
     13, true},
};

TEST(screen_test, each_failure_to_start_graphics_reports_its_lines_and_exit_code) {
    for (const failure_case& f : failures) {
        EXPECT_EXIT(
            {
                headless::reset();
                f.arrange();
                screen s;
            },
            ::testing::ExitedWithCode(f.exit_code), f.lines)
            << f.name;
    }
}

TEST(screen_test, graphics_is_left_before_the_report_when_it_was_entered) {
    for (const failure_case& f : failures) {
        EXPECT_EXIT(
            {
                headless::reset();
                f.arrange();
                std::atexit([] {
                    std::fprintf(stderr, "[open %d closed %d]", headless::display_opens, headless::display_closes);
                });
                screen s;
            },
            ::testing::ExitedWithCode(f.exit_code),
            f.graphics_left && f.exit_code != 12 ? "open 1 closed 1" : "open 0 closed 0")
            << f.name;
    }
}

TEST(screen_test, each_failure_waits_for_exactly_one_key_from_the_terminal) {
    for (const failure_case& f : failures) {
        EXPECT_EXIT(
            {
                headless::reset();
                headless::text_mode_key('a');
                headless::text_mode_key('b');
                pc::push_key('k');  // the graphics key buffer is not where the wait reads
                f.arrange();
                std::atexit([] { std::fprintf(stderr, "[next key %c]", char(host::text_mode_getch())); });
                screen s;
            },
            ::testing::ExitedWithCode(f.exit_code), "Press any key to exit. \\[next key b\\]$")
            << f.name;
    }
}

// Ctrl+C, SIGTERM or a closed terminal at the key wait: the path has begun,
// so the program ends with its code, never with the 0 of ordinary play.
TEST(screen_test, a_signal_at_the_key_wait_ends_with_the_failures_own_code) {
    for (const failure_case& f : failures) {
        EXPECT_EXIT(
            {
                headless::reset();
                headless::text_mode_signal();
                f.arrange();
                screen s;
            },
            ::testing::ExitedWithCode(f.exit_code), "Press any key to exit. $")
            << f.name;
    }
}

struct screen_mode_test : ::testing::Test {
    void SetUp() override { headless::reset(); }
};

TEST_F(screen_mode_test, opens_cleared_with_the_game_palette) {
    pc::vga[10][10] = 5;
    screen s;
    EXPECT_TRUE(headless::display_is_open());
    EXPECT_EQ(headless::count_colour(0, 0, 639, 479, 0), 640 * 480);
    uint8_t rgb[3];
    for (int i = 0; i < 16; ++i) {
        pc::colour_rgb(i, rgb);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(rgb[c], pc::widen_level(game_palette[i][c])) << i;
    }
    // Kharki is (25, 35, 10) on the six-bit scale, and widens as (c << 2) | (c >> 4).
    const uint8_t* level = pc::dac[pc::palette_entry[w_kharki]];
    EXPECT_EQ(level[0], 25);
    EXPECT_EQ(level[1], 35);
    EXPECT_EQ(level[2], 10);
    pc::colour_rgb(w_kharki, rgb);
    EXPECT_EQ(rgb[0], 101);
    EXPECT_EQ(rgb[1], 142);
    EXPECT_EQ(rgb[2], 40);
    pc::colour_rgb(w_black, rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);
    pc::colour_rgb(w_white, rgb);
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3 * 255);
    // The palette entries themselves keep the start-up mapping.
    EXPECT_EQ(pc::palette_entry[6], 20);
}

TEST_F(screen_mode_test, closing_leaves_graphics_once) {
    {
        screen s;
        close_screen();
    }
    close_screen();
    EXPECT_EQ(headless::display_closes, 1);
}

TEST_F(screen_mode_test, plot_pixel_writes_one_pixel_anywhere_in_the_window) {
    screen s;
    setviewport(100, 100, 200, 200, 1);  // no viewport applies to a pixel
    plot_pixel(7, 0, 9);
    EXPECT_EQ(headless::pixel(7, 0), 9);
    EXPECT_EQ(headless::count_colour(0, 0, 639, 479, 9), 1);
    plot_pixel(639, 479, 14);
    EXPECT_EQ(pc::vga[479][639], 14);
    for (int y = 480; y <= 484; ++y) plot_pixel(300, y, 15);
    EXPECT_EQ(headless::count_colour(0, 0, 639, 479, 15), 0);
    EXPECT_EQ(pc::vga[484][300], 15);
    // The library draws as before afterwards.
    setfillstyle(solid_fill, 4);
    bar(0, 0, 1, 1);
    EXPECT_EQ(headless::pixel(101, 101), 4);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The maker's logo: its shapes, layers and colours at their places on the
// 640 x 480 screen.
#include <gtest/gtest.h>

#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "tests/support/scripted_host.h"
#include "shell/shell.h"
#include "tests/support/scenario.h"

namespace {

struct logo_test : ::testing::Test {
    game_screen g;
    void SetUp() override {
        setviewport(0, 0, getmaxx(), getmaxy(), 0);
        clearviewport();
        logo();
    }
};

TEST_F(logo_test, shapes_stand_at_their_places) {
    const struct {
        const char* what;
        int x, y;
        int colour;
    } probes[] = {
        // The top bar from (63, 23) to (318, 51), corners included.
        {"top bar, top left", 63, 23, w_blue},
        {"top bar, bottom right", 318, 51, w_blue},
        {"left of the top bar", 62, 30, w_black},
        {"above the top bar", 100, 22, w_black},
        // Its quarter disc at (318, 51), radius 28, from 0 to 90 degrees.
        {"upper right quarter", 335, 40, w_blue},
        {"lower right, not drawn", 335, 62, w_black},
        // The bottom bar from (319, 282) to (574, 310).
        {"bottom bar, top left", 319, 282, w_blue},
        {"bottom bar, bottom right", 574, 310, w_blue},
        {"right of the bottom bar", 575, 300, w_black},
        {"below the bottom bar", 500, 311, w_black},
        // Three quarters of a disc at (318, 281), radius 28, open at the lower left.
        {"upper left quarter", 303, 270, w_blue},
        {"upper right quarter, below the lettering", 344, 280, w_blue},
        {"lower left, open", 303, 294, w_black},
        // The ring round (318, 166) between radius 48 and 71.
        {"ring, right", 378, 166, w_blue},
        {"ring, left", 258, 166, w_blue},
        {"ring, top", 318, 106, w_blue},
        {"ring, bottom", 318, 226, w_blue},
        {"ring, outer edge", 388, 166, w_blue},
        {"outside the ring", 391, 166, w_black},
        {"inside the ring", 364, 166, w_black},
        {"the centre", 318, 166, w_black},
    };
    for (const auto& p : probes) EXPECT_EQ(headless::pixel(p.x, p.y), p.colour) << p.what << " (" << p.x << ", " << p.y << ")";
}

int count(int left, int top, int right, int bottom, int c) { return headless::count_colour(left, top, right, bottom, c); }

TEST_F(logo_test, lettering_meets_at_the_centre_line_in_three_layers) {
    // The maker's name ends at x 318 about y 71; "Software" begins there about y 261.
    for (int c : {w_dark_grey, w_light_grey, w_white}) {
        EXPECT_GT(count(63, 40, 318, 100, c), 0) << c;
        EXPECT_EQ(count(320, 40, 639, 100, c), 0) << c;
        EXPECT_GT(count(312, 230, 600, 290, c), 0) << c;
        EXPECT_EQ(count(0, 230, 311, 290, c), 0) << c;
    }
    // The white face lies on top at the upper left, the greys show below and
    // to the right of it: the lowest ink of the name is grey, the highest white.
    int top_colour = -1, bottom_colour = -1;
    for (int y = 30; y < 110 && top_colour < 0; ++y)
        for (int x = 63; x <= 318; ++x)
            if (headless::pixel(x, y) != w_black && headless::pixel(x, y) != w_blue) top_colour = headless::pixel(x, y);
    for (int y = 110; y > 30 && bottom_colour < 0; --y)
        for (int x = 63; x <= 318; ++x)
            if (headless::pixel(x, y) != w_black && headless::pixel(x, y) != w_blue) bottom_colour = headless::pixel(x, y);
    EXPECT_EQ(top_colour, w_white);
    EXPECT_EQ(bottom_colour, w_dark_grey);
}

TEST_F(logo_test, closing_line_is_centred_under_the_logo) {
    int left = 640, right = -1;
    for (int y = 311; y < 380; ++y)
        for (int x = 0; x < 640; ++x)
            if (headless::pixel(x, y) == w_white) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0);
    EXPECT_NEAR((left + right) / 2.0, 318, 4);
    EXPECT_GT(right - left, 300);  // "presents : Tarnwick" at three times the size
    // Nothing of the logo in the strip of the opening's row.
    EXPECT_EQ(count(0, 363, 639, 479, w_black), 640 * 117);
}

}  // namespace

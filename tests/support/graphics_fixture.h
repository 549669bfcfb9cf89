// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh graphics screen on the headless host, for the graphics tests.
#pragma once

#include <gtest/gtest.h>

#include "graphics/bgi.h"
#include "tests/support/scripted_host.h"
#include "platform/pc.h"

struct graphics_fixture : ::testing::Test {
    void SetUp() override {
        headless::reset();
        int driver = detect, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), gr_ok);
    }
    void TearDown() override { closegraph(); }
};

// The bounding box of the pixels of colour c in VGA memory (rows 0 to 818);
// left > right when there are none.
struct box {
    int left, top, right, bottom;
    int count;
};

inline box find_colour(int c) {
    box b{pc::vga_columns, pc::vga_rows, -1, -1, 0};
    for (int y = 0; y < pc::vga_rows; ++y)
        for (int x = 0; x < pc::vga_columns; ++x)
            if (pc::vga[y][x] == c) {
                if (x < b.left) b.left = x;
                if (x > b.right) b.right = x;
                if (y < b.top) b.top = y;
                if (y > b.bottom) b.bottom = y;
                ++b.count;
            }
    return b;
}

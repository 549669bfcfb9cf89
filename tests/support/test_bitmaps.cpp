// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_bitmaps.h"

std::unique_ptr<bitmap> make_bitmap(const std::function<int(int x, int y)>& colour_at) {
    // No such files: the bitmap starts transparent and without tunes.
    auto b = std::make_unique<bitmap>("/nonexistent-tarnwick-dir/none", 50, 50);
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y) {
            const int c = colour_at(x, y) & 15;
            b->colour[x][y] = int8_t(c);
            b->used[x][y] = c != 0;
        }
    return b;
}

std::unique_ptr<bitmap> solid_bitmap(int c) {
    return make_bitmap([c](int, int) { return c; });
}

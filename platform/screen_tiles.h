// SPDX-License-Identifier: GPL-3.0-or-later
// What a display shows of VGA memory, and which tiles of it changed since:
// the hosts that draw the screen (the window, the page's canvas) redraw and
// send only those, so a typed letter or a step of the time bar costs a few
// thousand pixels rather than the whole screen.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace screen_tiles {

constexpr int screen_w = pc::vga_columns;
constexpr int screen_h = pc::vga_shown_rows;
constexpr int tile_w = 32, tile_h = 16;
constexpr int across = screen_w / tile_w, down = screen_h / tile_h;
static_assert(screen_w % tile_w == 0 && screen_h % tile_h == 0, "tiles cover the screen");

// The picture as last shown: VGA memory and the 16 colours in the host's
// own pixel format.
struct shown_screen {
    uint8_t vga[screen_h][screen_w] = {};
    uint32_t colour[16] = {};

    bool colours_differ(const uint32_t now[16]) const;
    bool tile_changed(int tx, int ty) const;

    // Calls draw(x0, x1, y0, y1) for each run of changed tiles along each
    // row of tiles: the pixels x0 to x1 - 1 of rows y0 to y1 - 1.
    template <class Draw>
    void each_changed_run(Draw draw) const {
        for (int ty = 0; ty < down; ++ty)
            for (int tx = 0; tx < across;) {
                if (!tile_changed(tx, ty)) {
                    ++tx;
                    continue;
                }
                int end = tx + 1;
                while (end < across && tile_changed(end, ty)) ++end;
                draw(tx * tile_w, end * tile_w, ty * tile_h, (ty + 1) * tile_h);
                tx = end;
            }
    }

    // VGA memory and these colours are what the display shows now.
    void note_shown(const uint32_t now[16]);
};

}  // namespace screen_tiles

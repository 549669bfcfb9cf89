// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics library's drawing state and its raster primitives, shared by
// the files that implement graphics/bgi.h. Not for the game's own code.
#pragma once

#include <cstdint>

namespace bgi {

struct state {
    bool active = false;      // between initgraph and closegraph
    int result = 0;           // what graphresult answers next
    int vp_left = 0, vp_top = 0, vp_right = 639, vp_bottom = 479;
    bool clip = true;
    int cp_x = 0, cp_y = 0;   // current position, viewport-relative
    int colour = 15;
    int fill_pattern = 1, fill_colour = 15;
    int font = 0, direction = 0, char_size = 1;
    int mult_x = 1, div_x = 1, mult_y = 1, div_y = 1;
    int horiz = 0, vert = 2;
};

extern state st;

// Back to the state initgraph leaves (everything above but `active`).
void reset_state();

// A rectangle of VGA memory, corners inclusive; empty when left > right or
// top > bottom.
struct rect {
    int64_t left, top, right, bottom;
};

// Where drawing may go now, in absolute coordinates: the viewport when
// clipping is on, otherwise all of VGA memory; always within VGA memory.
rect clip_rect();

// Raster primitives in absolute coordinates, clipped to clip_rect(); each
// calls pc::vga_touched when it changed anything.
void fill_rect(int64_t left, int64_t top, int64_t right, int64_t bottom, int colour);
void line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int colour);
void put_pixel(int64_t x, int64_t y, int colour);

}  // namespace bgi

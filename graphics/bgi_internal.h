// The graphics library's drawing state, shared by its files.
#pragma once

#include "graphics/bgi.h"
#include "platform/pc.h"

struct bgi_state {
    bool active = false;
    int result = gr_ok;
    bool driver_registered = false;
    int vp_left = 0, vp_top = 0, vp_right = 639, vp_bottom = 479, clip = 1;
    int cp_x = 0, cp_y = 0;
    int colour = 15;
    int fill_pattern = solid_fill, fill_colour = 15;
    int font = default_font, direction = horiz_dir, char_size = 1;
    int mult_x = 1, div_x = 1, mult_y = 1, div_y = 1;
    int horiz = left_text, vert = top_text;
};

extern bgi_state bgi;

// Coordinates inside the library are long, so that no sum of wild values
// from a caller can overflow.
//
// Sets pixel (x, y) of the current viewport: clipped to the viewport when
// clipping is on, and always to VGA memory.
inline void bgi_put(long x, long y, int c) {
    if (bgi.clip && (x < 0 || y < 0 || x > long(bgi.vp_right) - bgi.vp_left || y > long(bgi.vp_bottom) - bgi.vp_top))
        return;
    const long ax = bgi.vp_left + x, ay = bgi.vp_top + y;
    if (ax < 0 || ay < 0 || ax >= pc::vga_columns || ay >= pc::vga_rows) return;
    pc::vga[ay][ax] = uint8_t(c & 15);
}

// Fills the viewport-relative rectangle (corners inclusive, in any order)
// with colour c, within the clipping and VGA memory.
void bgi_fill_rect(long left, long top, long right, long bottom, int c);

// A one-pixel line between two viewport-relative points.
void bgi_line(long x0, long y0, long x1, long y1, int c);

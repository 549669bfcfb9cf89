// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics library's state: starting and leaving graphics, registration
// of the built-in driver and fonts, error texts, the viewport, the current
// position, colours and the palette.
#include <climits>

#include "graphics/bgi.h"
#include "graphics/bgi_state.h"
#include "platform/host.h"
#include "platform/pc.h"

// The driver and the fonts are part of the program; these are the tokens the
// game passes to registration, as the old library took the linked-in data.
const char egavga_driver[] = "EGAVGA";
const char small_font_data[] = "SMALL";
const char triplex_font_data[] = "TRIPLEX";

namespace bgi {

state st;

void reset_state() {
    bool active = st.active;
    st = state();
    st.active = active;
}

rect clip_rect() {
    rect r{0, 0, pc::vga_columns - 1, pc::vga_rows - 1};
    if (st.clip) {
        if (st.vp_left > r.left) r.left = st.vp_left;
        if (st.vp_top > r.top) r.top = st.vp_top;
        if (st.vp_right < r.right) r.right = st.vp_right;
        if (st.vp_bottom < r.bottom) r.bottom = st.vp_bottom;
    }
    return r;
}

}  // namespace bgi

using bgi::st;

namespace {

int clamp_int(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

}  // namespace

int linked_driver_number(const void* driver) {
    if (driver != egavga_driver) return gr_invalid_driver;
    return 0;
}

int linked_font_number(const void* font) {
    if (font == small_font_data) return small_font;
    if (font == triplex_font_data) return triplex_font;
    return gr_invalid_font;
}

void initgraph(int* driver, int* mode, const char* path) {
    (void)path;  // the driver is linked in; nothing is loaded from a path
    bool opened = st.active || host::open_display();
    if (!opened) {
        st.result = gr_not_detected;
        if (driver) *driver = gr_not_detected;
        return;
    }
    st.active = true;
    pc::vga_reset();
    bgi::reset_state();
    pc::vga_touched();
    if (driver) *driver = vga_driver;
    if (mode) *mode = vga_hi_mode;
    st.result = gr_ok;
}

int graphresult() {
    int r = st.result;
    st.result = gr_ok;
    return r;
}

const char* grapherrormsg(int code) {
    switch (code) {
        case gr_ok: return "No error";
        case gr_no_init_graph: return "Graphics have not been started (use initgraph)";
        case gr_not_detected: return "No graphics display found";
        case gr_invalid_driver: return "Invalid or missing graphics driver";
        case gr_no_font_mem: return "Not enough memory to load a font";
        case gr_invalid_font: return "Invalid or missing font";
        case gr_error: return "Invalid graphics request";
        default: return "Unknown graphics error";
    }
}

void closegraph() {
    if (!st.active) return;
    st.active = false;
    host::close_display();
}

void cleardevice() {
    bool clip = st.clip;
    st.clip = false;
    bgi::fill_rect(0, 0, pc::vga_columns - 1, pc::vga_shown_rows - 1, 0);
    st.clip = clip;
    st.cp_x = st.cp_y = 0;
}

void clearviewport() {
    bool clip = st.clip;
    st.clip = true;
    bgi::fill_rect(st.vp_left, st.vp_top, st.vp_right, st.vp_bottom, 0);
    st.clip = clip;
    st.cp_x = st.cp_y = 0;
}

// Any corners are taken: the part of the viewport inside VGA memory is what
// clipping allows (nothing, when the corners are swapped), so a box placed
// partly off the screen still draws where its own origin says.
void setviewport(int left, int top, int right, int bottom, int clip) {
    st.vp_left = left;
    st.vp_top = top;
    st.vp_right = right;
    st.vp_bottom = bottom;
    st.clip = clip != 0;
    st.cp_x = st.cp_y = 0;
}

int getmaxx() { return pc::vga_columns - 1; }
int getmaxy() { return pc::vga_shown_rows - 1; }

void moveto(int x, int y) {
    st.cp_x = x;
    st.cp_y = y;
}

void moverel(int dx, int dy) {
    st.cp_x = clamp_int(int64_t(st.cp_x) + dx);
    st.cp_y = clamp_int(int64_t(st.cp_y) + dy);
}

int getx() { return st.cp_x; }
int gety() { return st.cp_y; }

void setcolor(int colour) { st.colour = colour & 15; }
int getcolor() { return st.colour; }

void setfillstyle(int pattern, int colour) {
    if (pattern < empty_fill || pattern > 12) {
        st.result = gr_error;
        return;
    }
    st.fill_pattern = pattern;
    st.fill_colour = colour & 15;
}

void getpalette(palettetype* palette) {
    if (!palette) return;
    palette->size = 16;
    for (int i = 0; i < 16; ++i) palette->colors[i] = static_cast<signed char>(pc::palette_entry[i]);
}

void setrgbpalette(int colour_register, int red, int green, int blue) {
    if (colour_register < 0 || colour_register > 255) return;
    pc::dac[colour_register][0] = uint8_t(red & 63);
    pc::dac[colour_register][1] = uint8_t(green & 63);
    pc::dac[colour_register][2] = uint8_t(blue & 63);
    pc::vga_touched();
}

graphics_state get_graphics_state() {
    graphics_state g;
    g.vp_left = st.vp_left;
    g.vp_top = st.vp_top;
    g.vp_right = st.vp_right;
    g.vp_bottom = st.vp_bottom;
    g.clip = st.clip ? 1 : 0;
    g.cp_x = st.cp_x;
    g.cp_y = st.cp_y;
    g.colour = st.colour;
    g.fill_pattern = st.fill_pattern;
    g.fill_colour = st.fill_colour;
    g.font = st.font;
    g.direction = st.direction;
    g.char_size = st.char_size;
    g.mult_x = st.mult_x;
    g.div_x = st.div_x;
    g.mult_y = st.mult_y;
    g.div_y = st.div_y;
    g.horiz = st.horiz;
    g.vert = st.vert;
    g.active = st.active;
    return g;
}

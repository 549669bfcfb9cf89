// The graphics library's state: registration, graphics mode, viewport,
// current position, colours and the palette.
#include <algorithm>
#include <climits>
#include <cstring>

#include "graphics/bgi_internal.h"
#include "platform/host.h"

bgi_state bgi;

// What the game registers: the VGA driver and two fonts, all linked in. Their
// contents do not matter; registration recognises them by address.
const char egavga_driver[] = "EGAVGA";
const char small_font_data[] = "SMALL";
const char triplex_font_data[] = "TRIPLEX";

namespace {

void reset_state() {
    const bool driver = bgi.driver_registered;
    bgi = bgi_state();
    bgi.driver_registered = driver;
    bgi.vp_right = getmaxx();
    bgi.vp_bottom = getmaxy();
}

}  // namespace

int registerbgidriver(const void* driver) {
    if (pc::faults.register_driver || driver != egavga_driver) return gr_invalid_driver;
    bgi.driver_registered = true;
    return vga_driver;
}

int registerbgifont(const void* font) {
    if (font == small_font_data) return pc::faults.small_font ? int(gr_invalid_font) : int(small_font);
    if (font == triplex_font_data) return pc::faults.triplex_font ? int(gr_invalid_font) : int(triplex_font);
    return gr_invalid_font;
}

void initgraph(int* driver, int* mode, const char*) {
    if (pc::faults.initgraph || !host::open_display()) {
        bgi.result = gr_not_detected;
        if (driver) *driver = gr_not_detected;
        return;
    }
    reset_state();
    bgi.active = true;
    pc::vga_reset();
    if (driver) *driver = vga_driver;
    if (mode) *mode = vga_hi_mode;
    bgi.result = gr_ok;
}

int graphresult() {
    const int r = bgi.result;
    bgi.result = gr_ok;
    return r;
}

const char* grapherrormsg(int code) {
    switch (code) {
        case gr_ok: return "No error";
        case gr_no_init_graph: return "Graphics not initialized";
        case gr_not_detected: return "Graphics hardware not detected";
        case gr_invalid_driver: return "Invalid device driver";
        case gr_no_font_mem: return "Not enough memory to load font";
        case gr_invalid_font: return "Invalid font";
        default: return "Graphics error";
    }
}

void closegraph() {
    if (!bgi.active) return;
    bgi.active = false;
    host::close_display();
}

void cleardevice() {
    std::memset(pc::vga, 0, size_t(pc::vga_shown_rows) * pc::vga_columns);
    bgi.cp_x = bgi.cp_y = 0;
    pc::vga_touched();
}

void clearviewport() {
    const int saved_clip = bgi.clip;
    bgi.clip = 1;
    bgi_fill_rect(0, 0, long(bgi.vp_right) - bgi.vp_left, long(bgi.vp_bottom) - bgi.vp_top, 0);
    bgi.clip = saved_clip;
    bgi.cp_x = bgi.cp_y = 0;
    pc::vga_touched();
}

void setviewport(int left, int top, int right, int bottom, int clip) {
    bgi.vp_left = left;
    bgi.vp_top = top;
    bgi.vp_right = right;
    bgi.vp_bottom = bottom;
    bgi.clip = clip;
    bgi.cp_x = bgi.cp_y = 0;
}

int getmaxx() { return pc::vga_columns - 1; }
int getmaxy() { return pc::vga_shown_rows - 1; }

void moveto(int x, int y) {
    bgi.cp_x = x;
    bgi.cp_y = y;
}

// The position stays an int like the caller's; a move past its range stops
// at the range's end rather than wrapping round.
namespace {
int saturated(long v) { return int(std::max(long(INT_MIN), std::min(long(INT_MAX), v))); }
}  // namespace

void moverel(int dx, int dy) {
    bgi.cp_x = saturated(long(bgi.cp_x) + dx);
    bgi.cp_y = saturated(long(bgi.cp_y) + dy);
}

int getx() { return bgi.cp_x; }
int gety() { return bgi.cp_y; }

void setcolor(int colour) { bgi.colour = colour & 15; }
int getcolor() { return bgi.colour; }

void setfillstyle(int pattern, int colour) {
    bgi.fill_pattern = pattern;
    bgi.fill_colour = colour & 15;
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
    return {bgi.vp_left, bgi.vp_top,     bgi.vp_right, bgi.vp_bottom, bgi.clip,    bgi.cp_x,
            bgi.cp_y,    bgi.colour,     bgi.fill_pattern, bgi.fill_colour, bgi.font, bgi.direction,
            bgi.char_size, bgi.mult_x,   bgi.div_x,    bgi.mult_y,    bgi.div_y,   bgi.horiz,
            bgi.vert,    bgi.active};
}

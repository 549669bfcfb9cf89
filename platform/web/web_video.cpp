// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas: its backing store is the 640 x 480 screen itself, and the page
// scales it with CSS. VGA memory goes through the palette into an RGBA copy
// of the screen in the program's memory, and only the tiles that changed
// since the last picture are converted and put on the canvas.
#include <cstdint>
#include <cstring>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/screen_tiles.h"
#include "platform/web/page_contract.h"
#include "platform/web/web_parts.h"

namespace web_host {

namespace {

using screen_tiles::screen_h;
using screen_tiles::screen_w;
constexpr int64_t frame_us = 16667;  // at most about 60 pictures a second

bool open = false;
bool dirty = true;
bool whole = true;
int64_t last_present_us = -frame_us;
int64_t dirty_since_us = 0;  // when the host first saw the change it shows next

screen_tiles::shown_screen shown;
uint32_t rgba[screen_h][screen_w];  // the canvas's pixels, bytes R G B A

void convert(const uint32_t colour[16], int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        const uint8_t* src = pc::vga[y];
        uint32_t* out = rgba[y];
        for (int x = x0; x < x1; ++x) out[x] = colour[src[x] & 15];
    }
}

void present() {
    uint32_t colour[16];
    for (int i = 0; i < 16; ++i) {
        uint8_t c[3];
        pc::colour_rgb(i, c);
        colour[i] = uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | 0xFF000000u;
    }
    if (shown.colours_differ(colour)) whole = true;
    if (whole) {
        convert(colour, 0, screen_w, 0, screen_h);
        page_put_canvas(&rgba[0][0], 0, 0, screen_w, screen_h);
    } else {
        // Each run of changed tiles along a row of tiles, one rectangle.
        shown.each_changed_run([&colour](int x0, int x1, int y0, int y1) {
            convert(colour, x0, x1, y0, y1);
            page_put_canvas(&rgba[0][0], x0, y0, x1 - x0, y1 - y0);
        });
    }
    shown.note_shown(colour);
    whole = false;
}

}  // namespace

void video_open() {
    open = true;
    dirty = whole = true;
    last_present_us = -frame_us;
    page_display_shown(1);
}

void video_close() {
    if (!open) return;
    // What graphics mode last drew stays on the canvas, as the last picture
    // stays on a screen; the page shows the text panel beside it.
    open = false;
    page_display_shown(0);
}

void video_present_if_due(int64_t now_us) {
    if (pc::vga_take_touched() && !dirty) {
        dirty = true;
        dirty_since_us = now_us;
    }
    if (!open || !dirty || now_us - last_present_us < frame_us) return;
    present();
    page_note_picture_delay(double(now_us - dirty_since_us) / 1000.0);
    dirty = false;
    last_present_us = now_us;
}

int64_t video_next_present_us() {
    if (pc::vga_take_touched() && !dirty) {
        dirty = true;
        dirty_since_us = host::now_us();
    }
    if (!dirty) return INT64_MAX;
    return last_present_us + frame_us;
}

}  // namespace web_host

// SPDX-License-Identifier: GPL-3.0-or-later
// The window: the 640 x 480 screen scaled to it with its shape kept, in whole
// steps where they fit, with sharp pixels and black borders. VGA memory goes
// through the palette straight into the window's own surface, which SDL
// sends to the display without any GL (a GL renderer costs some 70 MB and
// tens of milliseconds at start for a picture that only needs copying).
// Only the tiles of the screen that changed since the last picture are
// drawn and sent, so a typed letter or a step of the time bar costs a few
// thousand pixels rather than the whole window.
#include <cstdint>
#include <cstring>

#include "platform/pc.h"
#include "platform/screen_tiles.h"
#include "platform/sdl/sdl_parts.h"

namespace sdl_host {

namespace {

using screen_tiles::screen_h;
using screen_tiles::screen_w;
constexpr int64_t frame_us = 16667;  // at most about 60 pictures a second

SDL_Window* window = nullptr;
bool dirty = true;  // VGA memory or the palette may have changed
bool whole = true;  // the whole window must be drawn again
int64_t last_present_us = -frame_us;
int presents = 0;  // pictures shown since the window opened

// What the window shows now: VGA memory and the colours as last drawn.
screen_tiles::shown_screen shown;

// The screen's place in the window surface: screen column c covers the
// surface's columns col_start[c] to col_start[c + 1] - 1 (none when the
// window is smaller than the screen and the column falls between), and
// likewise for the rows.
SDL_Surface* layout_surface = nullptr;
int layout_w = -1, layout_h = -1;
int place_x = 0, place_y = 0, place_w = screen_w, place_h = screen_h;
int col_start[screen_w + 1], row_start[screen_h + 1];

// Full screen by hand, where no window manager makes it: the window moved
// and sized over the whole display, and where it was before.
bool covering_display = false;
SDL_Rect before_covering;

// Without a display SDL falls back to drivers that draw nowhere; the game
// treats that as no display at all. Test harnesses that name such a driver
// through SDL's own variable get it.
bool real_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    bool nowhere = SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
                   SDL_strcasecmp(driver, "evdev") == 0;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !nowhere || (asked && SDL_strcasecmp(asked, driver) == 0);
}

// Twice the size when the desktop has room for it (leaving some for panels
// and the window's frame), else the screen's own size.
int opening_scale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return usable.w >= 2 * screen_w && usable.h >= 2 * screen_h + 40 ? 2 : 1;
}

// Whole steps keep every pixel the same size; a window smaller than the
// screen gets it shrunk to fit, shape kept, instead of cut off.
void fit(int w, int h, int* pw, int* ph) {
    if (w >= screen_w && h >= screen_h) {
        int scale = w / screen_w < h / screen_h ? w / screen_w : h / screen_h;
        *pw = screen_w * scale;
        *ph = screen_h * scale;
    } else if (int64_t(w) * screen_h <= int64_t(h) * screen_w) {
        *pw = w;
        *ph = int(int64_t(w) * screen_h / screen_w);
    } else {
        *ph = h;
        *pw = int(int64_t(h) * screen_w / screen_h);
    }
    if (*pw < 1) *pw = 1;
    if (*ph < 1) *ph = 1;
}

void lay_out(int w, int h) {
    fit(w, h, &place_w, &place_h);
    place_x = (w - place_w) / 2;
    place_y = (h - place_h) / 2;
    for (int c = 0; c <= screen_w; ++c) col_start[c] = place_x + int(int64_t(c) * place_w / screen_w);
    for (int r = 0; r <= screen_h; ++r) row_start[r] = place_y + int(int64_t(r) * place_h / screen_h);
}

void put(uint8_t* p, int bytes, uint32_t v) {
    switch (bytes) {
        case 4: std::memcpy(p, &v, 4); break;
        case 2: {
            uint16_t v16 = uint16_t(v);
            std::memcpy(p, &v16, 2);
            break;
        }
        case 3: p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); break;
        default: p[0] = uint8_t(v); break;
    }
}

// Draws the screen's columns x0 to x1 - 1 of rows y0 to y1 - 1 into the
// surface and notes the surface's rectangle in *r.
void draw(SDL_Surface* s, const uint32_t colour[16], int x0, int x1, int y0, int y1, SDL_Rect* r) {
    const int bytes = s->format->BytesPerPixel;
    uint8_t* pixels = static_cast<uint8_t*>(s->pixels);
    const int left = col_start[x0], right = col_start[x1];
    for (int y = y0; y < y1; ++y) {
        const int top = row_start[y], bottom = row_start[y + 1];
        if (top == bottom || left == right) continue;
        uint8_t* first = pixels + size_t(top) * s->pitch;
        const uint8_t* src = pc::vga[y];
        if (bytes == 4) {
            uint32_t* out = reinterpret_cast<uint32_t*>(first) + left;
            for (int x = x0; x < x1; ++x) {
                const uint32_t v = colour[src[x] & 15];
                for (int n = col_start[x + 1] - col_start[x]; n > 0; --n) *out++ = v;
            }
        } else {
            for (int x = x0; x < x1; ++x)
                for (int wx = col_start[x]; wx < col_start[x + 1]; ++wx)
                    put(first + size_t(wx) * bytes, bytes, colour[src[x] & 15]);
        }
        // The other surface rows of this screen row are copies of the first.
        for (int wy = top + 1; wy < bottom; ++wy)
            std::memcpy(pixels + size_t(wy) * s->pitch + size_t(left) * bytes, first + size_t(left) * bytes,
                        size_t(right - left) * bytes);
    }
    *r = {left, row_start[y0], right - left, row_start[y1] - row_start[y0]};
}

void present() {
    SDL_Surface* s = SDL_GetWindowSurface(window);  // renewed by SDL when the size changed
    if (!s) return;
    if (s != layout_surface || s->w != layout_w || s->h != layout_h) {
        layout_surface = s;
        layout_w = s->w;
        layout_h = s->h;
        lay_out(s->w, s->h);
        whole = true;
    }
    uint32_t colour[16];
    for (int n = 0; n < 16; ++n) {
        uint8_t rgb[3];
        pc::colour_rgb(n, rgb);
        colour[n] = SDL_MapRGB(s->format, rgb[0], rgb[1], rgb[2]);
    }
    if (shown.colours_differ(colour)) whole = true;

    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    // Runs of changed tiles along each row of tiles become one rectangle.
    static SDL_Rect rects[screen_tiles::across * screen_tiles::down];
    int n = 0;
    if (whole) {
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        SDL_Rect all;
        draw(s, colour, 0, screen_w, 0, screen_h, &all);
    } else {
        shown.each_changed_run([&](int x0, int x1, int y0, int y1) {
            draw(s, colour, x0, x1, y0, y1, &rects[n]);
            if (rects[n].w > 0 && rects[n].h > 0) ++n;
        });
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    shown.note_shown(colour);
    if (whole)
        SDL_UpdateWindowSurface(window);
    else if (n > 0)
        SDL_UpdateWindowSurfaceRects(window, rects, n);
    whole = false;
}

}  // namespace

bool video_open() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the host handles them itself
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window's surface is sent as it is, never through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    x11_video_started();
    if (!real_display()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    int scale = opening_scale();
    window = SDL_CreateWindow("Tarnwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              screen_w * scale, screen_h * scale, SDL_WINDOW_RESIZABLE);
    if (!window || !SDL_GetWindowSurface(window)) {
        video_close();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // hidden over the window only; never trapped
    x11_start(window);
    layout_surface = nullptr;
    dirty = whole = true;
    last_present_us = -frame_us;
    presents = 0;
    return true;
}

void video_close() {
    x11_stop();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    covering_display = false;
    layout_surface = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void video_abandon() {
    if (!x11_cut_connection()) {
        video_close();
        return;
    }
    window = nullptr;
    covering_display = false;
    layout_surface = nullptr;
}

bool video_is_open() { return window != nullptr; }
SDL_Window* video_window() { return window; }

void video_mark_dirty() { dirty = whole = true; }

// As the window's size is now, which the next picture lays out anew.
void video_screen_place(int* w, int* h) {
    int ww = screen_w, wh = screen_h;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    fit(ww, wh, w, h);
}

void video_present_if_due(int64_t now_us) {
    if (pc::vga_take_touched()) dirty = true;
    if (!dirty || now_us - last_present_us < frame_us) return;
    present();
    dirty = false;
    last_present_us = now_us;
    ++presents;
}

int video_presents() { return presents; }

int64_t video_next_present_us() {
    if (pc::vga_take_touched()) dirty = true;
    if (!dirty) return INT64_MAX;
    return last_present_us + frame_us;
}

void video_toggle_full_screen() {
    if (covering_display) {
        SDL_SetWindowSize(window, before_covering.w, before_covering.h);
        SDL_SetWindowPosition(window, before_covering.x, before_covering.y);
        covering_display = false;
    } else if (x11_manager_makes_full_screen()) {
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Without a manager nothing stands between the window and the
        // display: it is moved and sized over all of it, and back again.
        SDL_Rect display;
        int index = SDL_GetWindowDisplayIndex(window);
        if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0) return;
        SDL_GetWindowPosition(window, &before_covering.x, &before_covering.y);
        SDL_GetWindowSize(window, &before_covering.w, &before_covering.h);
        SDL_SetWindowPosition(window, display.x, display.y);
        SDL_SetWindowSize(window, display.w, display.h);
        covering_display = true;
    }
    video_mark_dirty();
}

}  // namespace sdl_host

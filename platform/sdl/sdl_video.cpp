// The window: the 640 x 480 screen scaled to it with its shape kept, in whole
// steps where they fit, with sharp pixels. VGA memory goes through the
// palette into a 32-bit texture whenever the game changed it.
#include <cstdint>

#include "platform/pc.h"
#include "platform/sdl/sdl_parts.h"

namespace sdl_host {

namespace {

constexpr int screen_w = pc::vga_columns;
constexpr int screen_h = pc::vga_shown_rows;
constexpr int64_t frame_us = 16667;  // at most about 60 pictures a second

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool dirty = true;
int64_t last_present_us = -frame_us;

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
// screen gets it shrunk to fit instead of cut off.
void choose_scaling() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_RenderSetIntegerScale(renderer, w >= screen_w && h >= screen_h ? SDL_TRUE : SDL_FALSE);
}

void present() {
    void* pixels;
    int pitch;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        uint32_t colour[16];
        for (int n = 0; n < 16; ++n) {
            uint8_t rgb[3];
            pc::colour_rgb(n, rgb);
            colour[n] = 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
        }
        for (int y = 0; y < screen_h; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
            const uint8_t* src = pc::vga[y];
            for (int x = 0; x < screen_w; ++x) row[x] = colour[src[x] & 15];
        }
        SDL_UnlockTexture(texture);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace

bool video_open() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the host handles them itself
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (!real_display()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    int scale = opening_scale();
    window = SDL_CreateWindow("Tarnwick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              screen_w * scale, screen_h * scale, SDL_WINDOW_RESIZABLE);
    if (window) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer)
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    screen_w, screen_h);
    if (!texture) {
        video_close();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer, screen_w, screen_h);
    choose_scaling();
    SDL_ShowCursor(SDL_DISABLE);  // hidden over the window only; never trapped
    dirty = true;
    last_present_us = -frame_us;
    return true;
}

void video_close() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool video_is_open() { return window != nullptr; }
SDL_Window* video_window() { return window; }

void video_mark_dirty() {
    dirty = true;
    if (renderer) choose_scaling();
}

void video_present_if_due(int64_t now_us) {
    if (pc::vga_take_touched()) dirty = true;
    if (!dirty || now_us - last_present_us < frame_us) return;
    present();
    dirty = false;
    last_present_us = now_us;
}

int64_t video_next_present_us() {
    if (pc::vga_take_touched()) dirty = true;
    if (!dirty) return INT64_MAX;
    return last_present_us + frame_us;
}

void video_toggle_full_screen() {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    video_mark_dirty();
}

}  // namespace sdl_host

// SPDX-License-Identifier: GPL-3.0-or-later
// A probe preloaded into the unchanged game binary by the benchmarks: it
// notes on the standard error stream, against the monotonic clock, when the
// window first shows anything and when it first shows a picture that is not
// all black (the opening's first frame), and counts the pictures sent to the
// display. The game itself knows nothing of it.
//   LD_PRELOAD=build/bench/libframe_probe.so build/game/tarnwick
// Lines written: "probe first_frame <ns>", "probe first_picture <ns>" and,
// at most every second, "probe frames <count> <ns>".
#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace {

int frames = 0;
bool picture_shown = false;
long long last_report_ns = 0;

long long now_ns() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

bool anything_drawn(SDL_Window* window) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (!s || s->format->BytesPerPixel != 4) return true;
    for (int y = 0; y < s->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & 0xFFFFFFu) != 0) return true;
    }
    return false;
}

void shown(SDL_Window* window) {
    long long t = now_ns();
    if (frames++ == 0) fprintf(stderr, "probe first_frame %lld\n", t);
    if (!picture_shown && anything_drawn(window)) {
        picture_shown = true;
        fprintf(stderr, "probe first_picture %lld\n", t);
    }
    if (t - last_report_ns >= 1000000000LL) {
        last_report_ns = t;
        fprintf(stderr, "probe frames %d %lld\n", frames, t);
    }
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto real = reinterpret_cast<int (*)(SDL_Window*)>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
    int r = real(window);
    shown(window);
    return r;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
    static auto real = reinterpret_cast<int (*)(SDL_Window*, const SDL_Rect*, int)>(
        dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    int r = real(window, rects, n);
    shown(window);
    return r;
}

}  // extern "C"

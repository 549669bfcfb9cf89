// SPDX-License-Identifier: GPL-3.0-or-later
// Measurements of the real SDL host from inside a program, against the
// system's monotonic clock. The host's own sources are linked in unchanged;
// the linker routes a few of its calls through this file (--wrap) so that
// their moments can be noted: the pictures sent to the display, the audio
// device's callback, and whether a mouse is said to be there.
//
//   host_bench timing [runs]     vx_delay(1000) and a tune of 18 steps
//   host_bench audio [runs]      from sound() to the tone's first sample
//                                leaving the host's audio buffer
//   host_bench keys mouse|none   the whole game; prints "key <us>" for each
//                                key that moved the hand on the front menu,
//                                from the key's arrival in the host to the
//                                picture that shows the hand on its new line
//
// The keys mode is the game itself and must lie in a game directory (it makes
// its own directory current, as the game does); the script that runs it
// copies it there and types the keys with xdotool.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"
#include "shell/shell.h"
#include "sound/noise.h"
#include "sound/timing.h"

namespace {

int64_t mono_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr double tick_us = 1e6 / pc::ticks_per_second;

// The first microsecond of tick n on the host's clock, as the emulated PC
// counts ticks.
int64_t tick_start_us(uint32_t n) {
    int64_t t = int64_t(double(n) * tick_us);
    while (uint32_t(double(t) * pc::ticks_per_second / 1e6) < n) ++t;
    return t;
}

// ---- The picture sent to the display ------------------------------------------

bool no_mouse = false;
bool watching_keys = false;
std::vector<int64_t> key_arrivals;  // keys not yet seen to move the hand (ns)
int shown_line = 0;                 // the front menu's line the hand is shown at

// The line of the front menu (1 to 4) whose hand place shows the most
// non-black pixels; 0 when none does. The hand stands at (310, 125 + 50 k).
int hand_line() {
    int best = 0, best_count = 0;
    for (int line = 1; line <= 4; ++line) {
        int count = 0;
        for (int y = 125 + 50 * (line - 1); y < 175 + 50 * (line - 1); ++y)
            for (int x = 310; x < 360; ++x) count += pc::vga[y][x] != 0;
        if (count > best_count) {
            best_count = count;
            best = line;
        }
    }
    return best;
}

int SDLCALL on_event(void*, SDL_Event* e) {
    if (e->type == SDL_KEYDOWN && !e->key.repeat) key_arrivals.push_back(mono_ns());
    return 1;
}

void picture_shown() {
    if (!watching_keys) {
        watching_keys = true;
        SDL_AddEventWatch(on_event, nullptr);
    }
    const int64_t now = mono_ns();
    const int line = hand_line();
    if (line != 0 && line != shown_line) {
        if (shown_line != 0 && !key_arrivals.empty()) {
            std::fprintf(stderr, "key %lld\n", (long long)(now - key_arrivals.front()) / 1000);
            key_arrivals.erase(key_arrivals.begin());
        }
        shown_line = line;
    }
}

// ---- The audio device ------------------------------------------------------------

SDL_AudioCallback host_fill = nullptr;
std::atomic<int64_t> tone_asked_ns{0};   // when sound() was called; 0: nothing waited for
std::atomic<int64_t> tone_left_ns{0};    // when the buffer holding its first sample was handed on
int audio_frames = 0, audio_rate = 0;

void SDLCALL timed_fill(void* user, Uint8* stream, int len) {
    host_fill(user, stream, len);
    const int64_t asked = tone_asked_ns.load();
    if (asked == 0 || tone_left_ns.load() != 0) return;
    const float* s = reinterpret_cast<const float*>(stream);
    for (int i = 0; i < len / int(sizeof(float)); ++i)
        if (s[i] != 0.0f) {
            tone_left_ns.store(mono_ns());
            return;
        }
}

}  // namespace

extern "C" {

int __real_SDL_UpdateWindowSurface(SDL_Window* window);
int __real_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n);
SDL_AudioDeviceID __real_SDL_OpenAudioDevice(const char* device, int capture, const SDL_AudioSpec* want,
                                             SDL_AudioSpec* have, int changes);

int __wrap_SDL_UpdateWindowSurface(SDL_Window* window) {
    int r = __real_SDL_UpdateWindowSurface(window);
    picture_shown();
    return r;
}

int __wrap_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
    int r = __real_SDL_UpdateWindowSurfaceRects(window, rects, n);
    picture_shown();
    return r;
}

SDL_AudioDeviceID __wrap_SDL_OpenAudioDevice(const char* device, int capture, const SDL_AudioSpec* want,
                                             SDL_AudioSpec* have, int changes) {
    SDL_AudioSpec timed = *want;
    host_fill = want->callback;
    timed.callback = timed_fill;
    SDL_AudioDeviceID id = __real_SDL_OpenAudioDevice(device, capture, &timed, have, changes);
    if (id) {
        audio_frames = have->samples;
        audio_rate = have->freq;
    }
    return id;
}

// pc::set_mouse_installed(bool), by its linker name.
void __real__ZN2pc19set_mouse_installedEb(bool installed);
void __wrap__ZN2pc19set_mouse_installedEb(bool installed) {
    __real__ZN2pc19set_mouse_installedEb(installed && !no_mouse);
}

}  // extern "C"

namespace {

struct summary {
    double min = 1e300, max = -1e300, sum = 0;
    int n = 0;
    void add(double v) {
        min = std::min(min, v);
        max = std::max(max, v);
        sum += v;
        ++n;
    }
    double mean() const { return n ? sum / n : 0; }
};

// Sleeps a random part of a tick, so that the runs start at every phase.
void random_phase(std::mt19937& rng) {
    std::uniform_int_distribution<int> us(0, int(tick_us));
    std::this_thread::sleep_for(std::chrono::microseconds(us(rng)));
}

int timing(int runs) {
    host::open_display();  // the host as the game has it: waits wake for window events
    std::mt19937 rng(12345);
    const char* tune_file = "host_bench_tune.no1";
    {
        std::ofstream out(tune_file);
        for (int i = 0; i < 18; ++i) out << (i % 2 ? 880 : 440) << "\n";
    }
    noise tune(tune_file);
    std::remove(tune_file);

    // For each run: the duration against the monotonic clock, and its
    // difference from the moment the tick rule gives for the tick the call
    // started in (vx_delay(1000): 18.2 ticks on, so the start of the 19th
    // tick after; the tune: 18 steps, each to the next tick, so the start of
    // the 18th tick after).
    struct kind {
        const char* name;
        int ticks_after;
        summary duration_ms, error_ms;
        int outside = 0;
    } kinds[2] = {{"vx_delay(1000)", 19, {}, {}}, {"tune of 18 steps", 18, {}, {}}};
    for (int run = 0; run < runs; ++run)
        for (kind& k : kinds) {
            random_phase(rng);
            const int64_t host_start = host::now_us();
            const int64_t a = mono_ns();
            if (k.ticks_after == 19)
                vx_delay(1000);
            else
                tune.play();
            const int64_t b = mono_ns();
            // The wait's first read of the clock comes a poll (about a
            // millisecond) after the call: when a tick begins in between,
            // that later tick is the start the rule counts from.
            const double took_ms = (b - a) / 1e6;
            double error_ms = 1e300;
            for (int64_t read_us : {host_start, host_start + 2000}) {
                const uint32_t start_tick = uint32_t(double(read_us) * pc::ticks_per_second / 1e6);
                const double e = took_ms - (tick_start_us(start_tick + k.ticks_after) - host_start) / 1000.0;
                if (std::fabs(e) < std::fabs(error_ms)) error_ms = e;
            }
            k.duration_ms.add(took_ms);
            k.error_ms.add(error_ms);
            // The rule's range, over all phases of the start, widened by a tick.
            const double lo_ms = (k.ticks_after - 2) * tick_us / 1000, hi_ms = (k.ticks_after + 1) * tick_us / 1000;
            if (took_ms < lo_ms || took_ms > hi_ms) ++k.outside;
        }
    for (kind& k : kinds) {
        // The tick rule's range over all phases of the start.
        const int hi = k.ticks_after, lo = k.ticks_after - 1;
        std::printf("%-44s %6.1f to %6.1f ms over %d runs (rule: %.1f to %.1f ms); "
                    "off the rule's moment by %+.2f to %+.2f ms   goal: every run within one tick (%.1f ms)  %s\n",
                    k.name, k.duration_ms.min, k.duration_ms.max, k.duration_ms.n, lo * tick_us / 1000,
                    hi * tick_us / 1000, k.error_ms.min, k.error_ms.max, tick_us / 1000,
                    k.outside == 0 ? "MET" : "MISSED");
    }
    host::close_display();
    return 0;
}

int audio(int runs) {
    host::open_display();
    vx_delay(100);  // the host opens its sound device at the first wait
    if (audio_rate == 0) {
        std::printf("%-44s no sound device could be opened\n", "audio latency");
        return 1;
    }
    std::mt19937 rng(54321);
    summary latency_ms;
    int missing = 0;
    for (int run = 0; run < runs; ++run) {
        pc::nosound();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));  // fully silent again
        random_phase(rng);
        tone_left_ns.store(0);
        const int64_t asked = mono_ns();
        tone_asked_ns.store(asked);
        pc::sound(440 + 10 * (run % 20));
        const int64_t give_up = asked + 500000000;
        while (tone_left_ns.load() == 0 && mono_ns() < give_up)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const int64_t left = tone_left_ns.load();
        tone_asked_ns.store(0);
        if (left == 0)
            ++missing;
        else
            latency_ms.add((left - asked) / 1e6);
    }
    pc::nosound();
    const char* driver = SDL_GetCurrentAudioDriver();
    std::printf("%-44s %6.2f ms mean, %.2f ms at most over %d runs   goal <= 12 ms  %s\n", "audio latency",
                latency_ms.mean(), latency_ms.max, latency_ms.n,
                missing == 0 && latency_ms.max <= 12 ? "MET" : "MISSED");
    std::printf("  (SDL audio driver %s, %d frames a buffer at %d Hz = %.1f ms%s)\n", driver ? driver : "?",
                audio_frames, audio_rate, 1000.0 * audio_frames / audio_rate,
                missing ? ", some tones never came" : "");
    host::close_display();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    if (mode == "timing") return timing(runs);
    if (mode == "audio") return audio(runs);
    if (mode == "keys") {
        no_mouse = argc > 2 && std::string(argv[2]) == "none";
        char* game_argv[] = {argv[0], nullptr};
        return tarnwick_main(1, game_argv);
    }
    std::fprintf(stderr, "usage: host_bench timing|audio [runs] | keys mouse|none\n");
    return 2;
}

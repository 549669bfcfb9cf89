// SPDX-License-Identifier: GPL-3.0-or-later
// What it costs to take the bottom picture off a stack of overlapping
// pictures: the repair from the stack's record, and beside it a brute-force
// repaint of the same frame from every picture still shown.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "base/settings.h"
#include "graphics/bitmap.h"
#include "graphics/picture.h"
#include "graphics/screen.h"
#include "tests/support/scripted_host.h"
#include "platform/pc.h"

namespace {

// Sprites shaped like the game's: a round body in bands of colour on a
// transparent ground, of a different size each.
std::vector<std::unique_ptr<bitmap>> some_bitmaps() {
    std::vector<std::unique_ptr<bitmap>> v;
    for (int i = 0; i < 8; ++i) {
        auto b = std::make_unique<bitmap>("/nonexistent-tarnwick-dir/none", 50, 50);
        const int r = 17 + i;
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < 50; ++y) {
                const int dx = x - 25, dy = y - 25;
                const int c = dx * dx + dy * dy <= r * r ? 1 + (y / 6 + i) % 15 : 0;
                b->colour[x][y] = int8_t(c);
                b->used[x][y] = c != 0;
            }
        v.push_back(std::move(b));
    }
    return v;
}

// Picture i of a heap of them, all overlapping the first.
int place_x(int i) { return 200 + (i * 7) % 40; }
int place_y(int i) { return 200 + (i * 11) % 40; }

struct heap {
    std::vector<std::unique_ptr<bitmap>> bitmaps = some_bitmaps();
    int shown = 0;
    explicit heap(int n) {
        headless::reset();
        pc::vga_reset();
        sound_level = 0;
        for (int i = 0; i < n; ++i) add();
    }
    ~heap() {
        while (picture::num_pict > 0) delete picture::pict_stack[picture::num_pict - 1].pict_ptr;
    }
    void add() {
        new picture(bitmaps[shown % bitmaps.size()].get(), place_x(shown), place_y(shown));
        ++shown;
    }
};

// The removal as the game does it, on a stack of state.range(0) pictures.
// Only the removal is timed; a new picture then goes on top, so the stack
// keeps its height.
void bm_remove_bottom(benchmark::State& state) {
    heap h(int(state.range(0)));
    for (auto _ : state) {
        picture* bottom = picture::pict_stack[0].pict_ptr;
        const auto start = std::chrono::steady_clock::now();
        delete bottom;
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        h.add();
    }
}

// The same frame repainted without the record of what is pending: cleared,
// then every picture above the removed one drawn again over it, oldest
// first, clipped to the frame.
void brute_force_repaint(int removed) {
    const auto& me = picture::pict_stack[removed];
    const int L = me.left, T = me.top;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) plot_pixel(L + x, T + y, 0);
    for (int n = 0; n < picture::num_pict; ++n) {
        if (n == removed) continue;
        const auto& e = picture::pict_stack[n];
        const bitmap& b = *e.pict_ptr->bitmap_ptr;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) {
                const int sx = e.left + x, sy = e.top + y;
                if (b.used[x][y] && sx >= L && sx < L + 50 && sy >= T && sy < T + 50)
                    plot_pixel(sx, sy, b.colour[x][y]);
            }
    }
}

void bm_brute_force_bottom(benchmark::State& state) {
    heap h(int(state.range(0)));
    for (auto _ : state) brute_force_repaint(0);
}

}  // namespace

BENCHMARK(bm_remove_bottom)->Arg(1)->Arg(10)->Arg(199)->UseManualTime();
BENCHMARK(bm_brute_force_bottom)->Arg(1)->Arg(10)->Arg(199);

BENCHMARK_MAIN();

// SPDX-License-Identifier: GPL-3.0-or-later
// The picture stack: every sprite on the screen, oldest first. Nothing of the
// screen is saved; a removed picture's pixels are rebuilt from the bitmaps of
// the pictures still shown, or become the background colour 0.
#include "graphics/picture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/exit_codes.h"
#include "base/settings.h"
#include "graphics/bitmap.h"
#include "graphics/screen.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "sound/noise.h"

picture::pict_stack_element picture::pict_stack[picture::stack_size];
int16_t picture::num_pict = 0;
int8_t to_plot[sprite_size][sprite_size];

namespace {

constexpr int frame = sprite_size;  // every picture's frame is a sprite's square

// The columns or rows a bitmap draws and inspects, never beyond its arrays.
int extent(int16_t n) { return std::clamp<int>(n, 0, frame); }

[[noreturn]] void too_many_pictures() {
    host::fatal_path_begun(exit_too_many_pictures);  // a signal at its key wait ends so too
    close_screen();
    std::fputs("Program error - too many pitures displayed.\n", stderr);
    std::fputs("Press any key to exit.\n", stderr);
    std::fflush(stderr);
    pc::getch();
    std::exit(exit_too_many_pictures);
}

noise* tune_for_sound_level(const bitmap& b) {
    switch (sound_level) {
        case 1: return b.noise1;
        case 2: return b.noise2 ? b.noise2 : b.noise1;
        default: return nullptr;
    }
}

// Whether entry e shares at least an edge with the frame [L, R] x [T, B].
bool meets(const picture::pict_stack_element& e, int L, int R, int T, int B) {
    return e.left <= R && e.top <= B && e.right >= L && e.bottom >= T;
}

// Visits the opaque pixels of entry e that lie in the removed frame at (L, T)
// and are still to be repainted: f(x, y, ox, oy) with (x, y) in e's bitmap and
// (ox, oy) in the frame. Only the part of e's bitmap inside the frame is
// walked; the pixels outside could never pass the test.
template <class F>
void pending_pixels_of(const picture::pict_stack_element& e, int L, int T, F f) {
    const bitmap* b = e.pict_ptr->bitmap_ptr;
    if (!b) return;
    const int dx = e.left - L, dy = e.top - T;  // ox = dx + x, oy = dy + y
    const int x0 = std::max(0, -dx), x1 = std::min<int>(extent(b->width), frame - dx);
    const int y0 = std::max(0, -dy), y1 = std::min<int>(extent(b->height), frame - dy);
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (to_plot[dx + x][dy + y] == 1 && b->used[x][y] == 1) f(x, y, dx + x, dy + y);
}

}  // namespace

picture::picture(bitmap* b_ptr, int x, int y, relation, picture*) {
    bitmap_ptr = b_ptr;
    pict_stack[num_pict] = {this, int16_t(x), int16_t(x + frame), int16_t(y), int16_t(y + frame)};
    ++num_pict;
    if (num_pict > max_shown) too_many_pictures();
    if (!bitmap_ptr) return;

    const bitmap& b = *bitmap_ptr;
    for (int i = 0; i < extent(b.height); ++i)
        for (int j = 0; j < extent(b.width); ++j)
            if (b.used[j][i] == 1) plot_pixel(x + j, y + i, b.colour[j][i]);

    if (noise* tune = tune_for_sound_level(b)) tune->play();
}

picture::~picture() {
    int s = 0;
    while (s < num_pict && pict_stack[s].pict_ptr != this) ++s;
    if (s == num_pict) return;  // never shown: nothing to take away

    const pict_stack_element& me = pict_stack[s];
    const int L = me.left, R = me.right, T = me.top, B = me.bottom;

    // The removed picture's opaque pixels are the ones to repaint; where it
    // was transparent the screen already shows what lies beneath. Once none
    // is pending, no further picture can change anything.
    if (bitmap_ptr)
        std::memcpy(to_plot, bitmap_ptr->used, sizeof to_plot);
    else
        std::memset(to_plot, 0, sizeof to_plot);
    int pending = 0;
    for (const auto& column : to_plot)
        for (int8_t v : column) pending += v;

    // What newer pictures cover stays as it is.
    for (int n = num_pict - 1; n > s && pending > 0; --n)
        if (meets(pict_stack[n], L, R, T, B))
            pending_pixels_of(pict_stack[n], L, T, [&](int, int, int ox, int oy) {
                to_plot[ox][oy] = 0;
                --pending;
            });

    // The rest takes the colour of the nearest older picture opaque there.
    for (int p = s - 1; p >= 0 && pending > 0; --p) {
        const pict_stack_element& e = pict_stack[p];
        if (!meets(e, L, R, T, B)) continue;
        const bitmap* b = e.pict_ptr->bitmap_ptr;
        pending_pixels_of(e, L, T, [&](int x, int y, int ox, int oy) {
            plot_pixel(e.left + x, e.top + y, b->colour[x][y]);
            to_plot[ox][oy] = 0;
            --pending;
        });
    }

    // Whatever no picture covers is background.
    if (pending > 0)
        for (int x = 0; x < frame; ++x)
            for (int y = 0; y < frame; ++y)
                if (to_plot[x][y] == 1) plot_pixel(L + x, T + y, 0);

    std::copy(pict_stack + s + 1, pict_stack + num_pict, pict_stack + s);
    --num_pict;
}

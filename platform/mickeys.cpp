// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mickeys.h"

#include "platform/pc.h"

namespace mickeys {

namespace {

int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

void forget(tracker& t) { t.have_position = false; }

void pointer_at(tracker& t, int sx, int sy) {
    int x = clamp(sx, 0, pc::vga_columns - 1), y = clamp(sy, 0, pc::vga_shown_rows - 1);
    if (t.have_position) pc::mouse_motion((x - t.last_x) * per_pixel_across, (y - t.last_y) * per_pixel_down);
    t.last_x = x;
    t.last_y = y;
    t.have_position = true;
}

}  // namespace mickeys

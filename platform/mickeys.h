// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer's motion as the old mouse driver counted it, for every host
// with a real pointer: positions in the screen's own 640 x 480 pixels (the
// window or the page may show it larger or smaller), one mickey for each
// pixel across and two for each pixel down or up, the driver's default ratios.
// Places over the borders round the screen count as its edge.
#pragma once

namespace mickeys {

constexpr int per_pixel_across = 1, per_pixel_down = 2;

struct tracker {
    bool have_position = false;  // a position to measure the next motion from
    int last_x = 0, last_y = 0;
};

// The pointer is somewhere new to measure from: it entered or left the
// screen, or a touch began.
void forget(tracker& t);

// The pointer is at (x, y) in screen pixels: the motion since the last
// position goes to the emulated mouse driver.
void pointer_at(tracker& t, int x, int y);

}  // namespace mickeys

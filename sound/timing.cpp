// SPDX-License-Identifier: GPL-3.0-or-later
// Waits on the 18.2 Hz clock, scaled random numbers and their seeding.
#include "sound/timing.h"

#include <cstdint>
#include <cstdlib>

#include "platform/pc.h"

void vx_delay(long millisec) {
    // The start is turned into milliseconds, the wait added, and the sum
    // turned back into ticks. The clock only counts whole ticks, so the wait
    // ends at the first tick whose count reaches end_tick.
    double start_tick = double(pc::clock());
    double end_tick = (double(int32_t(millisec)) + start_tick * 1000 / pc::ticks_per_second) * pc::ticks_per_second / 1000;
    while (double(pc::clock()) < end_tick) {
    }
}

float vxrand(float upto) {
    int16_t r = int16_t(std::abs(pc::rand()));
    float f = float(r);
    // Dividing by 32767 rather than 32768 lets both ends of the range occur.
    f = float(f / 32767.0 * upto);
    return f;
}

void randomize() { pc::srand(unsigned(pc::time() & 0xFFFFu)); }

// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting on the 18.2 Hz clock, scaled random numbers and their seeding.
#pragma once

void vx_delay(long millisec);
float vxrand(float upto);  // 0 to upto, both ends included
void randomize();          // seeds the generator from the time of day

// SPDX-License-Identifier: GPL-3.0-or-later
// The two program-wide settings of the front menu.
#include "base/settings.h"

int16_t sound_level = 0;
int16_t rewrite_front_screen = 0;

// SPDX-License-Identifier: GPL-3.0-or-later
// The two program-wide settings of the front menu.
#pragma once

#include <cstdint>

extern int16_t sound_level;           // 0, 1 or 2
extern int16_t rewrite_front_screen;  // 1: the menu draws its whole screen again

// SPDX-License-Identifier: GPL-3.0-or-later
// The game's palette. It stands on its own, apart from the screen, so that the
// programs that write sprite files can use it without the graphics library.
#include "graphics/colours.h"

const unsigned char game_palette[16][3] = {
    {0, 0, 0},   {37, 0, 15},  {0, 30, 0},  {25, 35, 10}, {0, 0, 30},  {30, 5, 25},
    {15, 15, 30}, {20, 20, 20}, {35, 35, 35}, {60, 0, 0},  {20, 50, 5}, {63, 63, 0},
    {0, 0, 60},  {63, 0, 63},  {0, 56, 60}, {63, 63, 63}};

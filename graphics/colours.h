// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the game's 16 palette colours. Colour 0 is the background
// everywhere, and in a sprite it means transparent.
#pragma once

enum w_colours {
    w_black = 0,
    w_deep_red_purple = 1,
    w_mid_green = 2,
    w_kharki = 3,
    w_deep_blue = 4,
    w_dark_lilac = 5,
    w_blue_grey = 6,
    w_dark_grey = 7,
    w_light_grey = 8,
    w_red = 9,
    w_light_green = 10,
    w_yellow = 11,
    w_blue = 12,
    w_magenta = 13,
    w_light_blue = 14,
    w_white = 15,
};

// The red, green and blue levels (0 to 63) the game's palette gives each colour.
extern const unsigned char game_palette[16][3];

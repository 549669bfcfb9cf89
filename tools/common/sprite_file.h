// SPDX-License-Identifier: GPL-3.0-or-later
// Writing sprite files: 4-bit Windows bitmaps of 50 x 50 whose colour table is
// the game's palette, in exactly the 1518-byte layout the game reads.
#pragma once

#include <string>

#include "graphics/bitmap.h"

struct sprite_pixels {
    unsigned char colour[sprite_size][sprite_size];  // [x][y], colour numbers 0 to 15 (0 transparent)
};

bool write_sprite_bmp(const std::string& path, const sprite_pixels& pixels);
// Reads any file the game would read as a sprite; false when it cannot be opened.
bool read_sprite_bmp(const std::string& path, sprite_pixels& pixels);

// SPDX-License-Identifier: GPL-3.0-or-later
// A 50 x 50 sprite in the game's 16 colours with its transparency mask and up
// to two tunes, loaded from <name>.bmp, <name>.no1 and <name>.no2.
#pragma once

#include <cstdint>

class noise;

// Every sprite is sprite_size pixels square. Its file is a 4-bit Windows
// bitmap: sprite_header_bytes of headers and colour table, then the rows,
// the bottom one first, two pixels a byte, each padded to a multiple of four.
constexpr int sprite_size = 50;
constexpr int sprite_header_bytes = 118;
constexpr int sprite_row_bytes = 28;
constexpr int sprite_file_bytes = sprite_header_bytes + sprite_size * sprite_row_bytes;  // 1518

class bitmap {
public:
    int16_t width;
    int16_t height;
    int8_t used[sprite_size][sprite_size];    // [x][y]: 1 opaque, 0 transparent
    int8_t colour[sprite_size][sprite_size];  // [x][y]: colour number, 0 where transparent
    noise* noise1;          // tune for sound level 1, may be null
    noise* noise2;          // tune for sound level 2, may be null

    bitmap(const char* file_name, int wdth, int hght);
    ~bitmap();  // leaves the noises alone: the asset set owns them
};

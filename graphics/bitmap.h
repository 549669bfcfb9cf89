// A 50 x 50 sprite in the game's 16 colours with its transparency mask and up
// to two tunes, loaded from <name>.bmp, <name>.no1 and <name>.no2.
#pragma once

#include <cstdint>

class noise;

class bitmap {
public:
    int16_t width;
    int16_t height;
    int8_t used[50][50];    // [x][y]: 1 opaque, 0 transparent
    int8_t colour[50][50];  // [x][y]: colour number, 0 where transparent
    noise* noise1;          // tune for sound level 1, may be null
    noise* noise2;          // tune for sound level 2, may be null

    bitmap(const char* file_name, int wdth, int hght);
    ~bitmap();  // leaves the noises alone: the asset set owns them
};

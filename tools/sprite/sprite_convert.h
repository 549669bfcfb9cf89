// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite tool's logic: pictures in and out of PNG (through libpng), their
// colours matched to the game's palette, and contact sheets of many sprites.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/sprite_file.h"

struct rgba_image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top first, four bytes a pixel
};

// PNG files of any colour type and depth come in as 8-bit RGBA.
bool decode_png(const std::string& data, rgba_image& image, std::string& error);
bool encode_png(const rgba_image& image, std::string& data, std::string& error);

// A palette colour in 8-bit levels, as the game's display shows it.
void palette_rgb(int colour, uint8_t rgb[3]);

// The palette colour nearest to an RGB colour (straight-line distance in
// 8-bit red, green and blue); distance is how far it lies.
int nearest_palette_colour(uint8_t r, uint8_t g, uint8_t b, double* distance = nullptr);

// Colours further than this from every palette colour are warned about.
constexpr double far_colour_distance = 48;

// A pixel at most this opaque (0 to 255) is transparent in the sprite.
constexpr int transparent_alpha = 127;

// Turns a picture of at most 50 x 50 into sprite pixels, placed at the top
// left; the rest of the 50 x 50 stays transparent. Black and transparent
// pixels become colour 0. Notes say what an author should know (far colours,
// near-black pixels that became transparent, a smaller picture's placing).
// False, with error set, for a picture larger than 50 x 50.
bool image_to_sprite(const rgba_image& image, sprite_pixels& pixels, std::vector<std::string>& notes,
                     std::string& error);

// The sprite as a 50 x 50 picture: colour 0 fully transparent, the others in
// the palette's colours.
rgba_image sprite_to_image(const sprite_pixels& pixels);

struct named_sprite {
    std::string name;
    sprite_pixels pixels;
};

// Every sprite magnified scale times, in rows of up to eight, on the game's
// black background with a grey frame round each; with labels, its name (less
// ".bmp") under it in the game's small font.
rgba_image contact_sheet(const std::vector<named_sprite>& sprites, int scale, bool labels = true);

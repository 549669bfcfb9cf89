// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite files: 4-bit Windows bitmaps of 50 x 50. The game skips the first 118
// bytes (file header, information header, 16-entry colour table) and reads 50
// rows of 28 bytes, the bottom row first, two pixels a byte, the left one in
// the high nibble. We write the headers truthfully so that any image viewer
// shows the sprite in the game's own colours.
#include "tools/common/sprite_file.h"

#include <cstdint>
#include <cstdio>

#include "graphics/bitmap.h"
#include "graphics/colours.h"

namespace {

const int side = sprite_size;
const int header_bytes = sprite_header_bytes;  // 14 file header + 40 information header + 64 colour table
const int row_bytes = sprite_row_bytes;        // 25 bytes of pixels, padded to a multiple of four
const int file_bytes = sprite_file_bytes;

void put16(unsigned char* p, uint16_t v) {
    p[0] = uint8_t(v & 0xff);
    p[1] = uint8_t(v >> 8);
}

void put32(unsigned char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t((v >> (8 * i)) & 0xff);
}

// The display's 6-bit levels widened to 8 bits so that 63 becomes 255.
unsigned char widen(unsigned char level) { return uint8_t((level << 2) | (level >> 4)); }

}  // namespace

bool write_sprite_bmp(const std::string& path, const sprite_pixels& pixels) {
    unsigned char file[file_bytes] = {};
    // File header.
    file[0] = 'B';
    file[1] = 'M';
    put32(file + 2, file_bytes);
    put32(file + 10, header_bytes);  // where the pixels begin
    // Information header.
    unsigned char* info = file + 14;
    put32(info + 0, 40);
    put32(info + 4, side);
    put32(info + 8, side);  // positive: the bottom row comes first
    put16(info + 12, 1);    // planes
    put16(info + 14, 4);    // bits per pixel
    put32(info + 16, 0);    // no compression
    put32(info + 20, side * row_bytes);
    put32(info + 24, 2835);  // 72 dots an inch, for viewers that care
    put32(info + 28, 2835);
    put32(info + 32, 16);  // colours in the table
    put32(info + 36, 16);
    // Colour table: blue, green, red, zero.
    unsigned char* table = file + 54;
    for (int c = 0; c < 16; ++c) {
        table[4 * c + 0] = widen(game_palette[c][2]);
        table[4 * c + 1] = widen(game_palette[c][1]);
        table[4 * c + 2] = widen(game_palette[c][0]);
        table[4 * c + 3] = 0;
    }
    // Pixel rows, bottom up; the padding stays zero.
    for (int y = 0; y < side; ++y) {
        unsigned char* row = file + header_bytes + (side - 1 - y) * row_bytes;
        for (int x = 0; x < side; x += 2) {
            const unsigned hi = pixels.colour[x][y] & 15u;
            const unsigned lo = pixels.colour[x + 1][y] & 15u;
            row[x / 2] = uint8_t((hi << 4) | lo);
        }
    }
    // Written to a side file and renamed, so that a failed write never leaves
    // half a sprite where a whole one stood.
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(file, 1, file_bytes, f) == size_t(file_bytes);
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool read_sprite_bmp(const std::string& path, sprite_pixels& pixels) {
    // Pixels that a short file does not reach stay transparent, as in the game.
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) pixels.colour[x][y] = 0;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char file[file_bytes];
    const size_t got = std::fread(file, 1, file_bytes, f);
    std::fclose(f);
    for (int r = 0; r < side; ++r) {  // r counts stored rows, bottom first
        const int y = side - 1 - r;
        for (int x = 0; x < side; x += 2) {
            const size_t at = size_t(header_bytes + r * row_bytes + x / 2);
            if (at >= got) return true;
            pixels.colour[x][y] = uint8_t(file[at] >> 4);
            pixels.colour[x + 1][y] = uint8_t(file[at] & 15);
        }
    }
    return true;
}

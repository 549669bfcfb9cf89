// SPDX-License-Identifier: GPL-3.0-or-later
// Sprites: a 4-bit Windows bitmap of 50 x 50 pixels whose nibbles are colour
// numbers of the game's own palette, with the optional tunes beside it.
#include "graphics/bitmap.h"

#include <cstring>
#include <fstream>
#include <new>
#include <string>

#include "base/data_file.h"
#include "sound/noise.h"

namespace {

// Nothing in the file header, the information header and the 16-entry colour
// table is used: the palette is the game's own.
constexpr int header_bytes = sprite_header_bytes;
constexpr int row_bytes = sprite_row_bytes;
constexpr int file_bytes = sprite_file_bytes;

// A tune file is optional: the tune exists only when its file can be opened.
// The test stream stays open until the bitmap is built, as the noise reads
// the file for itself.
noise* optional_tune(const std::string& name, std::ifstream& test) {
    if (!is_data_file(name.c_str())) return nullptr;
    test.open(name);
    if (!test.is_open()) {
        check_open_failed();
        return nullptr;
    }
    return new (std::nothrow) noise(name.c_str());  // null if memory ran out
}

}  // namespace

bitmap::bitmap(const char* file_name, int wdth, int hght) {
    width = int16_t(wdth);
    height = int16_t(hght);

    // The names are built without a fixed buffer, so a long base name is
    // used whole rather than overrunning one.
    const std::string base = file_name ? file_name : "";
    std::ifstream test1, test2;
    noise1 = optional_tune(base + ".no1", test1);
    noise2 = optional_tune(base + ".no2", test2);

    // Exactly 1518 bytes are read; whatever a short or missing file does not
    // supply stays zero, which is a transparent pixel.
    unsigned char data[file_bytes] = {};
    std::ifstream picture_file;
    const std::string picture_name = base + ".bmp";
    if (is_data_file(picture_name.c_str())) {
        picture_file.open(picture_name, std::ios::binary);
        if (!picture_file.is_open()) check_open_failed();
    }
    picture_file.read(reinterpret_cast<char*>(data), file_bytes);

    // The file holds the bottom row first; each byte is two pixels, the
    // left one in the high nibble.
    for (int y = sprite_size - 1; y >= 0; --y) {
        const unsigned char* row = data + header_bytes + (sprite_size - 1 - y) * row_bytes;
        for (int x = 0; x < sprite_size; ++x) {
            const unsigned char byte = row[x / 2];
            const int c = (x % 2 == 0) ? byte >> 4 : byte & 0x0F;
            colour[x][y] = int8_t(c);
            used[x][y] = c != 0 ? 1 : 0;
        }
    }
}

// A bitmap's tunes are left alone: they last to the end of the run, and a
// caller holding the pointers may still play them.
bitmap::~bitmap() = default;

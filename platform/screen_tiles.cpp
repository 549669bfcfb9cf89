// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen_tiles.h"

#include <cstring>

namespace screen_tiles {

bool shown_screen::colours_differ(const uint32_t now[16]) const {
    return std::memcmp(now, colour, sizeof colour) != 0;
}

bool shown_screen::tile_changed(int tx, int ty) const {
    for (int y = ty * tile_h; y < (ty + 1) * tile_h; ++y)
        if (std::memcmp(&pc::vga[y][tx * tile_w], &vga[y][tx * tile_w], tile_w) != 0) return true;
    return false;
}

void shown_screen::note_shown(const uint32_t now[16]) {
    std::memcpy(vga, pc::vga, sizeof vga);
    std::memcpy(colour, now, sizeof colour);
}

}  // namespace screen_tiles

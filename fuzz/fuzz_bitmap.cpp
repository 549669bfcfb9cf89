// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite files, loaded as the asset set loads them.
#include "fuzz/fuzz_support.h"
#include "graphics/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_work_dir();
    fuzz_write_file("sprite.bmp", data, size);
    bitmap b("sprite", 50, 50);
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y)
            if (b.colour[x][y] < 0 || b.colour[x][y] > 15 || b.used[x][y] != (b.colour[x][y] != 0))
                __builtin_trap();
    return 0;
}

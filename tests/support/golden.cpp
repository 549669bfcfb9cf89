// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/golden.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "graphics/colours.h"
#include "platform/pc.h"

namespace {

constexpr int w = pc::vga_columns, h = pc::vga_shown_rows;

bool write_indexed(const std::string& path, const std::vector<uint8_t>& pixels) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color colours[16];
    for (int i = 0; i < 16; ++i) {
        colours[i].red = pc::widen_level(game_palette[i][0]);
        colours[i].green = pc::widen_level(game_palette[i][1]);
        colours[i].blue = pc::widen_level(game_palette[i][2]);
    }
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(&pixels[size_t(y) * w]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool read_indexed(const std::string& path, std::vector<uint8_t>& pixels) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    const bool ok = png_get_image_width(png, info) == png_uint_32(w) && png_get_image_height(png, info) == png_uint_32(h) &&
                    png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
    if (ok) {
        pixels.assign(size_t(w) * h, 0);
        for (int y = 0; y < h; ++y) png_read_row(png, &pixels[size_t(y) * w], nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

}  // namespace

::testing::AssertionResult screen_matches_golden(const std::string& name, const std::string& dir) {
    std::vector<uint8_t> screen(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) screen[size_t(y) * w + x] = pc::vga[y][x] & 15;
    const std::string golden =
        (dir.empty() ? std::string(TARNWICK_SOURCE_DIR) + "/tests/golden" : dir) + "/" + name + ".png";
    const std::string actual = std::string(TARNWICK_BINARY_DIR) + "/tests/" + name + ".actual.png";
    // Updating never touches the source tree: the new picture goes into the
    // build tree, to be looked at and then copied over the golden by hand.
    const char* update = std::getenv("TARNWICK_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        if (!write_indexed(actual, screen)) return ::testing::AssertionFailure() << "cannot write " << actual;
        std::printf("note: wrote %s; look at it, then: cp %s %s\n", actual.c_str(), actual.c_str(), golden.c_str());
        return ::testing::AssertionSuccess();
    }
    std::vector<uint8_t> expected;
    if (!read_indexed(golden, expected)) {
        write_indexed(actual, screen);
        return ::testing::AssertionFailure() << "no readable golden screen " << golden << "; the screen is in "
                                             << actual << " (TARNWICK_UPDATE_GOLDEN=1 writes it there)";
    }
    long differing = 0, first = -1;
    for (size_t i = 0; i < screen.size(); ++i)
        if (screen[i] != expected[i]) {
            if (first < 0) first = long(i);
            ++differing;
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    write_indexed(actual, screen);
    return ::testing::AssertionFailure()
           << differing << " pixels differ from " << golden << "; the first at (" << first % w << ", " << first / w
           << "): colour " << int(screen[size_t(first)]) << " instead of " << int(expected[size_t(first)])
           << "; the screen is in " << actual;
}

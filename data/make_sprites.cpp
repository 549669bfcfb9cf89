// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the game's sprites, drawn as text pixel art (one character a pixel,
// one character a palette colour, '.' transparent; see sprites/README.md),
// into the sprite files the game loads. It can also draw a magnified contact
// sheet of all of them and the desktop icon, both as PNG.
//
//   make_sprites <art dir> <out dir> <name>... [--sheet <png>] [--icon <sprite> <png> <size>]...
//
// Any fault in a drawing stops the build with the file, line and column.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/colours.h"
#include "tools/common/sprite_file.h"

namespace {

// One character per palette colour, in palette order.
const char colour_keys[17] = ".pgknvsderlybmcw";

int colour_of_key(char ch) {
    const char* hit = std::strchr(colour_keys, ch);
    return (ch != '\0' && hit) ? int(hit - colour_keys) : -1;
}

bool read_art(const std::string& path, sprite_pixels& pixels) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return false;
    }
    std::string line;
    int y = 0, file_line = 0;
    while (std::getline(in, line)) {
        ++file_line;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (y == 50) {
            if (line.empty()) continue;
            std::fprintf(stderr, "%s:%d: more than 50 rows\n", path.c_str(), file_line);
            return false;
        }
        if (line.size() != 50) {
            std::fprintf(stderr, "%s:%d: a row must be 50 characters, this one is %zu\n",
                         path.c_str(), file_line, line.size());
            return false;
        }
        for (int x = 0; x < 50; ++x) {
            const int c = colour_of_key(line[size_t(x)]);
            if (c < 0) {
                std::fprintf(stderr, "%s:%d:%d: '%c' is not a colour (use one of \"%s\")\n",
                             path.c_str(), file_line, x + 1, line[size_t(x)], colour_keys);
                return false;
            }
            pixels.colour[x][y] = (unsigned char)c;
        }
        ++y;
    }
    if (y != 50) {
        std::fprintf(stderr, "%s: %d rows, a sprite has 50\n", path.c_str(), y);
        return false;
    }
    return true;
}

unsigned char widen(unsigned char level) { return (unsigned char)((level << 2) | (level >> 4)); }

// An RGBA image; colour 0 of a sprite stays transparent.
struct image {
    int width, height;
    std::vector<unsigned char> rgba;
    image(int w, int h, bool opaque_black) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {
        if (opaque_black)
            for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    }
    void put(int x, int y, int colour) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        unsigned char* p = &rgba[(size_t(y) * width + x) * 4];
        p[0] = widen(game_palette[colour][0]);
        p[1] = widen(game_palette[colour][1]);
        p[2] = widen(game_palette[colour][2]);
        p[3] = 255;
    }
    // The square of the sprite's columns and rows from first, size across,
    // at its own size, its top left corner at (at, at).
    void draw_part(const sprite_pixels& s, int first, int size, int at) {
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y)
                if (s.colour[first + x][first + y] != 0) put(at + x, at + y, s.colour[first + x][first + y]);
    }
    // The square of the sprite's columns and rows from first, size across,
    // shrunk to fill the image: each pixel of the image is the average of
    // the part of the square it covers, transparency included.
    void shrink(const sprite_pixels& s, int first, int size) {
        const double step = double(size) / width;
        for (int oy = 0; oy < height; ++oy)
            for (int ox = 0; ox < width; ++ox) {
                double sum[3] = {0, 0, 0}, cover = 0;
                for (int y = 0; y < size; ++y) {
                    const double wy = overlap(oy * step, (oy + 1) * step, y);
                    for (int x = 0; x < size && wy > 0; ++x) {
                        const double w = wy * overlap(ox * step, (ox + 1) * step, x);
                        const int colour = s.colour[first + x][first + y];
                        if (w <= 0 || colour == 0) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += w * widen(game_palette[colour][c]);
                        cover += w;
                    }
                }
                unsigned char* p = &rgba[(size_t(oy) * width + ox) * 4];
                if (cover <= 0) continue;
                for (int c = 0; c < 3; ++c) p[c] = (unsigned char)(sum[c] / cover + 0.5);
                p[3] = (unsigned char)(255 * cover / (step * step) + 0.5);
            }
    }
    // How much of the source pixel n lies between a and b.
    static double overlap(double a, double b, int n) {
        const double lo = a > n ? a : n, hi = b < n + 1 ? b : n + 1;
        return hi > lo ? hi - lo : 0;
    }
    void draw(const sprite_pixels& s, int left, int top, int magnify) {
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < 50; ++y)
                if (s.colour[x][y] != 0)
                    for (int a = 0; a < magnify; ++a)
                        for (int b = 0; b < magnify; ++b)
                            put(left + x * magnify + a, top + y * magnify + b, s.colour[x][y]);
    }
};

bool write_png(const std::string& path, const image& img) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::fprintf(stderr, "%s: writing the image failed\n", path.c_str());
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&img.rgba[size_t(y) * img.width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: make_sprites <art dir> <out dir> <name>... [--sheet <png>] "
                     "[--icon <sprite> <png> <size>]\n");
        return 2;
    }
    const std::string art_dir = argv[1], out_dir = argv[2];
    std::vector<std::string> names;
    struct icon_request {
        std::string sprite, path;
        int size;
    };
    std::string sheet_path;
    std::vector<icon_request> icons;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--sheet" && i + 1 < argc) {
            sheet_path = argv[++i];
        } else if (a == "--icon" && i + 3 < argc) {
            icons.push_back({argv[i + 1], argv[i + 2], std::atoi(argv[i + 3])});
            i += 3;
        } else {
            names.push_back(a);
        }
    }
    std::vector<sprite_pixels> sprites(names.size());
    bool ok = true;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!read_art(art_dir + "/" + names[i] + ".txt", sprites[i])) {
            ok = false;
            continue;
        }
        const std::string bmp = out_dir + "/" + names[i] + ".bmp";
        if (!write_sprite_bmp(bmp, sprites[i])) {
            std::fprintf(stderr, "%s: cannot be written\n", bmp.c_str());
            ok = false;
        }
    }
    if (!ok) return 1;

    if (!sheet_path.empty()) {
        // Six to a row on the game's black, each magnified four times.
        const int magnify = 4, cell = 56 * magnify, columns = 6;
        const int rows = int((names.size() + columns - 1) / columns);
        image sheet(columns * cell + 6 * magnify, rows * cell + 6 * magnify, true);
        for (size_t i = 0; i < names.size(); ++i)
            sheet.draw(sprites[i], 6 * magnify + int(i % columns) * cell,
                       6 * magnify + int(i / columns) * cell, magnify);
        if (!write_png(sheet_path, sheet)) return 1;
    }
    for (const icon_request& r : icons) {
        size_t which = 0;
        while (which < names.size() && names[which] != r.sprite) ++which;
        if (which == names.size() || r.size < 8 || r.size > 1024) {
            std::fprintf(stderr, "--icon needs one of the sprites and a size of 8 to 1024\n");
            return 2;
        }
        const sprite_pixels& s = sprites[which];
        image icon(r.size, r.size, false);
        if (r.size >= 50) {
            // The sprite at the largest whole magnification that fits, centred.
            const int magnify = r.size / 50, offset = (r.size - 50 * magnify) / 2;
            icon.draw(s, offset, offset, magnify);
        } else {
            // Smaller icons show what is drawn, without the sprite's empty
            // margin: as it is where it fits, else shrunk.
            int lo = 50, hi = -1;
            for (int x = 0; x < 50; ++x)
                for (int y = 0; y < 50; ++y)
                    if (s.colour[x][y] != 0) {
                        lo = std::min(lo, std::min(x, y));
                        hi = std::max(hi, std::max(x, y));
                    }
            // The sprite less an equal empty margin on every side.
            const int margin = hi < lo ? 0 : std::min(lo, 49 - hi);
            const int first = margin, side = 50 - 2 * margin;
            if (side <= r.size)
                icon.draw_part(s, first, side, (r.size - side) / 2);
            else
                icon.shrink(s, first, side);
        }
        if (!write_png(r.path, icon)) return 1;
    }
    return 0;
}

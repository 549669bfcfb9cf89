// Turns the game's sprites, drawn as text pixel art (one character a pixel,
// one character a palette colour, '.' transparent; see sprites/README.md),
// into the sprite files the game loads. It can also draw a magnified contact
// sheet of all of them and the desktop icon, both as PNG.
//
//   make_sprites <art dir> <out dir> <name>... [--sheet <png>] [--icon <sprite> <png> <size>]...
//
// Any fault in a drawing stops the build with the file, line and column.
#include <png.h>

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
        if (which == names.size() || r.size < 50) {
            std::fprintf(stderr, "--icon needs one of the sprites and a size of at least 50\n");
            return 2;
        }
        // The sprite at the largest whole magnification that fits, centred.
        const int magnify = r.size / 50, offset = (r.size - 50 * magnify) / 2;
        image icon(r.size, r.size, false);
        icon.draw(sprites[which], offset, offset, magnify);
        if (!write_png(r.path, icon)) return 1;
    }
    return 0;
}

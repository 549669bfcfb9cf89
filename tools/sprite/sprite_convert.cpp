// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sprite/sprite_convert.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "import/tool_graphics.h"
#include "platform/headless.h"
#include "platform/pc.h"

namespace {

constexpr int side = sprite_size;

std::string hex_colour(uint32_t rgb) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06x", rgb);
    return buf;
}

const char* const colour_names[16] = {
    "black", "deep red purple", "mid green", "kharki", "deep blue", "dark lilac", "blue grey", "dark grey",
    "light grey", "red", "light green", "yellow", "blue", "magenta", "light blue", "white"};

}  // namespace

bool decode_png(const std::string& data, rgba_image& image, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
        error = std::string("not a readable PNG file (") + png.message + ")";
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        error = std::string("a damaged PNG file (") + png.message + ")";
        png_image_free(&png);
        return false;
    }
    return true;
}

bool encode_png(const rgba_image& image, std::string& data, std::string& error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.rgba.data(), 0, nullptr)) {
        error = std::string("cannot make the PNG file (") + png.message + ")";
        return false;
    }
    data.assign(size, '\0');
    if (!png_image_write_to_memory(&png, &data[0], &size, 0, image.rgba.data(), 0, nullptr)) {
        error = std::string("cannot make the PNG file (") + png.message + ")";
        return false;
    }
    data.resize(size);
    return true;
}

void palette_rgb(int colour, uint8_t rgb[3]) {
    for (int i = 0; i < 3; ++i) rgb[i] = pc::widen_level(game_palette[colour & 15][i]);
}

int nearest_palette_colour(uint8_t r, uint8_t g, uint8_t b, double* distance) {
    int best = 0;
    double best_d2 = 1e300;
    for (int c = 0; c < 16; ++c) {
        uint8_t p[3];
        palette_rgb(c, p);
        const double dr = r - p[0], dg = g - p[1], db = b - p[2];
        const double d2 = dr * dr + dg * dg + db * db;
        if (d2 < best_d2) {
            best_d2 = d2;
            best = c;
        }
    }
    if (distance) *distance = std::sqrt(best_d2);
    return best;
}

bool image_to_sprite(const rgba_image& image, sprite_pixels& pixels, std::vector<std::string>& notes,
                     std::string& error) {
    if (image.width > side || image.height > side) {
        error = "the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels: a sprite is at most " + std::to_string(side) + " x " + std::to_string(side);
        return false;
    }
    for (auto& column : pixels.colour)
        for (unsigned char& c : column) c = 0;
    if (image.width < side || image.height < side)
        notes.push_back("the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                        ": it stands at the top left of the sprite, and the rest is transparent");

    struct far_colour {
        int count = 0, x = 0, y = 0, became = 0;
        double distance = 0;
    };
    std::map<uint32_t, far_colour> far;
    int darkened = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            if (p[3] <= transparent_alpha) continue;
            double d = 0;
            const int c = nearest_palette_colour(p[0], p[1], p[2], &d);
            pixels.colour[x][y] = static_cast<unsigned char>(c);
            const uint32_t rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            if (c == 0 && rgb != 0) ++darkened;
            if (d > far_colour_distance) {
                far_colour& f = far[rgb];
                if (f.count++ == 0) {
                    f.x = x;
                    f.y = y;
                    f.became = c;
                    f.distance = d;
                }
            }
        }
    for (const auto& [rgb, f] : far)
        notes.push_back("warning: colour " + hex_colour(rgb) + " (" + std::to_string(f.count) +
                        (f.count == 1 ? " pixel" : " pixels") + ", first at " + std::to_string(f.x) + ", " +
                        std::to_string(f.y) + ") is far from every palette colour; it became " +
                        std::to_string(f.became) + ", " + colour_names[f.became] + ", " +
                        std::to_string(static_cast<int>(std::lround(f.distance))) + " away");
    if (darkened > 0)
        notes.push_back(std::to_string(darkened) + (darkened == 1 ? " opaque pixel" : " opaque pixels") +
                        " nearest to black became colour 0, which the game shows as transparent");
    return true;
}

rgba_image sprite_to_image(const sprite_pixels& pixels) {
    rgba_image image;
    image.width = image.height = side;
    image.rgba.assign(side * side * 4, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int c = pixels.colour[x][y] & 15;
            if (c == 0) continue;
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * side + x) * 4];
            palette_rgb(c, p);
            p[3] = 255;
        }
    return image;
}

namespace {

// A sprite's name in the game's small font, drawn on the headless host's
// screen and read back: ink[y * width + x] is true where the text is.
struct label_ink {
    int width = 0, height = 0;
    std::vector<bool> ink;
};

label_ink draw_label(const std::string& name, int width, int height, int size) {
    label_ink label;
    label.width = width;
    label.height = height;
    label.ink.assign(static_cast<size_t>(width) * height, false);
    setviewport(0, 0, width - 1, height - 1, 1);
    clearviewport();
    setusercharsize(size, 100, size, 100);
    settextjustify(centre_text, top_text);
    setcolor(w_white);
    outtextxy(width / 2, 1, name.c_str());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) label.ink[static_cast<size_t>(y) * width + x] = headless::pixel(x, y) != 0;
    clearviewport();
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    settextjustify(left_text, top_text);
    return label;
}

}  // namespace

rgba_image contact_sheet(const std::vector<named_sprite>& sprites, int scale, bool labels) {
    const int n = static_cast<int>(sprites.size());
    const int columns = n < 8 ? (n > 0 ? n : 1) : 8;
    const int rows = (n + columns - 1) / columns;
    const int cell = side * scale;
    const int gap = 2 * scale;
    // Names at half the sprites' magnification, at least the font's own size.
    bool graphics_opened = false;
    if (labels && !open_tool_graphics(graphics_opened)) labels = false;
    const int label_size = scale < 2 ? 100 : 50 * scale;
    int label_height = 0;
    if (labels) {
        setusercharsize(label_size, 100, label_size, 100);
        label_height = textheight("Ag") + 2;
    }
    const int row_height = cell + label_height;
    rgba_image sheet;
    sheet.width = columns * cell + (columns + 1) * gap;
    sheet.height = rows * row_height + (rows + 1) * gap;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
    uint8_t frame[3], background[3];
    palette_rgb(w_dark_grey, frame);
    palette_rgb(w_black, background);
    auto put = [&](int x, int y, const uint8_t rgb[3]) {
        uint8_t* p = &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
        p[0] = rgb[0];
        p[1] = rgb[1];
        p[2] = rgb[2];
        p[3] = 255;
    };
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) put(x, y, frame);
    for (int i = 0; i < n; ++i) {
        const int left = gap + (i % columns) * (cell + gap);
        const int top = gap + (i / columns) * (row_height + gap);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                uint8_t rgb[3];
                const int c = sprites[i].pixels.colour[x / scale][y / scale] & 15;
                palette_rgb(c, rgb);
                put(left + x, top + y, c == 0 ? background : rgb);
            }
        if (!labels) continue;
        std::string name = sprites[i].name;
        if (name.size() > 4 && name[name.size() - 4] == '.') name.resize(name.size() - 4);
        const int label_width = std::min(cell, 640);
        const label_ink label = draw_label(name, label_width, label_height, label_size);
        uint8_t ink_rgb[3];
        palette_rgb(w_light_grey, ink_rgb);
        const int label_left = left + (cell - label_width) / 2;
        for (int y = 0; y < label_height; ++y)
            for (int x = 0; x < label_width; ++x)
                put(label_left + x, top + cell + y,
                    label.ink[static_cast<size_t>(y) * label_width + x] ? ink_rgb : frame);
    }
    close_tool_graphics(graphics_opened);
    return sheet;
}

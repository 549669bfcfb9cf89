// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite tool: palette colours survive the trip through a sprite file,
// other colours go to the nearest, and the game loads the file as drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "tests/support/temp_dir.h"
#include "tools/common/sprite_file.h"
#include "tools/sprite/sprite_convert.h"

namespace {

rgba_image blank_image(int w, int h) {
    rgba_image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    return image;
}

void set(rgba_image& image, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

// A drawing in all 16 colours: bands of colour 1 to 15 on a transparent
// ground, with a diagonal so that rows and columns cannot be swapped.
rgba_image palette_drawing() {
    rgba_image image = blank_image(50, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const int c = (x + 3 * y) % 17 < 15 ? (x / 4 + y / 7) % 16 : 0;
            if (c == 0 || x == y) continue;
            uint8_t rgb[3];
            palette_rgb(c, rgb);
            set(image, x, y, rgb[0], rgb[1], rgb[2]);
        }
    return image;
}

}  // namespace

TEST(SpriteTool, APaletteDrawingRoundTripsToTheSamePngThroughASpriteFile) {
    temp_dir dir;
    std::string png, error;
    ASSERT_TRUE(encode_png(palette_drawing(), png, error)) << error;

    rgba_image image;
    ASSERT_TRUE(decode_png(png, image, error)) << error;
    sprite_pixels pixels;
    std::vector<std::string> notes;
    ASSERT_TRUE(image_to_sprite(image, pixels, notes, error)) << error;
    EXPECT_TRUE(notes.empty()) << notes[0];
    ASSERT_TRUE(write_sprite_bmp(dir.file("drawing.bmp"), pixels));

    sprite_pixels back;
    ASSERT_TRUE(read_sprite_bmp(dir.file("drawing.bmp"), back));
    std::string png_again;
    ASSERT_TRUE(encode_png(sprite_to_image(back), png_again, error)) << error;
    EXPECT_EQ(png_again, png);
}

TEST(SpriteTool, EachColourGoesToTheNearestPaletteColour) {
    struct colour_case {
        uint8_t r, g, b, a;
        int expected;
    } cases[] = {
        {0, 0, 0, 255, 0},          // black is transparent
        {200, 30, 90, 0, 0},        // so is a transparent pixel, whatever its colour
        {200, 30, 90, 127, 0},      // and one at most half opaque
        {243, 0, 0, 128, 9},        // more than half opaque: drawn
        {210, 210, 210, 255, 15},   // between light grey (142) and white (255): nearer white
        {180, 180, 180, 255, 8},    // nearer light grey
        {0, 0, 135, 255, 4},        // between deep blue (121) and blue (243): nearer deep blue
        {0, 0, 190, 255, 12},       // nearer blue
        {20, 20, 20, 255, 0},       // nearest to black: transparent (and said)
    };
    rgba_image image = blank_image(9, 1);
    for (int i = 0; i < 9; ++i) set(image, i, 0, cases[i].r, cases[i].g, cases[i].b, cases[i].a);
    sprite_pixels pixels;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(image_to_sprite(image, pixels, notes, error));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(pixels.colour[i][0], cases[i].expected) << "case " << i;
    // Placed at the top left; the rest transparent.
    EXPECT_EQ(pixels.colour[0][1], 0);
    EXPECT_EQ(pixels.colour[49][49], 0);
    // Besides warnings for the colours half way between two (tested below):
    ASSERT_GE(notes.size(), 2u);
    EXPECT_NE(notes.front().find("9 x 1: it stands at the top left"), std::string::npos) << notes.front();
    EXPECT_NE(notes.back().find("1 opaque pixel nearest to black became colour 0"), std::string::npos)
        << notes.back();
}

TEST(SpriteTool, AColourFarFromThePaletteIsWarnedAboutOnceWithWhereItIs) {
    rgba_image image = blank_image(50, 50);
    set(image, 7, 3, 255, 128, 0);  // orange: nothing like it in the palette
    set(image, 9, 9, 255, 128, 0);
    set(image, 1, 1, 250, 5, 5);    // near enough to red
    sprite_pixels pixels;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(image_to_sprite(image, pixels, notes, error));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("warning: colour #ff8000 (2 pixels, first at 7, 3) is far from every palette colour"),
              std::string::npos)
        << notes[0];
    EXPECT_EQ(pixels.colour[1][1], 9);

    // Too large a picture is refused.
    EXPECT_FALSE(image_to_sprite(blank_image(51, 50), pixels, notes, error));
    EXPECT_NE(error.find("51 x 50"), std::string::npos);
}

TEST(SpriteTool, TheSpriteFileLoadsInTheGameAsDrawn) {
    temp_dir dir;
    const rgba_image drawing = palette_drawing();
    sprite_pixels pixels;
    std::vector<std::string> notes;
    std::string error;
    ASSERT_TRUE(image_to_sprite(drawing, pixels, notes, error));
    ASSERT_TRUE(write_sprite_bmp(dir.file("drawn.bmp"), pixels));
    const bitmap loaded(dir.file("drawn").c_str(), 50, 50);
    int opaque = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const uint8_t* p = &drawing.rgba[(static_cast<size_t>(y) * 50 + x) * 4];
            const int drawn = p[3] ? nearest_palette_colour(p[0], p[1], p[2]) : 0;
            ASSERT_EQ(loaded.colour[x][y], drawn) << x << ", " << y;
            ASSERT_EQ(loaded.used[x][y], drawn != 0 ? 1 : 0) << x << ", " << y;
            opaque += drawn != 0;
        }
    EXPECT_GT(opaque, 1000);
}

TEST(SpriteTool, ContactSheetMagnifiesEachSpriteInItsCell) {
    std::vector<named_sprite> sprites(9);
    for (int i = 0; i < 9; ++i) {
        for (auto& column : sprites[i].pixels.colour)
            for (unsigned char& c : column) c = 0;
        sprites[i].pixels.colour[0][0] = static_cast<unsigned char>(i + 1);
    }
    const rgba_image sheet = contact_sheet(sprites, 3, false);
    // Rows of eight: 8 cells of 150 with gaps of 6 round them; two rows.
    EXPECT_EQ(sheet.width, 8 * 150 + 9 * 6);
    EXPECT_EQ(sheet.height, 2 * 150 + 3 * 6);
    auto colour_at = [&](int x, int y) {
        const uint8_t* p = &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
        return nearest_palette_colour(p[0], p[1], p[2]);
    };
    EXPECT_EQ(colour_at(6, 6), 1);
    EXPECT_EQ(colour_at(6 + 2, 6 + 2), 1);    // magnified three times
    EXPECT_EQ(colour_at(6 + 3, 6), 0);        // the black background beside it
    EXPECT_EQ(colour_at(6 + 156, 6), 2);      // the second cell
    EXPECT_EQ(colour_at(6, 6 + 156), 9);      // the ninth begins the second row
    EXPECT_EQ(colour_at(3, 3), 7);            // the dark grey frame

    // With labels each row grows by the height of the names under the
    // sprites, which are written in light grey.
    sprites[0].name = "strawb.bmp";
    const rgba_image labelled = contact_sheet(sprites, 3, true);
    const int label_height = (labelled.height - sheet.height) / 2;
    EXPECT_GT(label_height, 10);
    int ink = 0;
    for (int y = 6 + 150; y < 6 + 150 + label_height; ++y)
        for (int x = 6; x < 6 + 150; ++x) {
            const uint8_t* p = &labelled.rgba[(static_cast<size_t>(y) * labelled.width + x) * 4];
            ink += nearest_palette_colour(p[0], p[1], p[2]) == 8;
        }
    EXPECT_GT(ink, 30);
}

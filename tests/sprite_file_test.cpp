// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite files as the content build writes them and the game reads them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/colours.h"
#include "tools/common/sprite_file.h"

namespace {

std::vector<unsigned char> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

unsigned le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | unsigned(b[at + 3]) << 24;
}

std::string temp_path(const char* name) { return ::testing::TempDir() + name; }

sprite_pixels pattern() {
    sprite_pixels p;
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y) p.colour[x][y] = (unsigned char)((x * 7 + y * 3) % 16);
    return p;
}

}  // namespace

TEST(SpriteFile, WritesA1518ByteFourBitBitmapWithTheGamePalette) {
    const std::string path = temp_path("pattern.bmp");
    ASSERT_TRUE(write_sprite_bmp(path, pattern()));
    const auto b = file_bytes(path);
    ASSERT_EQ(b.size(), 1518u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 2), 1518u);
    EXPECT_EQ(le32(b, 10), 118u);           // pixels right after the colour table
    EXPECT_EQ(le32(b, 14), 40u);            // information header
    EXPECT_EQ(le32(b, 18), 50u);            // width
    EXPECT_EQ(le32(b, 22), 50u);            // height, bottom row first
    EXPECT_EQ(b[28] | b[29] << 8, 4);       // bits per pixel
    EXPECT_EQ(le32(b, 30), 0u);             // no compression
    for (int c = 0; c < 16; ++c) {
        for (int channel = 0; channel < 3; ++channel) {
            const int level = game_palette[c][2 - channel];  // stored blue, green, red
            EXPECT_EQ(b[54 + 4 * c + channel], (level << 2) | (level >> 4)) << "colour " << c;
        }
        EXPECT_EQ(b[54 + 4 * c + 3], 0);
    }
    EXPECT_EQ(b[54 + 4 * 15], 255);  // white is full white in a viewer
    // Byte 118 holds the bottom left pair, byte 118 + 49 x 28 the top left pair;
    // each row's 3 padding bytes are zero.
    const sprite_pixels p = pattern();
    EXPECT_EQ(b[118], p.colour[0][49] << 4 | p.colour[1][49]);
    EXPECT_EQ(b[118 + 49 * 28], p.colour[0][0] << 4 | p.colour[1][0]);
    for (int r = 0; r < 50; ++r)
        for (int pad = 25; pad < 28; ++pad) EXPECT_EQ(b[118 + r * 28 + pad], 0);
}

TEST(SpriteFile, ReadsBackWhatItWrote) {
    const std::string path = temp_path("round.bmp");
    ASSERT_TRUE(write_sprite_bmp(path, pattern()));
    sprite_pixels back;
    ASSERT_TRUE(read_sprite_bmp(path, back));
    const sprite_pixels p = pattern();
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y) ASSERT_EQ(back.colour[x][y], p.colour[x][y]) << x << "," << y;
}

TEST(SpriteFile, ReadsAsTheGameDoesShortAndMissingFiles) {
    // Headers are skipped unread; a file that stops early leaves the rest
    // transparent; byte 1Fh is colour 1 at the even column, 15 at the odd one.
    const std::string path = temp_path("short.bmp");
    {
        std::ofstream out(path, std::ios::binary);
        std::string junk(118, 'x');
        out << junk << char(0x1F);
    }
    sprite_pixels p;
    ASSERT_TRUE(read_sprite_bmp(path, p));
    EXPECT_EQ(p.colour[0][49], 1);
    EXPECT_EQ(p.colour[1][49], 15);
    EXPECT_EQ(p.colour[2][49], 0);
    EXPECT_EQ(p.colour[0][0], 0);
    EXPECT_FALSE(read_sprite_bmp(temp_path("no_such_sprite.bmp"), p));
}

TEST(SpriteFile, AFailedWriteReportsFailure) {
    EXPECT_FALSE(write_sprite_bmp(temp_path("no_such_folder/x.bmp"), pattern()));
}

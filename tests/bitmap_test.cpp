// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite files: where each pixel comes from in the 1518 bytes, what a short
// or missing file leaves, and the tunes beside the picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/bitmap.h"
#include "tests/support/scripted_host.h"
#include "sound/noise.h"
#include "tests/support/faults.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int header = 118, row = 28, file_size = header + 50 * row;

// The byte of the file that holds pixel (x, y).
int byte_of(int x, int y) { return header + (49 - y) * row + x / 2; }

struct bitmap_test : ::testing::Test {
    temp_dir dir;
    void SetUp() override { headless::reset(); }
    std::unique_ptr<bitmap> load(const std::string& base) {
        return std::make_unique<bitmap>(dir.file(base).c_str(), 50, 50);
    }
};

TEST_F(bitmap_test, pixels_come_from_their_bytes_bottom_row_first_high_nibble_left) {
    // A header full of colour and padding full of colour: neither may show.
    std::string data(file_size, '\0');
    for (int i = 0; i < header; ++i) data[i] = char(0xAB);
    for (int r = 0; r < 50; ++r)
        for (int p = 25; p < 28; ++p) data[header + r * row + p] = char(0xFF);
    data[header] = char(0x1F);               // (0, 49) and (1, 49)
    data[header + 24] = char(0x45);          // (48, 49) and (49, 49)
    data[header + row] = char(0x60);         // (0, 48) and (1, 48)
    data[header + 49 * row] = char(0x23);    // (0, 0) and (1, 0)
    data[header + 49 * row + 12] = char(0x0C);  // (24, 0) and (25, 0)
    data += std::string(100, char(0xEE));    // behind the 1518 bytes: ignored
    dir.write("s.bmp", data);

    auto b = load("s");
    EXPECT_EQ(b->width, 50);
    EXPECT_EQ(b->height, 50);
    struct { int x, y, colour; } expected[] = {
        {0, 49, 1}, {1, 49, 15}, {48, 49, 4}, {49, 49, 5}, {0, 48, 6},
        {0, 0, 2},  {1, 0, 3},   {25, 0, 12},
    };
    int opaque = 0;
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y) {
            EXPECT_EQ(b->used[x][y], b->colour[x][y] != 0 ? 1 : 0) << x << "," << y;
            opaque += b->used[x][y];
        }
    for (auto e : expected) EXPECT_EQ(b->colour[e.x][e.y], e.colour) << e.x << "," << e.y;
    EXPECT_EQ(opaque, int(std::size(expected)));
    EXPECT_EQ(b->used[1][48], 0);
    EXPECT_EQ(b->used[24][0], 0);
}

TEST_F(bitmap_test, whatever_the_file_does_not_supply_is_transparent) {
    // Every pixel byte 0x77, the file cut at various lengths (-1: no file).
    const int lengths[] = {-1, 0, 100, header, header + 10 * row + 5, file_size - 1, file_size};
    for (int length : lengths) {
        SCOPED_TRACE(length);
        std::string data(file_size, char(0x77));
        std::string name = "cut" + std::to_string(length + 1);
        if (length >= 0) dir.write(name + ".bmp", data.substr(0, length));
        auto b = load(name);
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < 50; ++y) {
                const bool read = byte_of(x, y) < length;
                ASSERT_EQ(b->colour[x][y], read ? 7 : 0) << x << "," << y;
                ASSERT_EQ(b->used[x][y], read ? 1 : 0) << x << "," << y;
            }
        EXPECT_EQ(b->noise1, nullptr);
        EXPECT_EQ(b->noise2, nullptr);
    }
}

TEST_F(bitmap_test, a_file_of_zeros_is_wholly_transparent) {
    dir.write("z.bmp", std::string(file_size, '\0'));
    auto b = load("z");
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y) ASSERT_EQ(b->used[x][y], 0);
}

TEST_F(bitmap_test, tune_files_attach_when_they_open) {
    struct {
        const char* base;
        bool no1, no2;
    } cases[] = {{"none", false, false}, {"first", true, false}, {"second", false, true}, {"both", true, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.base);
        std::string base = c.base;
        if (c.no1) dir.write(base + ".no1", "100 200\n");
        if (c.no2) dir.write(base + ".no2", "");  // opens, holds nothing: an empty tune
        auto b = load(base);
        ASSERT_EQ(b->noise1 != nullptr, c.no1);
        ASSERT_EQ(b->noise2 != nullptr, c.no2);
        if (c.no1) {
            EXPECT_EQ(b->noise1->duration, 2);
        }
        if (c.no2) {
            EXPECT_EQ(b->noise2->duration, 0);
        }
        delete b->noise1;
        delete b->noise2;
    }
}

TEST_F(bitmap_test, destroying_a_bitmap_leaves_its_tunes) {
    dir.write("t.no1", "300 400\n");
    dir.write("t.no2", "500\n");
    auto b = load("t");
    noise* first = b->noise1;
    noise* second = b->noise2;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    b.reset();
    // Still there to play, and still ours to free (a second free would abort).
    headless::speaker_log.clear();
    first->play();
    bool played_400 = false;
    for (auto& t : headless::speaker_log) played_400 |= t.frequency == 400;
    EXPECT_TRUE(played_400);
    EXPECT_EQ(second->duration, 1);
    delete first;
    delete second;
}

TEST_F(bitmap_test, a_tune_without_memory_is_left_out) {
    dir.write("m.no1", "300\n");
    dir.write("m.no2", "500\n");
    headless::fail_allocation(1);  // the first tune's
    auto b = load("m");
    EXPECT_EQ(b->noise1, nullptr);
    ASSERT_NE(b->noise2, nullptr);
    EXPECT_EQ(b->noise2->frequency[0], 500);
    delete b->noise2;
}

TEST_F(bitmap_test, a_long_name_is_used_whole) {
    // Longer than the old 50-character name buffer allowed.
    const std::string base(70, 'n');
    std::string data(file_size, '\0');
    data[byte_of(10, 10)] = char(0x90);
    dir.write(base + ".bmp", data);
    dir.write(base + ".no2", "700\n");
    auto b = load(base);
    EXPECT_EQ(b->colour[10][10], 9);
    ASSERT_NE(b->noise2, nullptr);
    EXPECT_EQ(b->noise2->frequency[0], 700);
    EXPECT_EQ(b->noise1, nullptr);
    delete b->noise2;
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The asset set: every sprite and both lost-life tunes loaded once, in the
// table's order, each checked before the next, and all freed again.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/assets.h"
#include "graphics/bitmap.h"
#include "tests/support/scripted_host.h"
#include "sound/noise.h"
#include "tests/support/faults.h"
#include "tests/support/temp_dir.h"

namespace {

const char* const base_names[23] = {"strawb",  "pineappl", "plum",    "banana", "go",     "button1",
                                    "button2", "button3",  "button4", "pass",   "life",   "face0",
                                    "face1",   "face2",    "face3",   "face4",  "facesad", "hand",
                                    "tick",    "cross",    "sound0",  "sound1", "sound2"};

bitmap** const sprite_globals[23] = {&strawberry, &pineapple, &plum,  &banana,  &go,     &button1,
                                     &button2,    &button3,   &button4, &pass,  &life,   &face0,
                                     &face1,      &face2,     &face3, &face4,   &facesad, &hand,
                                     &tick,       &cross,     &sound0, &sound1, &sound2};

// Which of the 25 assets are loaded, in loading order, as 1s and 0s.
std::string loaded() {
    std::string s;
    for (bitmap** b : sprite_globals) s += *b ? '1' : '0';
    s += loose_life1 ? '1' : '0';
    s += loose_life2 ? '1' : '0';
    return s;
}

// Everything loaded is freed: one more load and free leaves the heap as it
// found it.
void expect_load_and_free_to_leave_the_heap() {
    const size_t in_use = mallinfo2().uordblks;
    load_assets();
    free_assets();
    EXPECT_EQ(mallinfo2().uordblks, in_use);
}

struct assets_test : ::testing::Test {
    temp_dir dir;
    std::string home;
    void SetUp() override {
        headless::reset();
        char cwd[4096];
        home = getcwd(cwd, sizeof cwd) ? cwd : ".";
        // Sprite i marks itself with the colours i / 15 + 1 and i % 15 + 1
        // in its bottom left pixels.
        for (int i = 0; i < 23; ++i) {
            std::string data(1518, '\0');
            data[118] = char(((i / 15 + 1) << 4) | (i % 15 + 1));
            dir.write(std::string(base_names[i]) + ".bmp", data);
        }
        dir.write("looselif.no1", "220 0 110\n");  // no "looselif.no2": an empty tune
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
    }
    void TearDown() override { ASSERT_EQ(chdir(home.c_str()), 0); }
};

TEST_F(assets_test, loading_fills_every_global_from_its_files_and_freeing_empties_them) {
    EXPECT_EQ(loaded(), std::string(25, '0'));
    const long before = headless::allocations();
    load_assets();
    EXPECT_EQ(headless::allocations() - before, 25);
    EXPECT_EQ(loaded(), std::string(25, '1'));
    for (int i = 0; i < 23; ++i) {
        SCOPED_TRACE(base_names[i]);
        const bitmap& b = **sprite_globals[i];
        EXPECT_EQ(b.width, 50);
        EXPECT_EQ(b.height, 50);
        EXPECT_EQ(b.colour[0][49], i / 15 + 1);
        EXPECT_EQ(b.colour[1][49], i % 15 + 1);
        EXPECT_EQ(b.noise1, nullptr);
        EXPECT_EQ(b.noise2, nullptr);
    }
    ASSERT_EQ(loose_life1->duration, 3);
    EXPECT_EQ(loose_life1->frequency[2], 110);
    EXPECT_EQ(loose_life2->duration, 0);
    free_assets();
    EXPECT_EQ(loaded(), std::string(25, '0'));

    expect_load_and_free_to_leave_the_heap();
}

TEST_F(assets_test, a_sprite_takes_the_tunes_named_after_it_and_they_go_with_the_set) {
    dir.write("hand.no1", "500\n");
    dir.write("strawb.no2", "600 700\n");
    const long before = headless::allocations();
    load_assets();
    EXPECT_EQ(headless::allocations() - before, 27);
    ASSERT_NE(hand->noise1, nullptr);
    EXPECT_EQ(hand->noise1->frequency[0], 500);
    EXPECT_EQ(hand->noise2, nullptr);
    ASSERT_NE(strawberry->noise2, nullptr);
    EXPECT_EQ(strawberry->noise2->duration, 2);
    EXPECT_EQ(plum->noise1, nullptr);
    free_assets();
    EXPECT_EQ(loaded(), std::string(25, '0'));

    expect_load_and_free_to_leave_the_heap();
}

// Out of memory at the n-th asset: the program ends with exit code 5 and the
// assets before it are loaded, none after it: each is checked before the next
// is made.
TEST_F(assets_test, each_asset_is_checked_before_the_next_is_made) {
    for (int n : {1, 2, 12, 18, 23, 24, 25}) {
        SCOPED_TRACE(n);
        const std::string expected = std::string(n - 1, '1') + std::string(26 - n, '0');
        EXPECT_EXIT(
            {
                std::atexit([] { std::fprintf(stderr, "loaded %s\n", loaded().c_str()); });
                headless::fail_allocation(n);
                load_assets();
            },
            testing::ExitedWithCode(5), "Not enough memory.*loaded " + expected + "\n$");
    }
}

}  // namespace

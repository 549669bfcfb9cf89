// SPDX-License-Identifier: GPL-3.0-or-later
// The picture stack: drawing, the tune of a shown picture, and the repair of
// the screen when a picture is removed, against a brute-force repaint.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "base/settings.h"
#include "graphics/bitmap.h"
#include "graphics/picture.h"
#include "graphics/screen.h"
#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "sound/noise.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_bitmaps.h"

namespace {

struct picture_test : ::testing::Test {
    void SetUp() override {
        headless::reset();
        pc::vga_reset();
        picture::num_pict = 0;
        sound_level = 0;
    }
};

// A part of the screen, or all of it: columns [x0, x1), rows [y0, y1).
struct area {
    int x0 = 0, y0 = 0, x1 = pc::vga_columns, y1 = pc::vga_rows;
};

using screen_copy = std::vector<uint8_t>;

screen_copy vga_now(area a = {}) {
    screen_copy s;
    for (int y = a.y0; y < a.y1; ++y) s.insert(s.end(), &pc::vga[y][a.x0], &pc::vga[y][a.x1]);
    return s;
}

// The screen as it must be: the background, then every picture on the stack
// drawn in order, oldest first.
screen_copy brute_force(area a = {}) {
    const int w = a.x1 - a.x0;
    screen_copy s(size_t(w) * (a.y1 - a.y0), 0);
    for (int n = 0; n < picture::num_pict; ++n) {
        const auto& e = picture::pict_stack[n];
        const bitmap& b = *e.pict_ptr->bitmap_ptr;
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < 50; ++y) {
                const int sx = e.left + x, sy = e.top + y;
                if (b.used[x][y] && sx >= a.x0 && sx < a.x1 && sy >= a.y0 && sy < a.y1)
                    s[size_t(sy - a.y0) * w + (sx - a.x0)] = uint8_t(b.colour[x][y]);
            }
    }
    return s;
}

// The first place where the screen differs from the full repaint, or -1.
int first_difference(area a = {}) {
    const screen_copy now = vga_now(a), expected = brute_force(a);
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i] != expected[i]) return int(i);
    return -1;
}

TEST_F(picture_test, showing_draws_the_opaque_pixels_and_removing_clears_only_them) {
    auto b = make_bitmap([](int x, int y) { return (x + y) % 3 == 0 ? 0 : 1 + (x * 7 + y) % 15; });
    // Something that is no picture lies beneath: transparent pixels keep it.
    for (int y = 200; y < 250; ++y)
        for (int x = 300; x < 350; ++x) pc::vga[y][x] = 9;
    auto* p = new picture(b.get(), 300, 200);
    EXPECT_EQ(picture::num_pict, 1);
    EXPECT_EQ(picture::pict_stack[0].pict_ptr, p);
    EXPECT_EQ(picture::pict_stack[0].right, 350);
    EXPECT_EQ(picture::pict_stack[0].bottom, 250);
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y)
            ASSERT_EQ(pc::vga[200 + y][300 + x], b->used[x][y] ? b->colour[x][y] : 9);
    EXPECT_EQ(pc::vga[199][300], 0);
    EXPECT_EQ(pc::vga[200][350], 0);
    delete p;
    EXPECT_EQ(picture::num_pict, 0);
    for (int x = 0; x < 50; ++x)
        for (int y = 0; y < 50; ++y) ASSERT_EQ(pc::vga[200 + y][300 + x], b->used[x][y] ? 0 : 9);
}

TEST_F(picture_test, three_at_one_place_the_pixel_the_middle_lacks_comes_from_the_oldest) {
    auto oldest = solid_bitmap(3);
    auto middle = make_bitmap([](int x, int y) { return x == 10 && y == 20 ? 0 : 5; });
    auto newest = solid_bitmap(7);
    auto* a = new picture(oldest.get(), 100, 100);
    auto* m = new picture(middle.get(), 100, 100);
    auto* n = new picture(newest.get(), 100, 100);
    delete n;
    EXPECT_EQ(pc::vga[120][110], 3);
    EXPECT_EQ(pc::vga[120][111], 5);
    EXPECT_EQ(headless::count_colour(100, 100, 149, 149, 5), 2499);
    delete m;
    EXPECT_EQ(headless::count_colour(100, 100, 149, 149, 3), 2500);
    delete a;
    EXPECT_EQ(headless::count_colour(100, 100, 149, 149, 0), 2500);
}

TEST_F(picture_test, frames_that_only_touch_are_left_alone) {
    // The neighbour touches the removed frame (100..149, 100..149) along an
    // edge or at a corner, and is older or newer than it.
    struct { int x, y; } neighbours[] = {{150, 100}, {50, 100}, {100, 150}, {100, 50}, {150, 150}, {50, 50}};
    auto removed_bitmap = solid_bitmap(4);
    auto neighbour_bitmap = solid_bitmap(11);
    for (auto nb : neighbours)
        for (bool neighbour_newer : {false, true}) {
            SCOPED_TRACE(testing::Message() << nb.x << "," << nb.y << (neighbour_newer ? " newer" : " older"));
            picture *removed, *neighbour;
            if (neighbour_newer) {
                removed = new picture(removed_bitmap.get(), 100, 100);
                neighbour = new picture(neighbour_bitmap.get(), nb.x, nb.y);
            } else {
                neighbour = new picture(neighbour_bitmap.get(), nb.x, nb.y);
                removed = new picture(removed_bitmap.get(), 100, 100);
            }
            delete removed;
            EXPECT_EQ(headless::count_colour(100, 100, 149, 149, 0), 2500);
            EXPECT_EQ(headless::count_colour(nb.x, nb.y, nb.x + 49, nb.y + 49, 11), 2500);
            EXPECT_EQ(first_difference(), -1);
            delete neighbour;
        }
}

// Random shows and removals, heavily overlapping, some reaching below the
// shown rows: after every step the screen must be what a full repaint of the
// stack gives, and the stack must hold the shown pictures in order.
TEST_F(picture_test, removal_repairs_exactly_what_a_full_repaint_gives) {
    std::mt19937 rng(20261222);
    std::vector<std::unique_ptr<bitmap>> bitmaps;
    bitmaps.push_back(solid_bitmap(2));
    bitmaps.push_back(make_bitmap([](int, int) { return 0; }));
    bitmaps.push_back(make_bitmap([](int x, int y) { return (x / 5 + y / 5) % 2 ? 13 : 0; }));
    for (int i = 0; i < 5; ++i) {
        std::vector<int> pixels(2500);
        for (int& c : pixels) c = rng() % 10 < 4 ? 0 : 1 + rng() % 15;
        bitmaps.push_back(make_bitmap([pixels](int x, int y) { return pixels[x * 50 + y]; }));
    }
    for (int round = 0; round < 6; ++round) {
        std::vector<picture*> shown;
        const int most = round < 3 ? 12 : 60;
        for (int step = 0; step < 400; ++step) {
            const bool show = shown.empty() || (int(shown.size()) < most && rng() % 100 < 55);
            if (show) {
                // Two clusters: one high on the screen, one reaching rows 480 to 484.
                const bool low = rng() % 2;
                const int x = 200 + int(rng() % 90);
                const int y = low ? 390 + int(rng() % 46) : int(rng() % 60);
                shown.push_back(new picture(bitmaps[rng() % bitmaps.size()].get(), x, y));
            } else {
                const size_t i = rng() % shown.size();
                delete shown[i];
                shown.erase(shown.begin() + i);
            }
            ASSERT_EQ(picture::num_pict, int(shown.size()));
            for (size_t i = 0; i < shown.size(); ++i) ASSERT_EQ(picture::pict_stack[i].pict_ptr, shown[i]);
            // Every picture lies in the window; now and then the whole screen.
            const area window = step % 50 == 0 ? area{} : area{200, 0, 340, 485};
            ASSERT_EQ(first_difference(window), -1) << "round " << round << " step " << step;
        }
        for (picture* p : shown) delete p;
        ASSERT_EQ(first_difference(), -1);
    }
}

TEST_F(picture_test, one_hundred_and_ninety_nine_pictures_fit) {
    auto b = solid_bitmap(6);
    std::vector<picture*> shown;
    for (int i = 0; i < 199; ++i) shown.push_back(new picture(b.get(), (i * 3) % 590, (i * 2) % 430));
    EXPECT_EQ(picture::num_pict, 199);
    EXPECT_EQ(picture::pict_stack[198].pict_ptr, shown[198]);
    for (picture* p : shown) delete p;
    EXPECT_EQ(picture::num_pict, 0);
    EXPECT_EQ(headless::count_colour(0, 0, 639, 479, 0), 640 * 480);
}

TEST_F(picture_test, the_two_hundredth_picture_ends_the_program) {
    auto b = solid_bitmap(6);
    EXPECT_EXIT(
        {
            screen in_graphics_mode;
            mark_writes_in_graphics_mode();
            for (int i = 0; i < 200; ++i) new picture(b.get(), 10, 10);
        },
        testing::ExitedWithCode(1), "^Program error - too many pitures displayed.\nPress any key to exit.\n$");
}

TEST_F(picture_test, a_signal_at_the_key_wait_of_the_two_hundredth_picture_ends_with_1) {
    auto b = solid_bitmap(6);
    EXPECT_EXIT(
        {
            screen in_graphics_mode;
            headless::text_mode_signal();
            for (int i = 0; i < 200; ++i) new picture(b.get(), 10, 10);
        },
        testing::ExitedWithCode(1), "Press any key to exit.\n$");
}

// Which tune a shown picture plays, by sound level and by the tunes its
// bitmap has: the first tune is 440 Hz, the second 880 Hz.
TEST_F(picture_test, a_shown_picture_plays_the_tune_of_the_sound_level) {
    temp_dir dir;
    dir.write("one.no1", "440 440\n");
    dir.write("two.no2", "880\n");
    dir.write("both.no1", "440\n");
    dir.write("both.no2", "880 880\n");
    struct {
        const char* base;
        int level;
        unsigned tone;  // 0: silent
    } cases[] = {
        {"none", 0, 0}, {"none", 1, 0},   {"none", 2, 0},   {"one", 0, 0},    {"one", 1, 440},
        {"one", 2, 440}, {"two", 0, 0},   {"two", 1, 0},    {"two", 2, 880},  {"both", 0, 0},
        {"both", 1, 440}, {"both", 2, 880}, {"both", 3, 0}, {"both", -1, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " at level " << c.level);
        bitmap b(dir.file(c.base).c_str(), 50, 50);
        sound_level = int16_t(c.level);
        headless::speaker_log.clear();
        delete new picture(&b, 0, 0);
        std::set<unsigned> tones;
        for (auto& t : headless::speaker_log)
            if (t.frequency) tones.insert(t.frequency);
        EXPECT_EQ(tones, c.tone ? std::set<unsigned>{c.tone} : std::set<unsigned>{});
        EXPECT_EQ(pc::speaker_tone(), 0u);
        delete b.noise1;
        delete b.noise2;
    }
}

}  // namespace

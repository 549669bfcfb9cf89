// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated PC: key buffer, mouse driver and clock, on the headless host.
#include <gtest/gtest.h>

#include "tests/support/scripted_host.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace {

struct pc_test : ::testing::Test {
    void SetUp() override {
        headless::reset();
        pc::vga_reset();
        host::open_display();  // keys come from the BIOS buffer in graphics mode
    }
};

TEST_F(pc_test, key_buffer_holds_fifteen_strokes_first_in_first_out) {
    for (int i = 0; i < 20; ++i) pc::push_key('a' + i);
    int n = 0;
    while (pc::kbhit()) {
        EXPECT_EQ(pc::getch(), 'a' + n);
        ++n;
    }
    EXPECT_EQ(n, pc::key_buffer_size);
}

TEST_F(pc_test, extended_key_reads_as_zero_then_scan_code) {
    pc::push_extended_key(80);
    pc::push_key(13);
    EXPECT_EQ(pc::getch(), 0);
    EXPECT_TRUE(pc::kbhit());
    EXPECT_EQ(pc::getch(), 80);
    EXPECT_EQ(pc::getch(), 13);
    EXPECT_FALSE(pc::kbhit());
}

TEST_F(pc_test, mouse_driver_counts_since_last_query) {
    const pc::mouse_regs reset{0, 0, 0, 0};
    pc::mouse_regs out;
    EXPECT_EQ(pc::mouse_vector(), nullptr);
    pc::int33(reset, out);
    EXPECT_NE(out.ax, 0xFFFF);

    headless::set_mouse(true);
    ASSERT_NE(pc::mouse_vector(), nullptr);
    EXPECT_NE(*pc::mouse_vector(), 0xCF);
    pc::int33(reset, out);
    EXPECT_EQ(out.ax, 0xFFFF);

    pc::mouse_press(0);
    pc::mouse_press(0);
    pc::mouse_motion(-3, 7);
    pc::int33({5, 0, 0, 0}, out);
    EXPECT_EQ(out.bx, 2);
    pc::int33({5, 0, 0, 0}, out);
    EXPECT_EQ(out.bx, 0);
    pc::int33({5, 1, 0, 0}, out);
    EXPECT_EQ(out.bx, 0);
    pc::int33({11, 0, 0, 0}, out);
    EXPECT_EQ(int16_t(out.cx), -3);
    EXPECT_EQ(int16_t(out.dx), 7);
    pc::int33({11, 0, 0, 0}, out);
    EXPECT_EQ(out.cx, 0);
    EXPECT_EQ(out.dx, 0);
}

TEST_F(pc_test, clock_ticks_at_eighteen_point_two_a_second) {
    headless::set_now_us(headless::tick_start_us(182) - headless::poll_step_us);
    EXPECT_EQ(pc::clock(), 182u);  // the read itself moves time on by one poll
    headless::set_now_us(headless::tick_start_us(182) - 2 * headless::poll_step_us);
    EXPECT_EQ(pc::clock(), 181u);
    EXPECT_NEAR(double(headless::tick_start_us(182)), 10e6, 1.0);
}

TEST_F(pc_test, scripted_input_arrives_when_due) {
    headless::key_at(5000, 'x');
    headless::key_at(5000, headless::key_down);
    while (headless::now_us() < 4000) EXPECT_FALSE(pc::kbhit());
    while (!pc::kbhit()) {
    }
    EXPECT_EQ(headless::now_us(), 5000);
    EXPECT_EQ(pc::getch(), 'x');
    EXPECT_EQ(pc::getch(), 0);
    EXPECT_EQ(pc::getch(), 80);
}

TEST_F(pc_test, random_numbers_cover_the_whole_range_evenly) {
    pc::srand(7);
    // Enough draws that each end of the range turns up (the chance that
    // either never does is below one in a hundred thousand).
    int lo = 0, hi = 0, buckets[8] = {};
    for (int i = 0; i < 400000; ++i) {
        int r = pc::rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        lo += r == 0;
        hi += r == 32767;
        ++buckets[r / 4096];
    }
    EXPECT_GT(lo, 0);
    EXPECT_GT(hi, 0);
    for (int b : buckets) EXPECT_NEAR(b, 50000, 1500);
    pc::srand(7);
    int first = pc::rand();
    pc::srand(7);
    EXPECT_EQ(pc::rand(), first);
}

TEST_F(pc_test, speaker_ignores_tones_below_nineteen_hertz) {
    pc::sound(440);
    pc::sound(18);
    EXPECT_EQ(pc::speaker_tone(), 440u);
    pc::sound(19);  // the lowest tone the speaker plays
    EXPECT_EQ(pc::speaker_tone(), 19u);
    pc::nosound();
    ASSERT_EQ(headless::speaker_log.size(), 3u);
    EXPECT_EQ(headless::speaker_log[0].frequency, 440u);
    EXPECT_EQ(headless::speaker_log[1].frequency, 19u);
    EXPECT_EQ(headless::speaker_log[2].frequency, 0u);
}

TEST_F(pc_test, palette_starts_with_the_ega_mapping) {
    const int expected[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pc::palette_entry[i], expected[i]);
    uint8_t rgb[3];
    pc::dac[63][0] = 63;
    pc::dac[63][1] = 32;
    pc::dac[63][2] = 0;
    pc::colour_rgb(15, rgb);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 130);
    EXPECT_EQ(rgb[2], 0);
}

}  // namespace

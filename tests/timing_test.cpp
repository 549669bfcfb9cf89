// SPDX-License-Identifier: GPL-3.0-or-later
// Waits on whole clock ticks, scaled random numbers and their seeding.
#include <gtest/gtest.h>

#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "sound/timing.h"

namespace {

struct timing_test : ::testing::Test {
    void SetUp() override {
        headless::reset();
        headless::poll_step_us = 100;
    }
};

// The first seed whose first number is wanted (the generator is the PC's own).
unsigned seed_giving(int wanted) {
    for (unsigned s = 0; s < (1u << 24); ++s) {
        pc::srand(s);
        if (pc::rand() == wanted) return s;
    }
    ADD_FAILURE() << "no seed gives " << wanted;
    return 0;
}

}  // namespace

// A wait ends at the first tick that reaches start + millisec * 0.0182: from
// just after a tick that is the whole count of ticks, from just before one it
// is one tick less of real time.
TEST_F(timing_test, WaitsEndAtTheTickTheirLengthReaches) {
    struct wait_case {
        long millisec;
        uint32_t ticks;  // after the tick the wait starts in
    };
    const wait_case cases[] = {{10, 1},  {25, 1},    {50, 1},    {100, 2},   {170, 4},
                               {300, 6}, {1000, 19}, {1500, 28}, {2000, 37}, {2300, 42}};
    const uint32_t tick = 50;
    for (const auto& c : cases) {
        // Just after tick 50 began: the wait runs to tick 50 + ticks.
        headless::set_now_us(headless::tick_start_us(tick) + 100);
        vx_delay(c.millisec);
        const int64_t end_after = headless::tick_start_us(tick + c.ticks);
        EXPECT_GE(headless::now_us(), end_after) << c.millisec << " ms from just after a tick";
        EXPECT_LE(headless::now_us(), end_after + 100) << c.millisec << " ms from just after a tick";

        // Just before tick 50: the wait starts in tick 49.
        headless::set_now_us(headless::tick_start_us(tick) - 150);
        vx_delay(c.millisec);
        const int64_t end_before = headless::tick_start_us(tick - 1 + c.ticks);
        EXPECT_GE(headless::now_us(), end_before) << c.millisec << " ms from just before a tick";
        EXPECT_LE(headless::now_us(), end_before + 100) << c.millisec << " ms from just before a tick";
    }
}

TEST_F(timing_test, ShortWaitsFromEitherSideOfATick) {
    headless::set_now_us(headless::tick_start_us(7) - 150);
    int64_t start = headless::now_us();
    vx_delay(10);
    EXPECT_LE(headless::now_us() - start, 300);  // almost at once

    headless::set_now_us(headless::tick_start_us(7) + 100);
    start = headless::now_us();
    vx_delay(10);
    EXPECT_NEAR(double(headless::now_us() - start), 54945.0, 300.0);  // about 55 ms

    headless::set_now_us(headless::tick_start_us(7) + 100);
    start = headless::now_us();
    vx_delay(1000);
    EXPECT_EQ(pc::clock(), 7u + 19u);
}

TEST_F(timing_test, ScaledRandomNumbersReachBothEnds) {
    pc::srand(12345);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(vxrand(0.0f), 0.0f);
        const float up = vxrand(300.0f);
        EXPECT_GE(up, 0.0f);
        EXPECT_LE(up, 300.0f);
        const float down = vxrand(-16.0f);
        EXPECT_LE(down, 0.0f);
        EXPECT_GE(down, -16.0f);
    }
    const float uptos[] = {300.0f, 1.0f, 0.1f, 15.0f, -7.5f};
    const unsigned top = seed_giving(32767), bottom = seed_giving(0);
    for (float upto : uptos) {
        pc::srand(top);
        EXPECT_EQ(vxrand(upto), upto);
        pc::srand(bottom);
        EXPECT_EQ(vxrand(upto), 0.0f);
    }
}

TEST_F(timing_test, SeedComesFromTheLow16BitsOfTheTime) {
    auto first_numbers = [] {
        randomize();
        return std::vector<int>{pc::rand(), pc::rand(), pc::rand()};
    };
    headless::calendar_epoch = 0x00012345u;
    const auto run1 = first_numbers();
    headless::calendar_epoch = 0x00022345u;  // 65536 s later: the same numbers
    EXPECT_EQ(first_numbers(), run1);
    headless::calendar_epoch = 0x00012346u;  // a second later: others
    EXPECT_NE(first_numbers(), run1);

    pc::srand(0x2345);
    EXPECT_EQ(pc::rand(), run1[0]);
}

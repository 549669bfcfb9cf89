// SPDX-License-Identifier: GPL-3.0-or-later
// Waits on the real host's clock, which sleeps through a busy wait until the
// next tick: back-to-back waits each take one tick, as the steps of a tune
// and the letters of a typed text do on the old PC.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/pc.h"
#include "sound/noise.h"
#include "sound/timing.h"

namespace {

TEST(sdl_clock, back_to_back_waits_take_one_tick_each) {
    // vx_delay(10) ends at the next tick, so six of them in a row take six
    // ticks (one more when the machine stalls past a tick; a wait that
    // slept a tick too long would make it twelve).
    const uint32_t start = pc::clock();
    for (int i = 0; i < 6; ++i) vx_delay(10);
    const uint32_t waited = pc::clock() - start;
    EXPECT_GE(waited, 6u);
    EXPECT_LE(waited, 7u);

    {
        std::ofstream out("clock_wait_test.no1");
        for (int i = 0; i < 9; ++i) out << "440\n";
    }
    noise tune("clock_wait_test.no1");
    std::remove("clock_wait_test.no1");
    ASSERT_EQ(tune.duration, 9);
    const uint32_t before = pc::clock();
    tune.play();
    const uint32_t played = pc::clock() - before;
    EXPECT_GE(played, 9u);
    EXPECT_LE(played, 10u);
}

}  // namespace

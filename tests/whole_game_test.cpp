// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program with a quiz: from start-up through the opening
// and the front menu, a game of four stages, the high-score entry and the
// updated table, back to the menu and out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "graphics/colours.h"
#include "tests/support/scripted_host.h"
#include "shell/shell.h"
#include "tests/support/faults.h"
#include "tests/support/quiz_driver.h"

using namespace quiz_driver;

TEST(WholeGame, FourStagesFromStartUpToTheUpdatedHighScoreTable) {
    fixture fx(quiz_lines({3, 3, 5, 3}));
    fx.dir.write("scores", "AAA 500\r\nBBB 100\r\n");
    headless::reset();
    headless::time_limit_us = int64_t(3600) * 1000000;
    headless::set_program_path(fx.dir.file("tarnwick"));

    player p;
    p.script = std::vector<act>(14, act::right);
    bool menu_started = false, table_seen = false;
    int rows = 0;
    p.also = [&] {
        // The front menu's hand on "Start": begin the game, once.
        if (!menu_started && sprite_at(310, 125) == s_hand) {
            menu_started = true;
            headless::key_at(headless::now_us(), headless::key_return);
        }
        // The high-score table after the game: a box of initials per row.
        if (p.turns.size() == 14 && !table_seen && headless::pixel(232, 82) == w_blue_grey &&
            headless::pixel(225, 305) != w_blue_grey) {
            table_seen = true;
            for (int line = 1; line <= 10; ++line)
                if (headless::pixel(232, 52 + 30 * line) == w_blue_grey) ++rows;
            headless::write_png(std::string(TARNWICK_BINARY_DIR) + "/tests/whole_game_table.png");
        }
    };
    p.install();
    const auto t0 = std::chrono::steady_clock::now();
    char name[] = "tarnwick";
    char* argv[] = {name, nullptr};
    const int code = tarnwick_main(1, argv);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    player::uninstall();
    std::printf("a whole game of four stages took %.3f s of real time\n", seconds);
    RecordProperty("real_seconds", std::to_string(seconds));

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(menu_started);
    ASSERT_EQ(p.turns.size(), 14u);
    // The stages in order, each with its fruit; the banana of stage 3's run of five.
    const int stage_of_turn[14] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4};
    for (int i = 0; i < 14; ++i) EXPECT_EQ(p.turns[i].stage, stage_of_turn[i]) << i;
    // 14 right answers and one banana: 150 before the last answer, 160 after.
    EXPECT_TRUE(score_is(p.turns[13], 150));
    EXPECT_EQ(fx.dir.read("scores"), "AAA 500\r\n*** 160\r\nBBB 100\r\n");
    EXPECT_TRUE(table_seen);
    EXPECT_EQ(rows, 3);
}

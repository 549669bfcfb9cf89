// SPDX-License-Identifier: GPL-3.0-or-later
// Golden screens of the logo, the front menu, the help screen, the
// high-score screen and the initials editor, with the test sprites.
#include <gtest/gtest.h>

#include "graphics/bgi.h"
#include "tests/support/scripted_host.h"
#include "records/help.h"
#include "records/high_scores.h"
#include "shell/shell.h"
#include "tests/support/golden.h"
#include "tests/support/scenario.h"

namespace {

const char* const ten_scores =
    "JAM 1250\r\nK.T 1100\r\nJ K 980\r\nBOB 900\r\n*** 720\r\nSUE 600\r\nAL  410\r\nMAX 300\r\n"
    "ZOE 150\r\nPAT -20\r\n";

TEST(shell_golden, logo) {
    game_screen g;
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    clearviewport();
    logo();
    EXPECT_SCREEN_MATCHES_GOLDEN("logo");
}

TEST(shell_golden, front_menu) {
    scenario s;
    s.test_sprites();
    headless::key_at(100000, headless::key_return);  // skips the opening
    headless::key_at(1000000, headless::key_down);   // the hand on "High Scores"
    s.at(1500000, [] { EXPECT_SCREEN_MATCHES_GOLDEN("front_menu"); });
    headless::key_at(1600000, headless::key_escape);
    EXPECT_EQ(s.run(), 0);
}

TEST(shell_golden, help_screen) {
    game_screen g;
    g.dir.write("help.txt",
                "Choose Start on the front menu to play.\r\n"
                "Press Return at the go button to see the question,\r\n"
                "then point at an answer before the red bar runs out.\r\n"
                "\r\n"
                "Two wrong answers in a row cost a life.\r\n");
    g.keys(1000, {headless::key_return});
    show_help();
    EXPECT_SCREEN_MATCHES_GOLDEN("help_screen");
}

TEST(shell_golden, high_score_screen) {
    game_screen g;
    g.dir.write("scores", ten_scores);
    g.keys(1000, {headless::key_return});
    high_scores();
    EXPECT_SCREEN_MATCHES_GOLDEN("high_score_screen");
}

TEST(shell_golden, initials_editor) {
    game_screen g;
    g.dir.write("scores", ten_scores);
    int64_t t = headless::now_us();
    headless::text_at(t + 10000, "j");
    headless::key_at(t + 20000, headless::key_down);  // the star becomes A
    bool looked = false;
    headless::on_poll = [&] {
        if (looked || headless::now_us() < t + 50000) return;
        looked = true;
        EXPECT_SCREEN_MATCHES_GOLDEN("initials_editor");
    };
    headless::key_at(t + 100000, headless::key_return);
    headless::key_at(t + 200000, headless::key_return);
    high_score_entry(1000);
    EXPECT_TRUE(looked);
}

}  // namespace

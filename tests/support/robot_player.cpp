// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/robot_player.h"

#include "platform/pc.h"
#include "tests/support/quiz_driver.h"
#include "tests/support/screen_reading.h"
#include "tests/support/scripted_host.h"

void robot_player::poll() {
    using namespace quiz_driver;
    const int64_t now = headless::now_us();
    if (sprite_at(310, 430) == s_strawberry) bonus_seen = true;
    if (pc::kbhit()) return;
    if (screen_reading::hand_at_go()) {
        pc::push_key(turns < turns_to_play ? headless::key_return : headless::key_escape);
        idle_since = now;
        return;
    }
    const bool answers_up = screen_reading::answers_up();
    if (answers_up && !answering) {
        answering = true;
        ++turns;
        if (screen_reading::pass_offered()) ++passes_offered;
        const int best = screen_reading::widest_answer();
        for (int i = 0; i < best; ++i) pc::push_extended_key(headless::key_down & 0xFF);
        pc::push_key(headless::key_return);
        idle_since = now;
        return;
    }
    if (!answers_up) answering = false;
    if (now - idle_since > 30000000) {
        pc::push_key(headless::key_escape);
        idle_since = now;
    }
}

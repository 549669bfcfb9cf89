// SPDX-License-Identifier: GPL-3.0-or-later
// A player for runs of the whole program in which any picture may be missing
// or wrong: Return at the go button, the widest answer chosen (the right one
// in the quiz fixture), and Escape whenever nothing was asked of it for 30
// seconds (the high-score entry, the table, a stuck screen, the menu).
// Install it with headless::on_poll = [&] { robot.poll(); }.
#pragma once

#include <cstdint>

struct robot_player {
    int turns_to_play = 1000;  // Escape at the go button after this many turns
    int turns = 0;
    bool answering = false;
    int64_t idle_since = 0;
    bool bonus_seen = false;  // a strawberry at the first bonus place
    int passes_offered = 0;   // turns that offered the pass button

    void poll();
};

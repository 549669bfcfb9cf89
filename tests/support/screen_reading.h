// SPDX-License-Identifier: GPL-3.0-or-later
// What every player of a headless game reads off the screen, in one place:
// the hand at the go button or at an answer, whether the answers are up and
// the clock running, which answer window holds the most text (the right one
// in the quiz fixture), the marks, and the time bar. The places are the
// game's own (quiz/game_state.h); the sprites are told apart as the fixture
// draws them (quiz_driver::sprite_at).
#pragma once

#include "base/player_settings.h"
#include "graphics/colours.h"
#include "quiz/game_state.h"
#include "tests/support/quiz_driver.h"
#include "tests/support/scripted_host.h"

namespace screen_reading {

// The hand's column; its place at the go button, and at answer button n
// (1 to 4, and 5 the pass button).
constexpr int hand_x = 585;
constexpr int go_hand_y = 15;
constexpr int answer_hand_y(int n) { return answer_row(n - 1) + 15; }

// The time bar, beside the answer windows: 21 columns and 231 rows.
constexpr int bar_left = 0, bar_right = 20, bar_top = answer_top, bar_bottom = answer_top + 230;

inline bool hand_at_go() { return quiz_driver::sprite_at(hand_x, go_hand_y) == quiz_driver::s_hand; }
inline bool hand_at_answer(int n) { return quiz_driver::sprite_at(hand_x, answer_hand_y(n)) == quiz_driver::s_hand; }

inline int mark_at(int w);

// The answers are up and the clock runs: the hand at the first answer, and
// the bar still red at its foot; without a time limit, which has no bar,
// the hand at the first answer and no marks yet.
inline bool answers_up() {
    if (chosen_settings.time == time_allowed::none)
        return hand_at_answer(1) && mark_at(0) < 0 && mark_at(1) < 0 && mark_at(2) < 0 && mark_at(3) < 0;
    return hand_at_answer(1) && headless::pixel(10, bar_bottom) == w_red;
}

inline bool pass_offered() { return quiz_driver::sprite_at(560, 420) == quiz_driver::s_pass; }

// The white pixels of the text in answer window w (0 to 3), and the window
// with the most of them.
inline int answer_white(int w) {
    return headless::count_colour(41, answer_row(w) + 1, 505, answer_row(w) + 49, w_white);
}
inline int widest_answer() {
    int widest = 0, most = -1;
    for (int w = 0; w < 4; ++w) {
        const int white = answer_white(w);
        if (white > most) {
            most = white;
            widest = w;
        }
    }
    return widest;
}

// The mark beside answer window w: a sprite of the fixture, or -1.
inline int mark_at(int w) { return quiz_driver::sprite_at(510, answer_row(w)); }

inline int bar_red() { return headless::count_colour(bar_left, bar_top, bar_right, bar_bottom, w_red); }
inline int bar_grey() { return headless::count_colour(bar_left, bar_top, bar_right, bar_bottom, w_dark_grey); }

}  // namespace screen_reading

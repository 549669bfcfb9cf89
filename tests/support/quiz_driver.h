// SPDX-License-Identifier: GPL-3.0-or-later
// Plays games of the quiz on the headless host: a directory of small fixture
// files (sprites that can be told apart by two probe pixels, a question file
// whose right answers are the longest), and a player that follows a script of
// answers and notes what the screen showed at each step of every turn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace quiz_driver {

// The fixture's sprites, in the asset set's order of loading.
enum sprite {
    s_strawberry, s_pineapple, s_plum, s_banana, s_go, s_button1, s_button2, s_button3, s_button4,
    s_pass, s_life, s_face0, s_face1, s_face2, s_face3, s_face4, s_facesad, s_hand, s_tick, s_cross,
    s_sound0, s_sound1, s_sound2, sprite_count
};
extern const char* const sprite_file[sprite_count];

// Which fixture sprite has its top left corner at (x, y), judged by its two
// probe pixels; -1 when none.
int sprite_at(int x, int y);

// A question of the fixture: its right answer is much wider than the wrong
// ones, so the window that shows it has the most white pixels.
std::vector<std::string> question_lines(int stage, int i);
// Plain lines of a quiz with stages of the given sizes, each closed by its
// terminator.
std::vector<std::string> quiz_lines(const std::vector<int>& stage_sizes);

// A game directory: the 23 sprites, the two life tunes (one tone each: 440 Hz
// at sound level 1, 880 Hz at 2), tunes for the plum (523 and 659 Hz), and "qse" enciphered from plain lines. The
// process works in it (chdir) until the fixture ends.
struct fixture {
    temp_dir dir;
    std::string old_dir;

    explicit fixture(const std::vector<std::string>& qse_lines);
    ~fixture();
    void write_quiz(const std::vector<std::string>& plain_lines, bool last_line_end = true) const;
};

// Opens the screen and loads the assets, as start-up does before the menu.
void start_game_system();
void stop_game_system();

enum class act {
    right,            // choose the right answer
    wrong,            // choose the first wrong answer
    pass,             // choose the pass button (the script must only ask when one is offered)
    time_out,         // let the 16 seconds run out
    time_out_return,  // Return read in the very poll that finds the time up, hand on the right answer
    right_then_return,  // choose the right answer and type Return during the pause after it
    exit_at_go,       // Escape at the go button
    exit_answering,   // Escape while the answers are shown
};

struct turn_seen {
    // At the go button, before the turn starts.
    int stage = -1;  // as the stage window shows it (1 to 9)
    int stage_fruit_name_pixels = 0;  // light grey pixels of the fruit name under "Bonus"
    int face = -1;                    // sprite at the face's place
    int lives = 0;                    // life pictures shown
    std::vector<int> bonuses;         // sprites at the bonus places, in order
    std::vector<uint8_t> score;       // the score window's pixels
    std::vector<uint8_t> remaining;   // the questions-left window's pixels
    bool go_pressed_by_player = false;  // false: a key typed earlier started it
    // While the answers are shown.
    bool pass_offered = false;
    int right_window = -1;
    int question_white = 0;  // white pixels of the question: tells questions apart
    int64_t answers_us = 0;  // when the answers were complete
    // Once the marks are shown.
    int marks[4] = {-1, -1, -1, -1};
    bool hand_shown = false;  // the hand still at an answer or the pass button
    int bar_grey = 0, bar_red = 0;  // the time bar in the last poll before it was cleared
    int64_t marked_us = 0;
};

// The player. Install it, call quiz() (or the whole program), read what it saw.
// When the script is done it leaves at the next go button; Escape answers the
// high-score entry and the table after it.
struct player {
    std::vector<act> script;
    std::vector<turn_seen> turns;
    std::function<void()> also;  // called at every poll as well
    bool taps = false;           // chooses answers and go by tapping them, as on a touch screen
    bool number_keys = false;    // chooses answers by their numbers, 1 to 4, and the pass by P

    void install();
    static void uninstall();
};

// The pixels of a window, and whether they are what a window at the same
// place shows for the number n (drawn afresh to compare).
std::vector<uint8_t> window_pixels(int x, int y, int w, int h);
bool window_shows_number(const std::vector<uint8_t>& pixels, int x, int y, int w, int h, int n);
inline bool score_is(const turn_seen& t, int n) { return window_shows_number(t.score, 460, 12, 50, 20, n); }
inline bool remaining_is(const turn_seen& t, int n) {
    return window_shows_number(t.remaining, 320, 25, 50, 20, n);
}

// The score the finished game left in "scores" for "***"; -1 when none.
int stored_score();

}  // namespace quiz_driver

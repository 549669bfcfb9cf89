// SPDX-License-Identifier: GPL-3.0-or-later
// What one game keeps while it runs: the whole game's score, lives and stage,
// and the current stage's windows, sprites and order of asking. The stage
// loop, the question turn and the closing display all work on it.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include "input/commands.h"
#include "quiz/question_file.h"

class win;
class picture;
class bitmap;

// The four answer windows stand one above the other: window w's top row is
// answer_row(w), and its button, its mark and the hand's line for it stand
// on the same row. The time bar beside them starts at the first.
constexpr int answer_top = 180;
constexpr int answer_gap = 60;
constexpr int answer_row(int w) { return answer_top + answer_gap * w; }

struct game_state {
    // The whole game.
    int16_t stage = 1;
    int16_t score = 0;
    int16_t num_lives = 4;
    command com = None;
    std::ifstream file;       // the game's own quiz, read from its file as the game goes
    std::istringstream text;  // any other quiz, read whole when it was chosen
    std::istream* in = &file; // the one of the two the game reads
    std::optional<question_reader> reader;  // of *in, from the first line on
    bool keys_said = false;                 // the live words have said how the keys answer

    // The current stage.
    win* win_stage = nullptr;
    win* win_score = nullptr;
    win* win_qs_remaining = nullptr;
    win* win_q = nullptr;
    win* win_ans[4] = {nullptr, nullptr, nullptr, nullptr};
    picture* lives[4] = {nullptr, nullptr, nullptr, nullptr};
    picture* bonuses[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    int16_t num_bonuses = 0;
    int16_t face_state = 0;
    picture* pict_go = nullptr;
    picture* pict_button1 = nullptr;
    picture* pict_button2 = nullptr;
    picture* pict_button3 = nullptr;
    picture* pict_button4 = nullptr;
    int16_t q_pos[max_questions] = {};
    int16_t q_index = 0;
    int16_t q_count = 0;
};

// The stage's bonus fruit and what a bonus of it earns; stages past the
// fourth have none (a null bitmap, no points, an empty name).
bitmap* stage_fruit(int stage);
int stage_fruit_points(int stage);
const char* stage_fruit_name(int stage);

// Time in hundredths of a second, from the 18.2 Hz clock.
int32_t hundredths_now();

// Shuffles 0 .. n-1 into order[0 .. n-1]: item i takes the free place
// numbered vxrand(n - i - 0.01) among the free places, counted from 0. The
// stage's order of asking and the turn's order of the answers.
void shuffle_order(int16_t* order, int n);

void question_turn(game_state& g);
void end_of_stage(game_state& g);

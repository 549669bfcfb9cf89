// SPDX-License-Identifier: GPL-3.0-or-later
// The question file check: everything in a question file that a player would
// meet as a fault, each with the line it is on. The file is read by the
// game's own reader (stages, groups, terminators, blank lines, the end of the
// file, the 200-group limit), and every text is laid out by the game's own
// window code at the game's font and size, so the check cannot disagree with
// the game or the screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "import/question_text.h"

struct qse_problem {
    int line;             // 1 for the file's first line
    std::string message;  // one sentence, without the file's name or line
};

struct qse_check_result {
    std::vector<qse_problem> problems;  // in line order
    std::vector<std::string> notes;     // what was done with the file, not faults
    question_form form = question_form::plain;  // the form it was read in
    int stages = 0;                     // as the game reads them
    std::vector<int> stage_sizes;       // the question groups of each stage, as the game reads them
};

// Checks a question file given as its bytes. With question_form::detect the
// form is decided by detect_form and said in a note. Opens graphics on the
// host to measure text when it is not open already (and closes it again).
// Returns false only when text cannot be measured at all.
bool check_question_file(const std::string& data, question_form form, qse_check_result& result);

// How a text lies in a window of the game: how many lines it takes and how
// many the window shows, and the words wider than the window. Measured at
// the window's text size, which the caller has selected (graphics open).
struct text_fit {
    int lines = 0;
    int shown = 0;
    std::vector<std::pair<std::string, int>> too_wide;  // each word and the pixels it needs with the margins
    bool cut_off() const { return lines > shown; }
    bool fits() const { return !cut_off() && too_wide.empty(); }
};
text_fit measure_fit(const std::string& text, float width, float height);

// The windows questions and answers are shown in, as the stage screen makes them.
constexpr float question_window_width = 610, question_window_height = 100;
constexpr float answer_window_width = 470, answer_window_height = 50;

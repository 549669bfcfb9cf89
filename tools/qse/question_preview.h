// SPDX-License-Identifier: GPL-3.0-or-later
// Every question of a file as the player will see it, on one contact sheet:
// the question window and the four answer windows drawn by the game's own
// window code on the headless screen (their real sizes, colours, font and
// word wrap), copied side by side, each under its stage and line number.
// A window whose text is cut off at its bottom, or holds a word wider than
// itself, is outlined in red.
#pragma once

#include <string>
#include <vector>

#include "import/question_check.h"
#include "import/question_text.h"

struct preview_result {
    std::string png;                    // the sheet
    int questions = 0;
    int width = 0, height = 0;          // of the sheet, in pixels
    std::vector<std::string> notes;     // what was done with the file
    std::vector<qse_problem> outlined;  // each window outlined in red, by the line of its text
};

// The questions of stage (1 on) or of every stage (0), from a plain or an
// enciphered file, read by the game's reader. False when graphics cannot
// start, with error.
bool preview_sheet(const std::string& data, question_form form, int stage, preview_result& result,
                   std::string& error);

// The sheet's layout: this many questions side by side.
constexpr int preview_columns = 4;

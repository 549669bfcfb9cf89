// SPDX-License-Identifier: GPL-3.0-or-later
// The question groups of a file as the game reads them, each with its stage
// and line, for the tools that write a file's questions out in another form
// (a spreadsheet, a contact sheet of pictures).
#pragma once

#include <string>
#include <vector>

#include "import/question_check.h"
#include "import/question_text.h"

struct question_group {
    int stage = 0;  // from 1, as the game plays them
    int line = 0;   // the question's line, from 1
    std::string texts[5];  // the question, the right answer, the three wrong ones, whole as the file holds them
};

struct file_groups {
    std::vector<question_group> groups;  // in the order of the file
    std::vector<int> stage_sizes;        // the groups of each stage
    std::vector<int> stage_lines;        // where each stage begins (its first question, or its terminator)
    std::vector<std::string> notes;      // how the file was read
    std::vector<qse_problem> not_played; // lines of the file the game takes no question from
    std::vector<qse_problem> shown_otherwise;  // lines the game shows otherwise than the file holds them
};

// Reads a plain or an enciphered file (question_form::detect decides which,
// and says so in a note) with the game's own reader, given what the game
// reads: the enciphered file as it stands, the plain one as encode writes it.
// The texts are the game's.
file_groups read_groups(const std::string& data, question_form form);

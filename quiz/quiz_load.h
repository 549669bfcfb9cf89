// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a quiz other than the game's own: a NAME.qse of the quiz screen,
// or any file given on the command line or opened by a host, plain or
// enciphered. What makes a file no quiz at all is decided here, in the
// words the authors' check uses for the same faults.
#pragma once

#include <string>

// The most a quiz file may hold. The game's largest quiz is a few hundred
// thousand bytes; a larger file is refused without being read.
constexpr long max_quiz_bytes = 4L * 1024 * 1024;

struct quiz_problem {
    long line = 0;  // from 1; 0 for the file as a whole
    std::string message;
};

// Reads the quiz in path and gives it enciphered, as the question reader
// takes it, whichever form the file is in (decided from its content, as the
// check decides). False with the first problem when the file cannot be
// read, is larger than max_quiz_bytes (found without reading it), holds a
// zero byte (no text file does), or holds not one whole question group.
// Nothing is written.
bool load_quiz(const std::string& path, std::string& enciphered, quiz_problem& problem);
// The same for a file's bytes already in memory.
bool quiz_from_bytes(const std::string& data, std::string& enciphered, quiz_problem& problem);

// The words of the faults above and of the stage faults that lead to them,
// shared with the check.
std::string too_large_problem(unsigned long long bytes);
std::string zero_byte_problem();
std::string unplayed_lines_problem(int lines, bool after_stages);
std::string no_questions_problem();
std::string empty_stage_problem(int stage);
// The line of the first zero byte of data, from 1; 0 when it holds none.
long zero_byte_line(const std::string& data);

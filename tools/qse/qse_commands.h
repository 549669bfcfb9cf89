// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of tarnwick-qse that the build of the game's own quiz runs as
// well (data/make_qse.cpp): check and encode, word for word the same, so
// that the game's file is made exactly as an author's is.
#pragma once

#include <string>
#include <vector>

#include "import/question_text.h"
#include "tools/common/command_line.h"
#include "tools/qse/answer_patterns.h"

// "label: note: text" on standard error.
void qse_note(const std::string& label, const std::string& text);

// encode (or decode) one input into output; gives the exit code.
int qse_convert(const tool_syntax& syntax, bool encode, const std::string& input, const std::string& output);

// check the inputs, each problem as "FILE:LINE: message" on standard
// output; gives the exit code. What a player could read the answers off
// (answer_patterns.h), and the facts one of the others asks too, are said
// as "FILE:LINE: note: message" on standard error, and are no problem.
int qse_check(const tool_syntax& syntax, const std::vector<std::string>& inputs, question_form form,
              const std::vector<other_quiz>& others = {});

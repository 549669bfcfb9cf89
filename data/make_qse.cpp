// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the game's question file from the plain quiz as an author would:
// `tarnwick-qse check --plain quiz.txt`, then `tarnwick-qse encode quiz.txt
// -o qse`, run through the very functions of that tool. The build stops at
// anything the check reports (FILE:LINE: message). A program of its own, so
// that building the game needs none of the libraries the tool's import and
// export read other programs' formats with.
//
//   make_qse <quiz.txt> <qse>
#include "tools/qse/qse_commands.h"

namespace {

const tool_syntax syntax = {"make_qse", "Usage: make_qse QUIZ.txt QSE\n", "", {}, {}};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage_error(syntax, "give the plain quiz and the question file to write");
    const int checked = qse_check(syntax, {argv[1]}, question_form::plain);
    if (checked != exit_ok) return checked;
    return qse_convert(syntax, true, argv[1], argv[2]);
}

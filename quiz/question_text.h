// SPDX-License-Identifier: GPL-3.0-or-later
// A question file as an editor or the game sees it: lines with their own line
// ends, a UTF-8 byte-order mark at the start, and the two forms of the file
// (plain text for authors, enciphered for the game).
#pragma once

#include <string>
#include <vector>

struct text_line {
    std::string text;    // without its line end
    std::string ending;  // "\n", "\r\n", or at the very end "\r" or ""
};

struct question_text {
    std::vector<text_line> lines;
    bool had_bom = false;  // a UTF-8 byte-order mark stood before the first line
    int mark_line = 0;     // the line an end-of-file mark (Ctrl+Z) ended, from 1; 0 if none
    std::string after_mark;  // the bytes after the mark, which the game never reads
};

// Splits a file into lines as the game reads them: a line ends at a line
// feed, and a carriage return just before it (or at the very end of the
// file) belongs to the line end, not to the text. The file ends at a DOS
// end-of-file mark (Ctrl+Z), as it does for the game. A byte-order mark at
// the start is taken off and noted.
question_text split_lines(const std::string& data);

// Puts the lines back together with their own line ends (no byte-order mark).
std::string join_lines(const question_text& text);

// How many lines end in CR LF.
int crlf_lines(const question_text& text);

// Each line enciphered or deciphered by itself; line ends are kept as they are.
question_text encipher_text(const question_text& plain);
question_text decipher_text(const question_text& enciphered);

// Notes for an author about what was done with the file's line ends,
// byte-order mark and end-of-file mark, each a full sentence without the
// file's name.
std::vector<std::string> line_end_notes(const question_text& text, bool bom_dropped);

enum class question_form { detect, plain, enciphered };

// Decides whether lines are plain or enciphered: the form in which more lines
// begin with the stage terminator "----"; when neither has any, the form with
// the blanks of ordinary prose (plain text has a blank every few letters, the
// cipher spreads them thinly). why says how it was decided.
question_form detect_form(const question_text& text, std::string& why);

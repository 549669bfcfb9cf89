// SPDX-License-Identifier: GPL-3.0-or-later
// Which format a file is in, from what it holds: a teacher's files are named
// by the program that saved them (Moodle's questions.gift.txt and
// questions.aiken.txt, an Open Trivia DB response saved as .txt), so the
// name is a hint only, used where the content fits two formats alike.
#pragma once

#include <string>

struct content_guess {
    // An import format's name ("csv", "gift", ...), "qse" for a question
    // file (plain or enciphered), or "" when the file fits no format.
    std::string format;
    // What the file was found to be, for the author: "GIFT (its {...}
    // answers)", "an old Excel workbook (.xls)", "a PNG picture".
    std::string looks_like;
};

// The format of data, the file's name (which may be "") a hint only.
content_guess guess_format(const std::string& data, const std::string& file_name);

// When data is plainly no text at all (a picture, a document, an old .xls, a
// zip archive that is no workbook): what it is, else "".
std::string binary_kind(const std::string& data);

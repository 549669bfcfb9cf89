// SPDX-License-Identifier: GPL-3.0-or-later
// What each format's reader of import/question_import.h gives back: the
// questions it found in its source, with where each stands, and what it could
// not take and why. The readers and the import that calls them both build on
// this file, and the readers know nothing of the import.
#pragma once

#include <map>
#include <string>
#include <vector>

// Where something stands in a source: a line ("12") or, for JSON, the place
// of a question in its list ("result 12").
struct import_problem {
    std::string where;
    std::string message;
};

struct source_question {
    std::string where;
    std::string texts[5];  // the question, the right answer, the three wrong ones (UTF-8)
    int stage = 0;         // 1 to 4 as the source gives it; 0 when it gives none
};

// What a format's reader found in its source.
struct source_reading {
    int found = 0;                           // questions in the source, taken or not
    std::vector<source_question> questions;  // those it could take
    std::vector<import_problem> problems;    // those it could not, each with why
    std::map<std::string, int> skipped;      // how many it could not take, by reason
    std::vector<std::string> notes;          // what else the author should know
    bool readable = true;                    // false: the source is not in its format at all
    std::string unreadable;                  // then why, with where
    void skip(const std::string& where, const std::string& reason, const std::string& message) {
        ++skipped[reason];
        if (!message.empty()) problems.push_back({where, message});
    }
};

source_reading read_csv(const std::string& data, char delimiter);
source_reading read_aiken(const std::string& data);
source_reading read_gift(const std::string& data);
source_reading read_opentdb(const std::string& data);
source_reading read_moodle_xml(const std::string& data);  // the bytes as they are: XML says its encoding

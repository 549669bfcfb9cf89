// SPDX-License-Identifier: GPL-3.0-or-later
// Questions brought in from the formats other programs keep them in, written
// out as a plain question file (five lines a group, right answer first, each
// stage closed by "----"): spreadsheets (CSV and TSV, LibreOffice's .ods,
// Excel's .xlsx, Kahoot's template), Moodle's Aiken, GIFT and XML, and Open
// Trivia DB's JSON.
//
// Each format has a reader that finds the questions of its source with where
// they stand, and says which it could not take and why; what they have in
// common (characters given their plain forms, stages, the file written) is
// done once, for all of them.
#pragma once

#include <string>
#include <vector>

#include "import/import_formats.h"
#include "import/import_source.h"

// A format by the name import takes ("csv", "gift", ...: the rows of
// import_formats.h).
bool import_format_named(const std::string& name, import_format& format);
extern const std::string import_format_names;  // "csv, tsv, ods, xlsx, kahoot, aiken, gift, moodlexml or opentdb"

// How a source is to be read, beyond its format.
struct import_options {
    int stage = 0;          // 1 to 4: every question into that stage; 0: the source's stages
    std::string separator;  // csv: ",", ";", "tab" (or a tab) or another character; "": found out
    std::string encoding;   // the text formats: a name decode_source takes; "": found out
    std::string sheet;      // ods, xlsx, kahoot: the sheet by its name; "": the first
    const std::string* exported = nullptr;  // csv, ods, xlsx: the export the source was made from, to hold it against
    import_format exported_format = import_format::csv;
    // A sheet's columns named by hand, left to right, with the names a first
    // row may have ("-" or "" for a column left out): a first row that names
    // columns itself is passed over, every other row is a question.
    std::vector<std::string> columns;
};

// Whether a --separator value names one character, and which.
bool separator_named(const std::string& name, char& separator);

// A text that import changed on its way into the game's characters.
struct text_change {
    std::string where;
    std::string which;   // "the question", "the right answer", ...
    std::string before;  // as the source has it (UTF-8)
    std::string after;   // as written
};

// The most questions a stage of the question file holds as one stage: the
// game reads 200 groups into a stage, but when a stage fills all 200 places
// it reads the terminator after them as a stage of its own, with no
// questions. So a stage is written with at most 199.
constexpr int import_stage_limit = 199;

struct import_result {
    source_reading source;     // what the reader found; its problems and skips grow with the refusals below
    std::string text;          // the plain question file
    int imported = 0;
    int per_stage[5] = {};     // [1] to [4]: questions written into each stage
    int changed = 0;           // characters given their plain forms
    int invisible = 0;         // of them, invisible formatting characters removed or made blanks
    std::vector<text_change> changes;  // every text changed, in the order of the source
    std::string read_as;       // how the source was read: its encoding, its separator, its sheet
};

// Reads data in the format and writes the plain question file. stage 1 to 4
// puts every question into that stage; 0 takes the source's stages (stage 1
// where it gives none).
import_result import_questions(import_format format, const std::string& data, int stage);
import_result import_questions(import_format format, const std::string& data, const import_options& options);

// The summary for standard error, a line at a time: questions read, each
// stage, what was skipped and why, the characters changed (quiet: the
// changes are not listed).
std::vector<std::string> import_summary(const import_result& result, bool quiet = false);

// Every text changed, "WHERE: the question changed: \"before\" -> \"after\"",
// invisible characters named in the before.
std::vector<std::string> import_changes(const import_result& result);

// Whether anything of the source was left out (the exit code then says so).
bool import_left_something_out(const import_result& result);

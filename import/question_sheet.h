// SPDX-License-Identifier: GPL-3.0-or-later
// A spreadsheet's rows of cells, however they were saved (CSV or TSV text,
// a LibreOffice or Excel workbook), and the two layouts questions come in:
// named columns (question, right, wrong1..3, stage) and Kahoot's template
// (Question, Answer 1 to 4, Time limit, Correct answer(s)).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "import/import_source.h"

struct sheet_row {
    long line = 0;                   // where the row begins: the line of a CSV file, the row of a sheet
    std::vector<std::string> cells;  // as the author sees them, UTF-8
    std::string bad;                 // not empty: the row could not be read, and why
};

struct sheet {
    std::string kind = "CSV";  // "CSV", "TSV", "the sheet", for messages
    std::vector<sheet_row> rows;
};

// CSV or TSV text (UTF-8) in rows: RFC 4180's quoting, read by libcsv in its
// strict mode; blanks are part of a field.
sheet csv_sheet(const std::string& utf8, char delimiter);

// The separator of CSV text: the one of , ; and tab that makes the first
// line name a column "question" (or Kahoot's "Question - max ..."), else the
// most frequent of them outside quotes, else a comma.
char csv_separator(const std::string& utf8);

// Questions from the rows, in either layout.
source_reading questions_by_columns(const sheet& rows);
source_reading questions_by_kahoot(const sheet& rows);

// The rows of a large sheet handed on as they are read, so that they never
// stand in memory all at once: what questions_by_columns would find, Kahoot's
// template included (known by its first rows, then held whole: it is small).
struct column_reading;
constexpr size_t kahoot_rows_looked_at = 30;
struct sheet_feed {
    sheet held;                               // the rows until the layout is known; kind is said in messages
    bool kahoot = false;                      // the rows are Kahoot's template, all held
    std::unique_ptr<column_reading> columns;  // the named columns' reading, once it is known to be theirs
    sheet_feed();
    ~sheet_feed();
};
void feed_row(sheet_feed& f, sheet_row&& row);
source_reading fed_questions(sheet_feed& f);

// Whether a column name is one the layouts know ("question", "Wrong 1",
// "Option A", "Correct answer", ...), and whether most names of a row are.
bool known_column_name(const std::string& cell);
bool names_columns(const std::vector<std::string>& cells);

// Whether the rows are Kahoot's template: its column names below rows of its
// own, as Kahoot writes it.
bool sheet_is_kahoot(const sheet& rows);

// Holds the rows against the file they were exported as (an earlier export
// of the same quiz) and against what spreadsheets do to typed text: a cell
// that a spreadsheet plainly converted (a date or a time where text stood,
// a number that lost leading zeros, a thousands separator, a trailing zero
// or its plus, a formula's result) is said with its line, as a note.
void note_spreadsheet_conversions(const sheet& rows, const sheet* exported, source_reading& out);

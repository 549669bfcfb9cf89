// SPDX-License-Identifier: GPL-3.0-or-later
// A question file written out for a spreadsheet: CSV, or a LibreOffice or
// Excel workbook, with the columns that import reads back (question, right,
// wrong1, wrong2, wrong3, stage), one row a question in the order of the
// file. The file is read by the game's own reader, so the rows are exactly
// the questions the game asks.
#pragma once

#include <string>
#include <vector>

#include "import/question_check.h"
#include "import/question_text.h"

enum class export_format { csv, ods, xlsx };

// "csv", "ods" or "xlsx".
bool export_format_named(const std::string& name, export_format& format);

struct export_result {
    std::string csv;  // what is written: the CSV text, or the workbook's bytes
    int questions = 0;
    int stages = 0;
    std::vector<std::string> notes;     // how the file was read, and how to open what was written
    std::vector<qse_problem> left_out;  // what of the file the rows do not bring back, by line
    std::vector<qse_problem> shown_otherwise;  // lines exported as the game shows them, not as the file holds them
};

// Reads a plain or enciphered file (question_form::detect decides which,
// and says so in a note) and writes its questions as CSV or as a workbook
// whose every cell is text.
export_result export_questions(const std::string& data, question_form form, export_format format);
export_result export_csv(const std::string& data, question_form form);

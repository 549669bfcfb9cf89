// SPDX-License-Identifier: GPL-3.0-or-later
// Spreadsheets in their own formats: LibreOffice's OpenDocument (.ods) and
// Excel's Office Open XML (.xlsx), both zip archives of XML (libzip,
// libxml2). Read as the text each cell shows; written with every cell as
// text, so that a spreadsheet program keeps what it shows as it was.
#pragma once

#include <string>
#include <vector>

#include "import/question_sheet.h"

enum class workbook_kind { ods, xlsx };

struct workbook_reading {
    sheet rows;                      // the sheet's rows, each with its row number (unless fed on)
    sheet_feed* feed = nullptr;      // not null: each row is handed on to it as read, never kept in rows
    std::string sheet_name;          // the sheet read
    std::vector<std::string> names;  // every sheet of the workbook, in order
    std::vector<std::string> notes;  // what the author should know (a number shown by its value, ...)
    bool ok = false;
    std::string why;  // when not ok
};

// Reads the sheet named (or, with name empty, the first) of a workbook,
// its rows handed to feed as they are read where one is given.
workbook_reading read_workbook(const std::string& bytes, workbook_kind kind, const std::string& name,
                               sheet_feed* feed = nullptr);

// Whether bytes are a zip archive, as both kinds of workbook are.
bool looks_like_zip(const std::string& bytes);

struct workbook_cell_problem {
    size_t row, column;  // from 0
    std::string message;
};

// A workbook of one sheet holding rows of text cells, every cell (and every
// cell of the columns used) formatted as text. Text that XML cannot carry
// (control characters, bytes that are not UTF-8) is written as U+FFFD and
// said in problems.
std::string write_workbook(workbook_kind kind, const std::string& sheet_name,
                           const std::vector<std::vector<std::string>>& rows,
                           std::vector<workbook_cell_problem>& problems);

// SPDX-License-Identifier: GPL-3.0-or-later
// Every format import reads, a row each: the one place that knows a format.
// Its name, the file names it usually comes under, how its content is known,
// how its bytes reach its reader and which reader that is, and its words in
// the help. The import, the tools' command line and help, install's choice
// of a reader, the page and the fuzz target all go by this table, so that a
// new format is a reader and a row.
#pragma once

#include <string>

#include "import/import_source.h"
#include "import/question_sheet.h"

// A format by the place of its row in import_formats (the fuzz target picks
// one by its number, so a new one goes at the end).
enum class import_format { csv, tsv, ods, xlsx, kahoot, aiken, gift, moodlexml, opentdb };
constexpr int import_format_count = static_cast<int>(import_format::opentdb) + 1;  // the last format's, plus one

// How a format's bytes become what its reader reads.
enum class import_kind {
    sheet,   // rows of cells, from a workbook or from text separated into cells
    text,    // text: its encoding found out (or --encoding), a zip archive refused
    markup,  // the bytes as they stand: the file says its own encoding (XML)
};

// Which workbooks a sheet format's rows may come from.
enum class import_books { none, ods, xlsx, either };

// How a file's content fits a format.
enum class content_fit {
    unknown,  // the format's content is not told apart yet: its extension says
    no,
    yes,
};

struct import_format_row {
    import_format format;
    const char* name;        // "gift", as import and install's --format take it
    const char* extensions;  // the file names it comes under, lower case, blank-separated ("" none of its own)
    content_fit (*recognise)(const std::string& data);
    import_kind kind;
    // text and markup: the reader of the text (UTF-8) or of the bytes.
    source_reading (*read)(const std::string& text);
    // sheet: the reader of the rows, where they come from, and whether they
    // are export's own columns, which --against holds to the export they
    // were made from (and whose cells a spreadsheet converted are noted).
    source_reading (*read_rows)(const sheet& rows);
    char cells;          // from text: the separator, '?' found out, '\0' never from text
    import_books books;  // from a workbook
    bool against;
    // import --help's paragraph on the format, its heading naming it; ""
    // where the row before's paragraph tells of it too.
    const char* help;
};

// (A row too few or too many does not compile.)
extern const import_format_row import_formats[import_format_count];

// The row of a format, of the name import takes ("csv"), or of a file's
// extension ("json", case ignored); nullptr where none is.
const import_format_row& import_row(import_format format);
const import_format_row* import_row_named(const std::string& name);
const import_format_row* import_row_by_extension(const std::string& extension);

// The names of the rows which(row) holds for (every row with nullptr), in
// the table's order: "csv, tsv or kahoot", or with between and last "|".
std::string import_format_list(bool (*which)(const import_format_row&) = nullptr, const char* between = ", ",
                               const char* last = " or ");

// What the command line asks of a format's options.
inline bool import_takes_sheet(const import_format_row& f) { return f.books != import_books::none; }
inline bool import_takes_separator(const import_format_row& f) { return f.cells != '\0'; }
inline bool import_takes_against(const import_format_row& f) { return f.against; }

// import --help's paragraphs on every format, in the table's order.
std::string import_formats_help();

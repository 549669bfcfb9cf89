// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/import_formats.h"

#include <cctype>
#include <vector>

#include "import/format_by_content.h"

namespace {

// Kahoot's template is a sheet like any other until its rows are read:
// its extension, or the name the author gives, says.
content_fit recognised_by_extension(const std::string&) { return content_fit::unknown; }

// Whether what the file holds is the format of the given name, as
// guess_format finds it (a sheet saved as text being CSV and TSV alike).
content_fit holds(const std::string& data, const char* name) {
    // guess_format looks through the data anew at each call, so trying several recognisers on one
    // file repeats that work. The result is copied into a string of its own, because the next step
    // may change it.
    std::string found = guess_format(data, "").format;
    // After this, "tsv" can't be the answer, so holds(data, "tsv") would give no for every file.
    // That is why the tsv row of the table uses recognised_csv too.
    if (found == "tsv") found = "csv";
    // A std::string on the left makes this compare characters, not addresses. The answer is yes or
    // no, not unknown: a guess that names another format, or none in the table, counts as no.
    return found == name ? content_fit::yes : content_fit::no;
}
// The table's recognise pointer passes only the data, so each format name needs a small function
// to carry it. The name must be spelled as guess_format spells it: a slip still compiles, and then
// the format is never recognised.
content_fit recognised_csv(const std::string& data) { return holds(data, "csv"); }
content_fit recognised_ods(const std::string& data) { return holds(data, "ods"); }
content_fit recognised_xlsx(const std::string& data) { return holds(data, "xlsx"); }
content_fit recognised_aiken(const std::string& data) { return holds(data, "aiken"); }
content_fit recognised_gift(const std::string& data) { return holds(data, "gift"); }
// The format's name goes here, not its extension: "moodlexml", though the files come as "xml". The
// same holds for "opentdb" and "json" below.
content_fit recognised_moodlexml(const std::string& data) { return holds(data, "moodlexml"); }
content_fit recognised_opentdb(const std::string& data) { return holds(data, "opentdb"); }

}  // namespace

// The rows in the order of import_format.
const import_format_row import_formats[] = {
    {import_format::csv, "csv", "csv", recognised_csv, import_kind::sheet, nullptr, questions_by_columns, '?',
     import_books::none, true,
     "  csv, tsv  a spreadsheet saved as text. The first row names the columns,\n"
     "           in any order, case ignored: question, right, wrong1, wrong2,\n"
     "           wrong3 (or \"Wrong 1\"), and stage (1 to 4) if you like; or the\n"
     "           question, four options (A to D, 1 to 4, Answer 1 to 4, or one cell\n"
     "           of options joined by |) and the right one by its letter, number or\n"
     "           text (Answer, Correct answer); or Kahoot's template. The separator (comma,\n"
     "           semicolon or tab; tsv: tab) is found out from the first row, or\n"
     "           given with --separator; the encoding (UTF-8 with or without a\n"
     "           byte-order mark, UTF-16 as Excel's \"Unicode text\" writes it,\n"
     "           Windows-1252) is found out, or given with --encoding. Fields may\n"
     "           be quoted as RFC 4180 has it (the separator, quotes doubled and\n"
     "           line breaks inside quotes), a quote inside an unquoted cell a\n"
     "           character; a quote never closed is named with the lines it would\n"
     "           take, and the rows after it read; LF or CR LF. A cell that looks like a\n"
     "           date or time a spreadsheet made of typed text is noted; with\n"
     "           --against EXPORTED (the file export wrote), every text a\n"
     "           spreadsheet turned into a number, a date or a formula's result\n"
     "           is noted with its line, and so is every other cell that differs.\n"},
    {import_format::tsv, "tsv", "tsv", recognised_csv, import_kind::sheet, nullptr, questions_by_columns, '\t',
     import_books::none, true, ""},
    {import_format::ods, "ods", "ods", recognised_ods, import_kind::sheet, nullptr, questions_by_columns, '\0',
     import_books::ods, true,
     "  ods, xlsx a LibreOffice (.ods) or Excel (.xlsx) workbook, its first sheet\n"
     "           or --sheet NAME, the columns named as for csv; each cell is read\n"
     "           as the text it shows.\n"},
    {import_format::xlsx, "xlsx", "xlsx", recognised_xlsx, import_kind::sheet, nullptr, questions_by_columns, '\0',
     import_books::xlsx, true, ""},
    {import_format::kahoot, "kahoot", "", recognised_by_extension, import_kind::sheet, nullptr, questions_by_kahoot,
     '?', import_books::either, false,
     "  kahoot   Kahoot's spreadsheet template (.xlsx, or the same rows as .ods or\n"
     "           CSV): Question, Answer 1 to 4, Time limit, Correct answer(s) by\n"
     "           number. Questions with other than one right of four answers are\n"
     "           skipped with their line; the time limit is left out.\n"},
    {import_format::aiken, "aiken", "aiken", recognised_aiken, import_kind::text, read_aiken, nullptr, '\0',
     import_books::none, false,
     "  aiken    Moodle's Aiken format: the question, its options \"A. ...\",\n"
     "           \"A) ...\" or \"A)...\", then \"ANSWER: A\"; blank lines between.\n"},
    {import_format::gift, "gift", "gift", recognised_gift, import_kind::text, read_gift, nullptr, '\0',
     import_books::none, false,
     "  gift     Moodle's GIFT: multiple-choice questions with one right (=, or a\n"
     "           weight of 100%) and three wrong (~, with or without a penalty\n"
     "           such as %-33.33333%) answers, the answers after the text or in\n"
     "           it (the missing word, shown as _____). A text's format\n"
     "           ([html], [moodle], [markdown], [plain]) becomes plain text: tags,\n"
     "           Markdown's emphasis and character references go. Titles,\n"
     "           comments, categories and feedback are left out; other kinds of\n"
     "           question are skipped. A \"{\" never closed is named with its line\n"
     "           and ends where the next question plainly begins.\n"},
    {import_format::moodlexml, "moodlexml", "xml", recognised_moodlexml, import_kind::markup, read_moodle_xml, nullptr,
     '\0', import_books::none, false,
     "  moodlexml Moodle XML, the form Moodle exports a question bank in: its\n"
     "           multiple-choice questions with one answer of fraction 100 and\n"
     "           three of 0 or a penalty; their texts (html, moodle_auto_format,\n"
     "           markdown, plain_text) made plain. Categories, names and feedback\n"
     "           are left out; other kinds of question are skipped with their\n"
     "           line, and a question with a picture is noted.\n"},
    {import_format::opentdb, "opentdb", "json", recognised_opentdb, import_kind::text, read_opentdb, nullptr, '\0',
     import_books::none, false,
     "  opentdb  Open Trivia DB's JSON, in any of its encodings (HTML, url3986,\n"
     "           base64), \"//\" lines before it passed over: difficulty easy,\n"
     "           medium and hard become stages 1, 2 and 3; true/false questions\n"
     "           are skipped.\n"},
};

// The enum's value is the index: gift is 6 and so gets the seventh row. Nothing here compares the
// row's own format with the one asked for, so rows put in another order than the enum would give
// the wrong reader without a word. A number cast to import_format must be below
// import_format_count.
const import_format_row& import_row(import_format format) { return import_formats[static_cast<int>(format)]; }

// The name must match exactly, case included: "csv" finds its row, "CSV" and "xml" find none. The
// pointer leads into the static table, so the caller neither frees it nor sees it expire.
const import_format_row* import_row_named(const std::string& name) {
    // The loop variable has to be a reference: the address of a copy would be dangling once the
    // function returns.
    for (const import_format_row& f : import_formats)
        if (name == f.name) return &f;
    return nullptr;
}

// The extension comes without its dot, since ".csv" matches no row. The first row that lists it
// wins, so an extension given to two rows would always lead to the earlier one.
const import_format_row* import_row_by_extension(const std::string& extension) {
    std::string ext = extension;
    // tolower is undefined for negative values other than EOF, which a plain char above 127 may
    // be; hence the cast to unsigned char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Without this, an empty extension would find kahoot: its row lists no extensions, so the
    // padded list below is two blanks, and so is the padded search text.
    if (ext.empty()) return nullptr;
    for (const import_format_row& f : import_formats) {
        // Blanks on both sides make the search match whole words only: " xls " is not found in "
        // xlsx ", while " xlsx " is.
        const std::string list = std::string(" ") + f.extensions + " ";
        if (list.find(" " + ext + " ") != std::string::npos) return &f;
    }
    return nullptr;
}

// With import_takes_sheet and the default separators this gives "ods, xlsx or kahoot".
std::string import_format_list(bool (*which)(const import_format_row&), const char* between, const char* last) {
    // The names are gathered first because the separator before the last one depends on how many
    // there are.
    std::vector<const char*> names;
    for (const import_format_row& f : import_formats)
        if (!which || which(f)) names.push_back(f.name);
    std::string list;
    // The first name is tested for before the last, so a lone name gets no separator. Of three
    // names, the second is preceded by between and the third by last; with no names the list stays
    // empty.
    for (size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? last : between) + std::string(names[i]);
    return list;
}

std::string import_formats_help() {
    std::string help;
    // The paragraphs are joined with nothing between them, so each one that isn't empty must end
    // with its own line break, or the next heading would run on in the same line.
    for (const import_format_row& f : import_formats) help += f.help;
    return help;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A spreadsheet's questions by named columns: the first row names the
// columns (question, right, wrong1, wrong2, wrong3 and, if wanted, stage; in
// any order, case ignored), every further row is a question. CSV and TSV
// are read into rows by libcsv in its strict mode, RFC 4180's quoting: a
// field in double quotes may hold the delimiter, line breaks and doubled
// quotes. Blanks are part of a field, as the RFC has it.
#include <csv.h>

#include <algorithm>
#include <cctype>

#include "import/question_sheet.h"

namespace {

enum column_kind { c_unused, c_question, c_right, c_wrong, c_stage };

struct column {
    column_kind kind = c_unused;
    int wrong = 0;  // c_wrong: 1 for wrong1
};

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool blank(const std::string& s) { return trimmed(s).empty(); }

struct column_reading {
    source_reading out;
    std::vector<column> columns;
    bool header_done = false;
    std::vector<std::string> row;
    long row_line = 0;

    void header() {
        std::vector<std::string> lacking;
        bool seen[5] = {};  // question, right, wrong1..3
        std::vector<std::string> unused;
        for (size_t i = 0; i < row.size(); ++i) {
            const std::string name = lower(trimmed(row[i]));
            column c;
            if (name == "question") c.kind = c_question;
            else if (name == "right") c.kind = c_right;
            else if (name == "stage") c.kind = c_stage;
            else if (name.size() > 5 && name.size() <= 8 && name.compare(0, 5, "wrong") == 0 &&
                     name.find_first_not_of("0123456789", 5) == std::string::npos && name[5] != '0') {
                // wrong1 to wrong999: wrong answers past the third are counted as answers too
                c.kind = c_wrong;
                c.wrong = std::atoi(name.c_str() + 5);
            } else if (!name.empty())
                unused.push_back("\"" + trimmed(row[i]) + "\"");
            for (const column& before : columns)
                if (c.kind != c_unused && before.kind == c.kind && before.wrong == c.wrong) {
                    out.readable = false;
                    out.unreadable = std::to_string(row_line) + ": the first row names the column \"" + name + "\" twice";
                    return;
                }
            if (c.kind == c_question) seen[0] = true;
            if (c.kind == c_right) seen[1] = true;
            if (c.kind == c_wrong && c.wrong <= 3) seen[1 + c.wrong] = true;
            columns.push_back(c);
        }
        const char* const names[5] = {"question", "right", "wrong1", "wrong2", "wrong3"};
        for (int i = 0; i < 5; ++i)
            if (!seen[i]) lacking.push_back(names[i]);
        if (!lacking.empty()) {
            for (const std::string& cell : row)
                if (lower(trimmed(cell)).compare(0, 10, "question -") == 0 ||
                    lower(trimmed(cell)).compare(0, 8, "answer 1") == 0) {
                    out.readable = false;
                    out.unreadable = std::to_string(row_line) +
                                     ": these are the columns of Kahoot's template, which import kahoot reads";
                    return;
                }
            std::string list;
            for (size_t i = 0; i < lacking.size(); ++i)
                list += (i ? (i + 1 == lacking.size() ? " and " : ", ") : "") + lacking[i];
            out.readable = false;
            out.unreadable = std::to_string(row_line) + ": the first row must name the columns question, right, wrong1, wrong2 and "
                             "wrong3 (in any order, and stage if you like); it has no " + list;
            return;
        }
        if (!unused.empty()) {
            std::string list;
            for (size_t i = 0; i < unused.size(); ++i) list += (i ? ", " : "") + unused[i];
            out.notes.push_back("the column" + std::string(unused.size() == 1 ? " " : "s ") + list +
                                (unused.size() == 1 ? " is" : " are") + " not for the game and left out");
        }
    }

    void question() {
        const std::string where = std::to_string(row_line);
        // A row of empty cells is a row the spreadsheet had no question in.
        if (std::all_of(row.begin(), row.end(), blank)) return;
        ++out.found;
        if (row.size() > columns.size())
            for (size_t i = columns.size(); i < row.size(); ++i)
                if (!blank(row[i])) {
                    out.skip(where, "with more cells than the first row names",
                             "this row has " + std::to_string(row.size()) + " cells, but the first row names " +
                                 std::to_string(columns.size()) + " columns");
                    return;
                }
        source_question q;
        q.where = where;
        std::vector<std::pair<int, std::string>> wrongs;  // by column number
        for (size_t i = 0; i < columns.size() && i < row.size(); ++i) {
            const column& c = columns[i];
            if (c.kind == c_question) q.texts[0] = row[i];
            if (c.kind == c_right) q.texts[1] = row[i];
            if (c.kind == c_wrong && !blank(row[i])) wrongs.push_back({c.wrong, row[i]});
            if (c.kind == c_stage) {
                const std::string s = trimmed(row[i]);
                if (s.empty()) continue;
                if (s.size() != 1 || s[0] < '1' || s[0] > '4') {
                    out.skip(where, "with a stage not from 1 to 4",
                             "the stage \"" + s + "\" is not 1, 2, 3 or 4");
                    return;
                }
                q.stage = s[0] - '0';
            }
        }
        if (blank(q.texts[0])) {
            out.skip(where, "with an empty text", "the question is empty");
            return;
        }
        if (blank(q.texts[1])) {
            out.skip(where, "without a right answer", "the right answer is empty");
            return;
        }
        if (wrongs.size() != 3) {
            out.skip(where, "without four answers",
                     "the question has " + std::to_string(wrongs.size()) + " wrong answer" +
                         (wrongs.size() == 1 ? "" : "s") + " besides the right one; the game needs three");
            return;
        }
        std::sort(wrongs.begin(), wrongs.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 0; i < 3; ++i) q.texts[2 + i] = wrongs[i].second;
        out.questions.push_back(q);
    }

};

// The rows as libcsv gives them, each with the line it begins on.
struct csv_rows {
    sheet out;
    std::vector<std::string> row;
    long row_line = 0;
    bool in_row = false;
    void end_row() {
        out.rows.push_back({row_line, row, ""});
        row.clear();
        in_row = false;
    }
};

void on_field(void* s, size_t len, void* data) {
    static_cast<csv_rows*>(data)->row.emplace_back(static_cast<const char*>(s), len);
}

void on_row(int, void* data) { static_cast<csv_rows*>(data)->end_row(); }

int no_blanks_trimmed(unsigned char) { return 0; }

// The first line's fields split by d outside quotes.
std::vector<std::string> first_line_split(const std::string& text, char d) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == d)
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

}  // namespace

char csv_separator(const std::string& text) {
    const char candidates[] = {',', ';', '\t'};
    char best = ',';
    size_t most = 1;
    for (char d : candidates) {
        const std::vector<std::string> names = first_line_split(text, d);
        for (const std::string& n : names) {
            const std::string name = lower(trimmed(n));
            if (name == "question" || name.compare(0, 10, "question -") == 0) return d;
        }
        if (names.size() > most) {
            most = names.size();
            best = d;
        }
    }
    return best;
}

sheet csv_sheet(const std::string& data, char delimiter) {
    csv_rows r;
    r.out.kind = delimiter == '\t' ? "TSV" : "CSV";
    csv_parser p;
    if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        r.out.rows.push_back({1, {}, "the CSV reader did not start"});
        return r.out;
    }
    csv_set_delim(&p, static_cast<unsigned char>(delimiter));
    csv_set_space_func(&p, no_blanks_trimmed);
    size_t i = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    long line = 1;
    // A byte at a time, so that every row is known by the line it begins on.
    for (; i < data.size(); ++i) {
        const char c = data[i];
        if (!r.in_row && c != '\r' && c != '\n') {
            r.in_row = true;
            r.row_line = line;
        }
        if (csv_parse(&p, &c, 1, on_field, on_row, &r) != 1) {
            r.out.rows.push_back({r.row_line, {},
                                  "this row is not valid " + r.out.kind + " at line " + std::to_string(line) +
                                      ": a quote may stand only around a whole field, and a quote inside a "
                                      "quoted field is doubled"});
            // Start again on the next line.
            csv_fini(&p, nullptr, nullptr, nullptr);
            r.row.clear();
            r.in_row = false;
            i = data.find('\n', i);
            if (i == std::string::npos) break;
            ++line;
            continue;
        }
        if (c == '\n') ++line;
    }
    if (csv_fini(&p, on_field, on_row, &r) != 0)
        r.out.rows.push_back({r.row_line, {}, "a quoted field of this row is never closed: its closing quote is missing"});
    csv_free(&p);
    return r.out;
}

source_reading questions_by_columns(const sheet& rows) {
    column_reading r;
    for (const sheet_row& row : rows.rows) {
        if (!r.out.readable) break;
        r.row_line = row.line;
        if (!row.bad.empty()) {
            if (!r.header_done) {
                r.out.readable = false;
                r.out.unreadable = std::to_string(row.line) + ": the first row cannot be read: " + row.bad;
                break;
            }
            ++r.out.found;
            r.out.skip(std::to_string(row.line), "that are not valid " + rows.kind, row.bad);
            continue;
        }
        r.row = row.cells;
        if (!r.header_done) {
            // Rows of empty cells above the names are no part of the table.
            if (std::all_of(r.row.begin(), r.row.end(), blank)) continue;
            r.header_done = true;
            r.header();
        } else {
            r.question();
        }
    }
    if (r.out.readable && !r.header_done) {
        r.out.readable = false;
        r.out.unreadable = "1: the file is empty: its first row must name the columns question, right, "
                           "wrong1, wrong2 and wrong3";
    }
    return r.out;
}

source_reading read_csv(const std::string& data, char delimiter) {
    return questions_by_columns(csv_sheet(data, delimiter));
}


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
#include <cstdlib>
#include <initializer_list>

#include "import/question_sheet.h"

namespace {

// What a column holds, known by the name in its first row. The right answer
// comes as its text (right), or, beside four options, by its letter, its
// number or its text (correct); "answer" and "correct answer" are either,
// as the other columns decide.
enum column_kind { c_unused, c_question, c_right, c_wrong, c_stage, c_option, c_options, c_correct, c_either };

struct column {
    column_kind kind = c_unused;
    int number = 0;  // c_wrong: 1 for wrong1; c_option: 1 for A or 1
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

// A column's name as the layouts compare it: lower case, "_" and "-" as
// blanks, one blank between words, Kahoot's " - max 120 characters" and a
// "(s)" or a closing ":" left out.
std::string column_name(const std::string& cell) {
    std::string n = lower(trimmed(cell));
    const size_t dash = n.find(" - ");
    if (dash != std::string::npos) n.erase(dash);
    const size_t plural = n.find("(s)");
    if (plural != std::string::npos) n.erase(plural, 3);
    const size_t paren = n.find('(');
    if (paren != std::string::npos && paren > 0) n.erase(paren);
    std::string out;
    for (char c : n) {
        if (c == '_' || c == '-' || c == '\t') c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == ':' || out.back() == '?' || out.back() == '.'))
        out.pop_back();
    return out;
}

// "wrong1", "wrong 1", "wrong answer 2", "incorrect 3": the number after a
// word of the list; 0 when the name is the word alone, -1 when neither.
int numbered(const std::string& name, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        const std::string word = w;
        if (name.compare(0, word.size(), word) != 0) continue;
        std::string rest = name.substr(word.size());
        if (rest.empty()) return 0;
        if (rest[0] == ' ') rest.erase(0, 1);
        if (!rest.empty() && rest.size() <= 3 && rest.find_first_not_of("0123456789") == std::string::npos &&
            rest[0] != '0')
            return std::atoi(rest.c_str());
    }
    return -1;
}

// "a" to "d", "option b", "choice 3", "answer 4": the option's number.
int option_number(const std::string& name) {
    std::string rest = name;
    for (const char* word : {"option ", "choice ", "answer ", "alternative "})
        if (rest.compare(0, std::char_traits<char>::length(word), word) == 0) {
            rest.erase(0, std::char_traits<char>::length(word));
            break;
        }
    // (A to F and 1 to 6: a question's options, and one or two past the
    // game's four, which the question is then skipped for.)
    if (rest.size() == 1 && rest[0] >= 'a' && rest[0] <= 'f') return rest[0] - 'a' + 1;
    if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '6') return rest[0] - '0';
    return 0;
}

column column_named(const std::string& cell) {
    const std::string name = column_name(cell);
    column c;
    if (name == "question" || name == "questions" || name == "question text" || name == "q")
        c.kind = c_question;
    else if (name == "stage")
        c.kind = c_stage;
    else if (name == "right" || name == "right answer" || name == "correct answer text")
        c.kind = c_right;
    else if (name == "answer" || name == "correct" || name == "correct answer" || name == "correct answers" ||
             name == "correct option" || name == "correct choice" || name == "right option" || name == "key" ||
             name == "answer key" || name == "solution")
        c.kind = c_either;
    else if (name == "options" || name == "choices" || name == "answers" || name == "all answers")
        c.kind = c_options;
    else if (const int n = numbered(name, {"wrong answer", "wrong", "incorrect answer", "incorrect", "distractor"});
             n >= 0) {
        c.kind = c_wrong;
        c.number = n;
    } else if (const int o = option_number(name)) {
        c.kind = c_option;
        c.number = o;
    }
    return c;
}

// "B", "b)", "2", "2.0", "Option B": which of n options a cell names by its
// letter or number; 0 when it names none so.
int option_named(const std::string& cell, int n) {
    std::string t = lower(trimmed(cell));
    for (const char* word : {"option ", "answer ", "choice "})
        if (t.compare(0, std::char_traits<char>::length(word), word) == 0)
            t.erase(0, std::char_traits<char>::length(word));
    if (!t.empty() && (t.back() == ')' || t.back() == '.')) t.pop_back();
    if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0) t.erase(t.size() - 2);
    if (t.size() != 1) return 0;
    if (t[0] >= 'a' && t[0] < 'a' + n) return t[0] - 'a' + 1;
    if (t[0] >= '1' && t[0] < '1' + n) return t[0] - '0';
    return 0;
}

// The options of a cell that holds them all, "Paris | Lyon | Nice | Lille".
std::vector<std::string> joined_options(const std::string& cell) {
    std::vector<std::string> out;
    size_t from = 0;
    while (true) {
        const size_t bar = cell.find('|', from);
        out.push_back(trimmed(cell.substr(from, bar == std::string::npos ? std::string::npos : bar - from)));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return out;
}

const char* const layouts_said =
    "the first row must name the columns of one of these layouts (in any order, case ignored): question, right, "
    "wrong1, wrong2 and wrong3 (or \"Wrong 1\", \"Incorrect answer 1\"); question, options A to D (or 1 to 4, "
    "\"Answer 1\" to \"Answer 4\") and the correct answer by its letter, number or text (\"Answer\", \"Correct "
    "answer\"); or question, \"Options\" joined by | and the correct answer; stage if you like";

}  // namespace

// The named columns' layout read a row at a time.
struct column_reading {
    source_reading out;
    std::vector<column> columns;
    bool header_done = false;
    bool by_options = false;  // the right answer named among options, not given as a text
    std::vector<std::string> row;
    long row_line = 0;

    bool has(column_kind kind) const {
        return std::any_of(columns.begin(), columns.end(), [kind](const column& c) { return c.kind == kind; });
    }

    void refuse(const std::string& why) {
        out.readable = false;
        out.unreadable = std::to_string(row_line) + ": " + why;
    }

    void header() {
        std::vector<std::string> unused;
        int next_wrong = 1;
        for (size_t i = 0; i < row.size(); ++i) {
            column c = column_named(row[i]);
            if (c.kind == c_wrong && c.number == 0) c.number = next_wrong;
            if (c.kind == c_wrong) next_wrong = c.number + 1;
            if (c.kind == c_unused && !blank(row[i])) unused.push_back("\"" + trimmed(row[i]) + "\"");
            for (const column& before : columns)
                if (c.kind != c_unused && before.kind == c.kind && before.number == c.number)
                    return refuse("the first row names the column \"" + column_name(row[i]) + "\" twice");
            columns.push_back(c);
        }
        // The options decide what "answer" or "correct" holds.
        int options = 0;
        for (const column& c : columns) options += c.kind == c_option;
        by_options = options > 0 || has(c_options);
        for (column& c : columns)
            if (c.kind == c_either) c.kind = by_options ? c_correct : c_right;
        if (std::count_if(columns.begin(), columns.end(), [](const column& c) { return c.kind == c_right; }) > 1 ||
            std::count_if(columns.begin(), columns.end(), [](const column& c) { return c.kind == c_correct; }) > 1)
            return refuse("the first row names more than one column of the right answer");
        bool wrongs[4] = {};
        for (const column& c : columns)
            if (c.kind == c_wrong && c.number <= 3) wrongs[c.number] = true;
        const bool by_texts = has(c_question) && has(c_right) && wrongs[1] && wrongs[2] && wrongs[3];
        bool four = true;
        for (int o = 1; o <= 4; ++o)
            four = four && std::any_of(columns.begin(), columns.end(),
                                       [o](const column& c) { return c.kind == c_option && c.number == o; });
        const bool by_letter = has(c_question) && has(c_correct) && (four || has(c_options));
        if (!(by_options ? by_letter : by_texts)) {
            std::vector<std::string> lacking;
            if (!has(c_question)) lacking.push_back("question");
            if (by_options && !has(c_correct)) lacking.push_back("correct answer");
            if (by_options && !four && !has(c_options)) lacking.push_back("options A to D");
            if (!by_options && !has(c_right)) lacking.push_back("right");
            for (int w = 1; w <= 3 && !by_options; ++w)
                if (!wrongs[w]) lacking.push_back("wrong" + std::to_string(w));
            std::string list;
            for (size_t i = 0; i < lacking.size(); ++i)
                list += (i ? (i + 1 == lacking.size() ? " and " : ", ") : "") + lacking[i];
            return refuse(std::string(layouts_said) + "; it has no " + list);
        }
        if (!unused.empty()) {
            std::string list;
            for (size_t i = 0; i < unused.size(); ++i) list += (i ? ", " : "") + unused[i];
            out.notes.push_back("the column" + std::string(unused.size() == 1 ? " " : "s ") + list +
                                (unused.size() == 1 ? " is" : " are") + " not for the game and left out");
        }
    }

    // The four options of the row and which is right, or false with the
    // question skipped.
    bool right_among_options(const std::string& where, source_question& q, const std::string& correct,
                             std::vector<std::pair<int, std::string>>& options) {
        std::sort(options.begin(), options.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> texts;
        for (const auto& o : options)
            if (!blank(o.second)) texts.push_back(o.second);
        if (texts.size() != 4) {
            out.skip(where, "without four answers",
                     "the question has " + std::to_string(texts.size()) + " option" + (texts.size() == 1 ? "" : "s") +
                         "; the game needs four, one of them right");
            return false;
        }
        int right = option_named(correct, 4);
        for (int i = 0; i < 4 && right == 0; ++i)
            if (trimmed(texts[i]) == trimmed(correct)) right = i + 1;
        for (int i = 0; i < 4 && right == 0; ++i)
            if (lower(trimmed(texts[i])) == lower(trimmed(correct))) right = i + 1;
        if (blank(correct)) {
            out.skip(where, "without a right answer", "the correct answer is empty");
            return false;
        }
        if (right == 0) {
            out.skip(where, "without a right answer",
                     "the correct answer \"" + trimmed(correct) +
                         "\" is neither the letter (A to D), the number (1 to 4) nor the text of an option");
            return false;
        }
        q.texts[1] = texts[right - 1];
        int w = 2;
        for (int i = 0; i < 4; ++i)
            if (i != right - 1) q.texts[w++] = texts[i];
        return true;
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
        std::vector<std::pair<int, std::string>> wrongs, options;  // by their number
        std::string correct;
        for (size_t i = 0; i < columns.size() && i < row.size(); ++i) {
            const column& c = columns[i];
            if (c.kind == c_question) q.texts[0] = row[i];
            if (c.kind == c_right) q.texts[1] = row[i];
            if (c.kind == c_correct) correct = row[i];
            if (c.kind == c_wrong && !blank(row[i])) wrongs.push_back({c.number, row[i]});
            if (c.kind == c_option) options.push_back({c.number, row[i]});
            if (c.kind == c_options)
                for (const std::string& o : joined_options(row[i])) options.push_back({100 + int(options.size()), o});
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
        if (by_options) {
            if (right_among_options(where, q, correct, options)) out.questions.push_back(q);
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

    void take(const sheet_row& given, const std::string& kind);
    source_reading finish();
};

namespace {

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
        // Kahoot's names hold commas of their own ("Time limit (sec) - 5,
        // 10, 20 ..."), so its question column is known by the first
        // answer's beside it, as no split on a wrong separator has them.
        bool kahoot_question = false, kahoot_answer = false;
        for (const std::string& n : names) {
            const std::string name = lower(trimmed(n));
            if (name == "question") return d;
            kahoot_question = kahoot_question || name.compare(0, 10, "question -") == 0;
            kahoot_answer = kahoot_answer || name.compare(0, 8, "answer 1") == 0;
        }
        if (kahoot_question && kahoot_answer) return d;
        if (names.size() > most) {
            most = names.size();
            best = d;
        }
    }
    return best;
}

namespace {

// Where quotes stand, beside libcsv, which reads in its lenient mode so that
// a quote inside an unquoted field is a character, as spreadsheets read
// `a 5" screen`; a quote that closes a quoted field must still be followed
// by the separator or the line's end, as RFC 4180 has it.
struct quote_state {
    bool field_start = true, quoted = false, closing = false;

    // False when c makes the row no valid CSV.
    bool take(char c, char delimiter) {
        if (quoted) {
            if (!closing) {
                closing = c == '"';
                return true;
            }
            closing = false;
            if (c == '"') return true;  // a quote doubled
            if (c != delimiter && c != '\r' && c != '\n') return false;
            quoted = false;
        } else if (field_start && c == '"') {
            quoted = true;
            field_start = false;
            return true;
        }
        field_start = c == delimiter || c == '\r' || c == '\n';
        return true;
    }
};

// The most quotes never closed that are read round, each from the line
// after its row: past them the rest of the file is one row that is named.
constexpr int unclosed_retries = 100;

}  // namespace

sheet csv_sheet(const std::string& data, char delimiter) {
    csv_rows r;
    r.out.kind = delimiter == '\t' ? "TSV" : "CSV";
    size_t i = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    long line = 1;
    for (int pass = 0;; ++pass) {
        csv_parser p;
        if (csv_init(&p, CSV_STRICT_FINI) != 0) {
            r.out.rows.push_back({1, {}, "the CSV reader did not start"});
            return r.out;
        }
        csv_set_delim(&p, static_cast<unsigned char>(delimiter));
        csv_set_space_func(&p, no_blanks_trimmed);
        quote_state quotes;
        size_t row_start = i;
        long spanned_to = 0;  // the line a quoted field ran to where it could not end
        // A byte at a time, so that every row is known by the line it begins on.
        for (; i < data.size(); ++i) {
            const char c = data[i];
            if (!r.in_row && c != '\r' && c != '\n') {
                r.in_row = true;
                r.row_line = line;
                row_start = i;
            }
            const bool fits = quotes.take(c, delimiter);
            // A quoted field that runs over lines to a quote that cannot
            // close it began with a quote never closed: read again below.
            if (!fits && quotes.quoted && line > r.row_line && pass < unclosed_retries) {
                spanned_to = line;
                break;
            }
            if (!fits || csv_parse(&p, &c, 1, on_field, on_row, &r) != 1) {
                r.out.rows.push_back({r.row_line,
                                      {},
                                      "this row is not valid " + r.out.kind + " at line " + std::to_string(line) +
                                          ": a quote that closes a quoted field must stand before the separator or "
                                          "the line's end, and a quote inside a quoted field is doubled"});
                // Start again on the next line.
                csv_fini(&p, nullptr, nullptr, nullptr);
                r.row.clear();
                r.in_row = false;
                quotes = quote_state();
                i = data.find('\n', i);
                if (i == std::string::npos) break;
                ++line;
                continue;
            }
            if (c == '\n') ++line;
        }
        // (libcsv's lenient mode closes such a field at the end itself.)
        const bool unclosed = spanned_to > 0 || (quotes.quoted && !quotes.closing);
        if (!unclosed || pass == unclosed_retries) {
            if (unclosed) {
                csv_fini(&p, nullptr, nullptr, nullptr);
                r.out.rows.push_back({r.row_line, {}, "a quoted field of this row is never closed"});
            } else {
                csv_fini(&p, on_field, on_row, &r);
            }
            csv_free(&p);
            return r.out;
        }
        csv_fini(&p, nullptr, nullptr, nullptr);
        csv_free(&p);
        // A quote never closed would take every line after it into one
        // cell: the row is named with what it would take, and the lines
        // after its first are read again as rows of their own.
        long lines = spanned_to > 0
                         ? spanned_to - r.row_line
                         : static_cast<long>(std::count(data.begin() + static_cast<long>(row_start), data.end(), '\n'));
        if (spanned_to == 0 && data.back() == '\n') --lines;
        const std::string to = spanned_to > 0 ? "line " + std::to_string(spanned_to) : "the end of the file";
        r.out.rows.push_back(
            {r.row_line,
             {},
             lines == 0 ? std::string("a quote in this row is never closed: its closing quote is missing")
                        : "a quote in this row is never closed: read so, it would take the " + std::to_string(lines) +
                              " line" + (lines == 1 ? "" : "s") + " after it, to " + to +
                              ", into one cell; the row is skipped and the lines after it read as rows"});
        r.row.clear();
        r.in_row = false;
        i = data.find('\n', row_start);
        if (i == std::string::npos) return r.out;
        ++i;
        line = r.row_line + 1;
    }
}

bool known_column_name(const std::string& cell) { return column_named(cell).kind != c_unused; }

bool names_columns(const std::vector<std::string>& cells) {
    int named = 0, known = 0;
    for (const std::string& c : cells)
        if (!blank(c)) ++named, known += known_column_name(c);
    return named > 0 && known * 2 >= named;
}

// One row of the named columns' layout, in its turn: the first that is not
// empty names the columns, those after it are questions.
void column_reading::take(const sheet_row& given, const std::string& kind) {
    if (!out.readable) return;
    row_line = given.line;
    if (!given.bad.empty()) {
        if (!header_done) {
            out.readable = false;
            out.unreadable = std::to_string(given.line) + ": the first row cannot be read: " + given.bad;
            return;
        }
        ++out.found;
        out.skip(std::to_string(given.line), "that are not valid " + kind, given.bad);
        return;
    }
    row = given.cells;
    if (!header_done) {
        // Rows of empty cells above the names are no part of the table.
        if (std::all_of(row.begin(), row.end(), blank)) return;
        header_done = true;
        header();
    } else {
        question();
    }
}

source_reading column_reading::finish() {
    if (out.readable && !header_done) {
        out.readable = false;
        out.unreadable =
            "1: the file is empty: its first row must name the columns question, right, "
            "wrong1, wrong2 and wrong3";
    }
    return std::move(out);
}

namespace {

source_reading as_kahoot(const sheet& rows) {
    source_reading kahoot = questions_by_kahoot(rows);
    kahoot.notes.insert(kahoot.notes.begin(), "read as Kahoot's template, by its column names");
    return kahoot;
}

}  // namespace

source_reading questions_by_columns(const sheet& rows) {
    // Kahoot's template, however it was saved, has rows of its own above its
    // column names.
    if (sheet_is_kahoot(rows)) return as_kahoot(rows);
    column_reading r;
    for (const sheet_row& row : rows.rows) r.take(row, rows.kind);
    return r.finish();
}

sheet_feed::sheet_feed() = default;
sheet_feed::~sheet_feed() = default;

void feed_row(sheet_feed& f, sheet_row&& row) {
    if (f.columns) {
        f.columns->take(row, f.held.kind);
        return;
    }
    f.held.rows.push_back(std::move(row));
    // Kahoot's template is known by its first rows; a sheet that is not it
    // is read a row at a time from then on.
    if (f.kahoot || f.held.rows.size() < kahoot_rows_looked_at) return;
    f.kahoot = sheet_is_kahoot(f.held);
    if (f.kahoot) return;
    f.columns.reset(new column_reading);
    for (const sheet_row& held : f.held.rows) f.columns->take(held, f.held.kind);
    f.held.rows.clear();
    f.held.rows.shrink_to_fit();
}

source_reading fed_questions(sheet_feed& f) {
    if (!f.columns) return questions_by_columns(f.held);
    return f.columns->finish();
}

source_reading read_csv(const std::string& data, char delimiter) {
    return questions_by_columns(csv_sheet(data, delimiter));
}


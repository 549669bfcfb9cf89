// SPDX-License-Identifier: GPL-3.0-or-later
// Kahoot's spreadsheet template: rows of instructions, then a row naming the
// columns ("Question - max 120 characters", "Answer 1 - max 75 characters"
// to "Answer 4 ...", "Time limit (sec) ...", "Correct answer(s) - choose at
// least one"), then a question a row, numbered in the first column. The
// correct answer is given by its number; a question with more than one
// right answer, or with fewer than four answers, is skipped with its line.
// The time limit has no place in the game (every question has 16 seconds).
#include <algorithm>
#include <cctype>

#include "import/question_sheet.h"

namespace {

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool begins(const std::string& cell, const char* name) {
    const std::string n = lower(trimmed(cell));
    const size_t len = std::char_traits<char>::length(name);
    return n.compare(0, len, name) == 0 && (n.size() == len || !std::isalnum(static_cast<unsigned char>(n[len])));
}

struct kahoot_columns {
    int question = -1, answers[4] = {-1, -1, -1, -1}, correct = -1;
    bool found() const {
        return question >= 0 && correct >= 0 &&
               std::all_of(std::begin(answers), std::end(answers), [](int a) { return a >= 0; });
    }
};

kahoot_columns columns_named(const std::vector<std::string>& cells) {
    kahoot_columns c;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int at = static_cast<int>(i);
        if (begins(cells[i], "question")) c.question = at;
        if (begins(cells[i], "correct answer") || begins(cells[i], "correct answer(s)")) c.correct = at;
        for (int a = 0; a < 4; ++a)
            if (begins(cells[i], ("answer " + std::to_string(a + 1)).c_str())) c.answers[a] = at;
    }
    return c;
}

std::string cell(const std::vector<std::string>& cells, int i) {
    return i >= 0 && static_cast<size_t>(i) < cells.size() ? cells[static_cast<size_t>(i)] : "";
}

// "2", "2.0" (a number cell) or "1,3": the numbers named.
bool numbers_in(const std::string& text, std::vector<int>& numbers) {
    numbers.clear();
    std::string t = trimmed(text);
    size_t i = 0;
    while (i < t.size()) {
        if (t[i] == ',' || t[i] == ';' || t[i] == ' ') {
            ++i;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
        int n = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && n < 1000) n = n * 10 + (t[i++] - '0');
        if (i + 1 < t.size() && t[i] == '.' && t[i + 1] == '0') {  // a whole number written as a decimal
            i += 2;
            while (i < t.size() && t[i] == '0') ++i;
        }
        numbers.push_back(n);
    }
    return !numbers.empty();
}

}  // namespace

bool sheet_is_kahoot(const sheet& rows) {
    // The template's own rows come first: its column names are in its
    // eighth row, and never in the first.
    for (size_t r = 0; r < rows.rows.size() && r < kahoot_rows_looked_at; ++r) {
        if (r == 0 && columns_named(rows.rows[r].cells).found()) return false;
        if (columns_named(rows.rows[r].cells).found()) return true;
    }
    return false;
}

source_reading questions_by_kahoot(const sheet& rows) {
    source_reading out;
    kahoot_columns c;
    size_t r = 0;
    for (; r < rows.rows.size() && !c.found(); ++r) c = columns_named(rows.rows[r].cells);
    if (!c.found()) {
        out.readable = false;
        out.unreadable = "1: no row names the columns of Kahoot's template (Question, Answer 1 to Answer 4 and "
                         "Correct answer(s))";
        return out;
    }
    for (; r < rows.rows.size(); ++r) {
        const sheet_row& row = rows.rows[r];
        const std::string where = std::to_string(row.line);
        if (!row.bad.empty()) {
            ++out.found;
            out.skip(where, "that are not valid " + rows.kind, row.bad);
            continue;
        }
        source_question q;
        q.where = where;
        const std::string question = cell(row.cells, c.question);
        std::string answers[4];
        int given = 0;
        for (int a = 0; a < 4; ++a) {
            answers[a] = cell(row.cells, c.answers[a]);
            given += !trimmed(answers[a]).empty();
        }
        // The template's numbered rows without a question.
        if (trimmed(question).empty() && given == 0) continue;
        ++out.found;
        if (trimmed(question).empty()) {
            out.skip(where, "with an empty text", "the question is empty");
            continue;
        }
        std::vector<int> right;
        const std::string named = trimmed(cell(row.cells, c.correct));
        if (!numbers_in(named, right) ||
            std::any_of(right.begin(), right.end(), [](int n) { return n < 1 || n > 4; })) {
            out.skip(where, "without a right answer",
                     named.empty() ? "no correct answer is given"
                                   : "the correct answer \"" + named + "\" is not the number of an answer, 1 to 4");
            continue;
        }
        std::sort(right.begin(), right.end());
        right.erase(std::unique(right.begin(), right.end()), right.end());
        if (right.size() != 1 || given != 4) {
            out.skip(where, "without one right of four answers",
                     "this question has " + std::to_string(given) + " answer" + (given == 1 ? "" : "s") + " and " +
                         std::to_string(right.size()) + " right; the game needs four, one of them right");
            continue;
        }
        q.texts[0] = question;
        q.texts[1] = answers[right[0] - 1];
        int w = 2;
        for (int a = 0; a < 4; ++a)
            if (a != right[0] - 1) q.texts[w++] = answers[a];
        out.questions.push_back(q);
    }
    return out;
}

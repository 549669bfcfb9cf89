// SPDX-License-Identifier: GPL-3.0-or-later
// What spreadsheets do to typed text as they open a CSV file with their
// default settings: "007" becomes the number 7, "1,000" the number 1000,
// "1.50" 1.5, "+44" 44, "1/2" a date, "12:00" a time shown "12:00:00 PM",
// "=1+1" a formula shown 2. Saved again, the cell holds what it shows. Some
// of it shows in the cell itself (a date of the spreadsheet's own form);
// all of it shows against the file the quiz was exported as.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "import/question_sheet.h"

namespace {

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Matches s against a pattern: 'd' a run of 1 to max digits given by the
// next pattern character ('2' or '4'), 'A' an upper-case letter, 'a' a
// lower-case one, anything else itself.
bool shaped(const std::string& s, const std::string& pattern) {
    size_t i = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        const char c = pattern[p];
        if (c == 'd') {
            const size_t most = static_cast<size_t>(pattern[++p] - '0');
            size_t n = 0;
            while (i < s.size() && n < most && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++n;
            if (n == 0) return false;
        } else if (c == 'A' || c == 'a') {
            if (i >= s.size() || !(c == 'A' ? std::isupper(static_cast<unsigned char>(s[i]))
                                            : std::islower(static_cast<unsigned char>(s[i]))))
                return false;
            ++i;
        } else {
            if (i >= s.size() || s[i] != c) return false;
            ++i;
        }
    }
    return i == s.size();
}

// The forms spreadsheets show dates and times in, which an author seldom types.
bool looks_converted_date(const std::string& cell) {
    static const char* const forms[] = {"d2/d2/d4",    "d2.d2.d4",    "d2-Aaa-d4", "d2-Aaa",
                                        "d2:d2:d2 AM", "d2:d2:d2 PM", "d2:d2:d2",  "d4-d2-d2 d2:d2:d2"};
    const std::string t = trimmed(cell);
    for (const char* f : forms)
        if (shaped(t, f)) return true;
    return false;
}

bool looks_date_or_time(const std::string& cell) {
    const std::string t = trimmed(cell);
    return looks_converted_date(t) || shaped(t, "d2:d2") || shaped(t, "d2/d2") || shaped(t, "d4-d2-d2");
}

// A number's digits as a spreadsheet keeps its value: no plus, no leading
// zeros, no thousands separators, no trailing zeros after the point.
bool number_value(const std::string& cell, std::string& value) {
    std::string t = trimmed(cell);
    if (t.empty()) return false;
    size_t i = 0;
    std::string sign;
    if (t[0] == '+' || t[0] == '-') {
        if (t[0] == '-') sign = "-";
        ++i;
    }
    std::string whole, fraction;
    bool point = false, digits = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            (point ? fraction : whole) += c;
            digits = true;
        } else if (c == ',' && !point) {
            continue;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    value = sign + (whole.empty() ? "0" : whole) + (fraction.empty() ? "" : "." + fraction);
    return true;
}

// A number however a spreadsheet may show it: "1e5", "1.23456789012346E+019",
// "-0", "50.00%" (0.5), "$5.00", "(1)" (-1, as accounting shows it), "1,000".
bool shown_value(const std::string& cell, double& value) {
    std::string t = trimmed(cell);
    bool negative = false, percent = false;
    if (t.size() > 2 && t.front() == '(' && t.back() == ')') {
        negative = true;
        t = t.substr(1, t.size() - 2);
    }
    for (const char* symbol : {"$", "\xC2\xA3", "\xE2\x82\xAC"})  // $, the pound and the euro, before or after
        for (size_t at; (at = t.find(symbol)) != std::string::npos;) t.erase(at, std::strlen(symbol));
    t = trimmed(t);
    if (!t.empty() && t.back() == '%') {
        percent = true;
        t.pop_back();
    }
    std::string digits;
    for (char c : t)
        if (c != ',') digits += c;
    if (digits.empty() || digits.find_first_of("0123456789") == std::string::npos) return false;
    char* end = nullptr;
    value = std::strtod(digits.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value)) return false;
    if (percent) value /= 100;
    if (negative) value = -value;
    return true;
}

// Why a spreadsheet would have made after of before; "" when they are the
// same. Every difference is named, the cause a spreadsheet's where one can
// be told.
std::string conversion(const std::string& before, const std::string& after) {
    if (before == after) return "";
    std::string a, b;
    if (trimmed(before).compare(0, 1, "=") == 0)
        return "a spreadsheet took it for a formula, and kept what it works out to";
    if (number_value(before, a) && number_value(after, b) && a == b) return "a spreadsheet took it for a number";
    // A date shown in the spreadsheet's form, or as the number it keeps.
    if (looks_date_or_time(before) && (looks_date_or_time(after) || number_value(after, b)))
        return "a spreadsheet took it for a date or a time";
    double x, y;
    if (shown_value(before, x) && shown_value(after, y) &&
        std::fabs(x - y) <= 1e-14 * std::max(1.0, std::max(std::fabs(x), std::fabs(y))))
        return after.find_first_of("Ee") != std::string::npos && before.find_first_of("Ee") == std::string::npos
                   ? "a spreadsheet took it for a number, and shows it in powers of ten with 15 digits at most"
                   : "a spreadsheet took it for a number, and shows it in a number format of its own";
    if (trimmed(before) == trimmed(after)) return "the blanks at its ends are gone";
    return "it has changed since (an edit, or a spreadsheet's own doing)";
}

// The text columns of a table: each column's place by its name.
std::map<std::string, size_t> text_columns(const std::vector<std::string>& names) {
    std::map<std::string, size_t> out;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string n = lower(trimmed(names[i]));
        if (n == "question" || n == "right" || n == "wrong1" || n == "wrong2" || n == "wrong3") out[n] = i;
    }
    return out;
}

const char* text_name(const std::string& column) {
    if (column == "question") return "the question";
    if (column == "right") return "the right answer";
    if (column == "wrong1") return "the first wrong answer";
    if (column == "wrong2") return "the second wrong answer";
    return "the third wrong answer";
}

std::string cell(const sheet_row& row, size_t i) { return i < row.cells.size() ? row.cells[i] : ""; }

// The rows after the one that names the columns, and that one.
std::vector<const sheet_row*> data_rows(const sheet& s, const sheet_row*& names) {
    std::vector<const sheet_row*> out;
    names = nullptr;
    for (const sheet_row& r : s.rows) {
        if (!r.bad.empty()) continue;
        if (!names) {
            bool any = false;
            for (const std::string& c : r.cells) any = any || !trimmed(c).empty();
            if (any) names = &r;
            continue;
        }
        out.push_back(&r);
    }
    return out;
}

}  // namespace

void note_spreadsheet_conversions(const sheet& rows, const sheet* exported, source_reading& out) {
    const size_t said = out.notes.size();
    const sheet_row* names = nullptr;
    const std::vector<const sheet_row*> now = data_rows(rows, names);
    if (!names) return;
    const std::map<std::string, size_t> columns = text_columns(names->cells);
    if (!exported) {
        for (const sheet_row* r : now)
            for (const auto& [name, at] : columns)
                if (looks_converted_date(cell(*r, at)))
                    out.notes.push_back("line " + std::to_string(r->line) + ": " + text_name(name) + " \"" +
                                        cell(*r, at) + "\" looks like a date or a time as a spreadsheet shows them, "
                                        "made of what was typed (such as 1/2 or 12:00)");
        if (out.notes.size() > said)
            out.notes.push_back("if a spreadsheet made such dates of typed text, type them again in cells "
                                "formatted as text (the guide says how to open a CSV file so that it does not)");
        return;
    }
    const sheet_row* before_names = nullptr;
    const std::vector<const sheet_row*> before = data_rows(*exported, before_names);
    if (!before_names) return;
    const std::map<std::string, size_t> before_columns = text_columns(before_names->cells);
    // Rows are matched by their question, or else by their place.
    std::map<std::string, const sheet_row*> by_question;
    const auto q_before = before_columns.find("question");
    const auto q_now = columns.find("question");
    if (q_before == before_columns.end() || q_now == columns.end()) return;
    for (const sheet_row* r : before) by_question.emplace(cell(*r, q_before->second), r);
    for (size_t k = 0; k < now.size(); ++k) {
        const sheet_row& r = *now[k];
        const auto same = by_question.find(cell(r, q_now->second));
        const sheet_row* b = same != by_question.end() ? same->second : (k < before.size() ? before[k] : nullptr);
        if (!b) continue;
        for (const auto& [name, at] : columns) {
            const auto was = before_columns.find(name);
            if (was == before_columns.end()) continue;
            const std::string then = cell(*b, was->second), now_text = cell(r, at);
            const std::string why = conversion(then, now_text);
            if (!why.empty())
                out.notes.push_back("line " + std::to_string(r.line) + ": " + text_name(name) + " \"" + now_text +
                                    "\" was \"" + then + "\" in the export (line " + std::to_string(b->line) +
                                    "): " + why);
        }
    }
    if (out.notes.size() > said)
        out.notes.push_back("to keep such texts as they were typed, open the exported CSV with its fields as text "
                            "(LibreOffice: \"Format quoted field as text\"), or keep the quiz in ods or xlsx, "
                            "whose cells export writes as text");
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/format_by_content.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "import/question_text.h"
#include "import/workbook.h"

namespace {

bool starts(const std::string& data, const char* magic, size_t length) {
    return data.size() >= length && std::memcmp(data.data(), magic, length) == 0;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string extension_of(const std::string& name) {
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return lower(name.substr(dot + 1));
}

// The first part of a file is enough to know it by: the recognisers below
// look no further, so a large file costs no more than a small one.
constexpr size_t looked_at = 64 * 1024;

// The text's lines, trimmed, from the first part of the file (a byte-order
// mark and CR left out).
std::vector<std::string> first_lines(const std::string& data) {
    std::vector<std::string> lines;
    size_t pos = starts(data, "\xEF\xBB\xBF", 3) ? 3 : 0;
    const size_t end = std::min(data.size(), looked_at);
    while (pos < end) {
        size_t nl = data.find('\n', pos);
        if (nl == std::string::npos || nl > end) nl = end;
        std::string line = data.substr(pos, nl - pos);
        const size_t a = line.find_first_not_of(" \t\r");
        const size_t b = line.find_last_not_of(" \t\r");
        lines.push_back(a == std::string::npos ? "" : line.substr(a, b - a + 1));
        pos = nl + 1;
    }
    return lines;
}

// Text with no "//" lines and blanks before it: where JSON would begin.
char first_meaningful(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) {
        if (l.empty() || l.compare(0, 2, "//") == 0) continue;
        return l[0];
    }
    return 0;
}

bool is_aiken_answer(const std::string& l) {
    if (l.size() < 8 || lower(l.substr(0, 6)) != "answer") return false;
    const size_t colon = l.find_first_not_of(" \t", 6);
    if (colon == std::string::npos || l[colon] != ':') return false;
    const size_t named = l.find_first_not_of(" \t", colon + 1);
    return named != std::string::npos && std::isalpha(static_cast<unsigned char>(l[named]));
}

bool is_aiken_option(const std::string& l) {
    return l.size() >= 3 && std::isalpha(static_cast<unsigned char>(l[0])) && (l[1] == '.' || l[1] == ')');
}

// Aiken: "ANSWER: X" lines, each after option lines.
bool looks_aiken(const std::vector<std::string>& lines) {
    int answers = 0;
    for (size_t i = 1; i < lines.size(); ++i)
        if (is_aiken_answer(lines[i]) && is_aiken_option(lines[i - 1])) ++answers;
    return answers > 0;
}

// GIFT: answers in braces ("{=right ~wrong}", "{T}", "{#3:2}"), a title
// between "::", or a "$CATEGORY:" line. A brace at a line's end whose
// answers follow on the next lines counts too.
bool looks_gift(const std::vector<std::string>& lines) {
    int signs = 0;
    bool in_answers = false;
    for (const std::string& l : lines) {
        if (l.compare(0, 2, "//") == 0) continue;
        if (l.compare(0, 10, "$CATEGORY:") == 0) ++signs;
        if (l.compare(0, 2, "::") == 0 && l.find("::", 2) != std::string::npos) ++signs;
        size_t open = l.find('{');
        while (open != std::string::npos && (open == 0 || l[open - 1] != '\\')) {
            const size_t a = l.find_first_not_of(" \t", open + 1);
            if (a == std::string::npos) {
                in_answers = true;
                break;
            }
            const char c = l[a];
            if (c == '=' || c == '~' || c == '#' || c == 'T' || c == 'F' || c == '}') ++signs;
            open = l.find('{', a);
        }
        if (in_answers && !l.empty() && (l[0] == '=' || l[0] == '~')) {
            ++signs;
            in_answers = false;
        }
    }
    return signs > 0;
}

// JSON as Open Trivia DB answers: an object (or a list of them) with
// "results" or the questions' own keys.
bool looks_opentdb(const std::string& data, const std::vector<std::string>& lines) {
    const char first = first_meaningful(lines);
    if (first != '{' && first != '[') return false;
    const std::string head = data.substr(0, looked_at);
    return head.find("\"results\"") != std::string::npos || head.find("\"correct_answer\"") != std::string::npos ||
           head.find("\"response_code\"") != std::string::npos;
}

bool looks_moodle_xml(const std::string& data) {
    std::string head = data.substr(0, looked_at);
    if (starts(head, "\xEF\xBB\xBF", 3)) head.erase(0, 3);
    const size_t a = head.find_first_not_of(" \t\r\n");
    if (a == std::string::npos || head[a] != '<') return false;
    return head.find("<quiz") != std::string::npos;
}

// A question file: lines beginning "----" closing its stages, as they stand
// or deciphered, the way the game and the check tell one.
bool looks_question_file(const std::string& data, std::string& form) {
    const question_text text = split_lines(data.substr(0, looked_at));
    if (text.lines.size() < 5) return false;
    std::string why;
    const question_form f = detect_form(text, why);
    const question_text plain = f == question_form::enciphered ? decipher_text(text) : text;
    for (const text_line& line : plain.lines)
        if (line.text.compare(0, 4, "----") == 0) {
            form = f == question_form::enciphered ? "an enciphered question file" : "a plain question file";
            return true;
        }
    return false;
}

size_t separators_in(const std::string& line, char d) {
    size_t n = 0;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == d && !quoted) ++n;
    }
    return n;
}

// The separator of a sheet saved as text: the first line splits into cells
// by it, and either names a column a sheet of questions has, or every line
// after it that is not blank has as many (a question file's line may hold
// a comma too, but its lines do not agree). 0 when it is none.
char separated_by(const std::vector<std::string>& lines, bool cut) {
    if (lines.empty()) return 0;
    for (char d : {'\t', ';', ','}) {
        const size_t n = separators_in(lines[0], d);
        if (n == 0) continue;
        const std::string first = lower(lines[0]);
        if (first.find("question") != std::string::npos || first.find("answer") != std::string::npos) return d;
        int agree = 0;
        bool all = true;
        // A quoted line break makes a line of fewer cells: the last line
        // looked at may be cut short too.
        for (size_t i = 1; i + (cut ? 1 : 0) < lines.size() && i < 50; ++i) {
            if (lines[i].empty()) continue;
            if (separators_in(lines[i], d) == n)
                ++agree;
            else
                all = false;
        }
        if (n >= 2 && agree > 0 && all) return d;
    }
    return 0;
}

}  // namespace

std::string binary_kind(const std::string& data) {
    if (starts(data, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return "an old Excel workbook (.xls) or another old Office file: save it from the spreadsheet as .xlsx, "
               ".ods or CSV";
    if (starts(data, "\x89PNG", 4)) return "a PNG picture";
    if (starts(data, "\xFF\xD8\xFF", 3)) return "a JPEG picture";
    if (starts(data, "GIF8", 4)) return "a GIF picture";
    if (starts(data, "%PDF", 4)) return "a PDF document";
    if (starts(data, "\x1F\x8B", 2)) return "a gzip archive";
    if (starts(data, "RIFF", 4)) return "a RIFF file (a sound or a video)";
    if (starts(data, "ID3", 3)) return "an MP3 sound";
    if (starts(data,
               "\x7F"
               "ELF",
               4))
        return "a program";
    if (looks_like_zip(data)) {
        const std::string head = data.substr(0, looked_at);
        if (head.find("xl/") != std::string::npos || head.find("content.xml") != std::string::npos ||
            head.find("opendocument.spreadsheet") != std::string::npos)
            return "";
        if (head.find("word/") != std::string::npos || head.find("opendocument.text") != std::string::npos)
            return "a word processor's document: save its questions from a spreadsheet, or as text";
        if (head.find("ppt/") != std::string::npos || head.find("opendocument.presentation") != std::string::npos)
            return "a presentation";
        return "a zip archive that is no workbook";
    }
    // Text has no NUL bytes, unless it is UTF-16, which begins with its
    // byte-order mark or has every other byte NUL.
    const size_t n = std::min(data.size(), looked_at);
    if (starts(data, "\xFF\xFE", 2) || starts(data, "\xFE\xFF", 2)) return "";
    size_t nul = 0;
    for (size_t i = 0; i < n; ++i)
        if (data[i] == '\0') ++nul;
    if (nul > 0 && nul * 3 < n) return "a binary file, not text";
    return "";
}

content_guess guess_format(const std::string& data, const std::string& file_name) {
    const std::string ext = extension_of(file_name);
    content_guess g;
    if (data.empty()) {
        g.looks_like = "an empty file";
        return g;
    }
    const std::string binary = binary_kind(data);
    if (!binary.empty()) {
        g.looks_like = binary;
        return g;
    }
    if (looks_like_zip(data)) {
        const std::string head = data.substr(0, looked_at);
        const bool ods = head.find("opendocument.spreadsheet") != std::string::npos ||
                         (head.find("content.xml") != std::string::npos && head.find("xl/") == std::string::npos);
        g.format = ods ? "ods" : "xlsx";
        g.looks_like = ods ? "a LibreOffice workbook" : "an Excel workbook";
        return g;
    }
    std::string text = data;
    // UTF-16, as Excel's "Unicode text" writes it: looked at as its ASCII.
    if (starts(data, "\xFF\xFE", 2) || starts(data, "\xFE\xFF", 2)) {
        text.clear();
        for (size_t i = 2 + (data[0] == '\xFE'); i < std::min(data.size(), looked_at); i += 2) text += data[i];
    }
    const std::vector<std::string> lines = first_lines(text);
    std::string form;
    if (looks_moodle_xml(text))
        g = {"moodlexml", "Moodle XML"};
    else if (looks_opentdb(text, lines))
        g = {"opentdb", "Open Trivia DB's JSON"};
    else if (looks_question_file(text, form))
        g = {"qse", form};
    else if (looks_aiken(lines))
        g = {"aiken", "Aiken (its \"ANSWER:\" lines)"};
    else if (looks_gift(lines))
        g = {"gift", "GIFT (its {...} answers)"};
    else if (const char d = separated_by(lines, text.size() > looked_at)) {
        // TSV and CSV alike are cells in rows; the name tells which the
        // author meant when the separator does not.
        g.format = d == '\t' && ext != "csv" ? "tsv" : "csv";
        g.looks_like = std::string("a spreadsheet saved as text, separated by ") + (d == '\t'  ? "tabs"
                                                                                    : d == ';' ? "semicolons"
                                                                                               : "commas");
    } else {
        // Text in no other format is read as a question file, whose reader
        // says what it lacks if it is none.
        g = {"qse", "text in none of the formats import reads, so as a question file"};
    }
    return g;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Moodle's Aiken format: the question on a line, its options on the lines
// after it ("A. text", "A) text" or "A)text"), then "ANSWER: X" naming the right one;
// blank lines between questions. The wrong answers keep their order.
#include <cctype>

#include "import/import_source.h"

namespace {

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// "A. text", "b) text" or, as Moodle reads it too, "A)text": the letter
// (upper case) and the text.
bool option_line(const std::string& s, char& letter, std::string& text) {
    if (s.size() < 3 || !std::isalpha(static_cast<unsigned char>(s[0])) || (s[1] != '.' && s[1] != ')'))
        return false;
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    text = trimmed(s.substr(2));
    return !text.empty();
}

// "ANSWER: B" (any case, blanks allowed): what it names.
bool answer_line(const std::string& s, std::string& named) {
    if (s.size() < 7) return false;
    for (int i = 0; i < 6; ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != "ANSWER"[i]) return false;
    const size_t colon = s.find_first_not_of(" \t", 6);
    if (colon == std::string::npos || s[colon] != ':') return false;
    named = trimmed(s.substr(colon + 1));
    return true;
}

struct aiken_question {
    long line = 0;  // 0: none begun
    std::string text;
    std::vector<std::pair<char, std::string>> options;
};

}  // namespace

source_reading read_aiken(const std::string& data) {
    source_reading out;
    aiken_question q;
    auto unfinished = [&]() {
        if (q.line == 0) return;
        ++out.found;
        out.skip(std::to_string(q.line), "without a right answer",
                 q.options.empty() ? "this question has no options (\"A. ...\") and no \"ANSWER:\" line"
                                   : "this question's options are not followed by an \"ANSWER:\" line");
        q = aiken_question();
    };
    size_t pos = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    long line = 0;
    while (pos < data.size()) {
        size_t end = data.find('\n', pos);
        if (end == std::string::npos) end = data.size();
        const std::string s = trimmed(data.substr(pos, end - pos));
        pos = end + 1;
        ++line;
        if (s.empty()) continue;
        char letter;
        std::string text, named;
        if (q.line != 0 && answer_line(s, named)) {
            ++out.found;
            const std::string where = std::to_string(q.line);
            int right = -1;
            // Moodle takes the letter and what follows it, "ANSWER: A) Lima"
            // as "A"; a word ("ANSWER: Lima") names no option.
            const bool letter_named = !named.empty() && std::isalpha(static_cast<unsigned char>(named[0])) &&
                                      (named.size() == 1 || !std::isalnum(static_cast<unsigned char>(named[1])));
            for (size_t i = 0; i < q.options.size(); ++i)
                if (letter_named && q.options[i].first == std::toupper(static_cast<unsigned char>(named[0])))
                    right = static_cast<int>(i);
            if (q.options.size() != 4) {
                out.skip(where, "without four answers",
                         "this question has " + std::to_string(q.options.size()) + " option" +
                             (q.options.size() == 1 ? "" : "s") + "; the game needs four, one of them right");
            } else if (right < 0) {
                out.skip(where, "without a right answer",
                         "the \"ANSWER:\" line on line " + std::to_string(line) + " names \"" + named +
                             "\", which is none of this question's options");
            } else {
                source_question sq;
                sq.where = where;
                sq.texts[0] = q.text;
                sq.texts[1] = q.options[right].second;
                int w = 2;
                for (size_t i = 0; i < 4; ++i)
                    if (static_cast<int>(i) != right) sq.texts[w++] = q.options[i].second;
                out.questions.push_back(sq);
            }
            q = aiken_question();
        } else if (q.line != 0 && option_line(s, letter, text)) {
            q.options.push_back({letter, text});
        } else if (q.line != 0 && q.options.empty()) {
            q.text += " " + s;  // a question that goes on over another line
        } else {
            unfinished();
            q.line = line;
            q.text = s;
        }
    }
    unfinished();
    return out;
}

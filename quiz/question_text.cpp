// SPDX-License-Identifier: GPL-3.0-or-later
// A question file as an editor or the game sees it, shared by the game, its
// tools and the page: lines with their own line ends, and the two forms.
#include "quiz/question_text.h"

#include "quiz/cipher.h"
#include "quiz/question_file.h"

namespace {

const std::string bom = "\xEF\xBB\xBF";

bool is_terminator(const std::string& s) { return s.compare(0, 4, "----") == 0; }

}  // namespace

question_text split_lines(const std::string& whole) {
    question_text out;
    size_t pos = 0;
    if (whole.compare(0, bom.size(), bom) == 0) {
        out.had_bom = true;
        pos = bom.size();
    }
    std::string data = whole;
    const size_t mark = whole.find(end_of_file_mark, pos);
    if (mark != std::string::npos) {
        out.after_mark = whole.substr(mark + 1);
        data.erase(mark);
        size_t lf = 0;
        for (size_t at = data.find('\n', pos); at != std::string::npos; at = data.find('\n', at + 1)) ++lf;
        // The mark begins a line of its own right after a line end.
        out.mark_line = static_cast<int>(lf) + 1;
    }
    while (pos < data.size()) {
        const size_t lf = data.find('\n', pos);
        text_line line;
        if (lf == std::string::npos) {
            line.text = data.substr(pos);
            pos = data.size();
        } else {
            line.text = data.substr(pos, lf - pos);
            line.ending = "\n";
            pos = lf + 1;
        }
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.ending = "\r" + line.ending;
        }
        out.lines.push_back(line);
    }
    return out;
}

std::string join_lines(const question_text& text) {
    std::string out;
    for (const text_line& line : text.lines) out += line.text + line.ending;
    return out;
}

int crlf_lines(const question_text& text) {
    int n = 0;
    for (const text_line& line : text.lines)
        if (!line.ending.empty() && line.ending[0] == '\r') ++n;
    return n;
}

question_text encipher_text(const question_text& plain) {
    question_text out = plain;
    for (text_line& line : out.lines) line.text = encipher(line.text);
    return out;
}

question_text decipher_text(const question_text& enciphered) {
    question_text out = enciphered;
    for (text_line& line : out.lines) line.text = decipher(line.text);
    return out;
}

std::vector<std::string> line_end_notes(const question_text& text, bool bom_dropped) {
    std::vector<std::string> notes;
    if (text.had_bom && bom_dropped)
        notes.push_back("the UTF-8 byte-order mark at the start was dropped");
    if (text.mark_line > 0)
        notes.push_back("the DOS end-of-file mark (Ctrl+Z) on line " + std::to_string(text.mark_line) +
                        " ends the file as the game reads it; it and the " +
                        std::to_string(text.after_mark.size()) + " bytes after it were left out");
    const int crlf = crlf_lines(text);
    if (crlf > 0) {
        const int all = static_cast<int>(text.lines.size());
        notes.push_back(std::string(crlf == all ? "all " : "") + std::to_string(crlf) + " of " +
                        std::to_string(all) +
                        " lines end in CR LF; they were kept so (the game reads CR LF and LF alike)");
    }
    return notes;
}

question_form detect_form(const question_text& text, std::string& why) {
    int plain_terminators = 0, enciphered_terminators = 0;
    long letters = 0, blanks = 0;
    for (const text_line& line : text.lines) {
        if (is_terminator(line.text)) ++plain_terminators;
        if (is_terminator(decipher(line.text))) ++enciphered_terminators;
        for (char ch : line.text) {
            if (ch == ' ') ++blanks;
            else if (ch != '\t') ++letters;
        }
    }
    if (plain_terminators != enciphered_terminators) {
        const bool plain = plain_terminators > enciphered_terminators;
        const int n = plain ? plain_terminators : enciphered_terminators;
        why = std::to_string(n) + (n == 1 ? " line begins" : " lines begin") + " \"----\" " + (plain ? "as they stand" : "once deciphered") +
              ", against " + std::to_string(plain ? enciphered_terminators : plain_terminators) +
              (plain ? " deciphered" : " as they stand");
        return plain ? question_form::plain : question_form::enciphered;
    }
    // No stage terminator either way: ordinary prose has a blank for every
    // five or six letters, the cipher about one in seventy.
    const bool plain = blanks * 14 >= letters;
    why = std::string("no line begins \"----\" either way; the blanks between its words look ") +
          (plain ? "like plain text" : "enciphered");
    return plain ? question_form::plain : question_form::enciphered;
}

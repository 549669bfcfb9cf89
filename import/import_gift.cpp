// SPDX-License-Identifier: GPL-3.0-or-later
// Moodle's GIFT format, its multiple-choice questions: "::title:: text
// {=right ~wrong ~wrong ~wrong}", on one line or over several, questions
// parted by blank lines, as Moodle reads them: answers may carry weights
// ("=%100%", and penalties such as "~%-33.33333%" on wrong ones), the answers
// may stand inside the text (the missing-word form, whose blank the game
// shows as "_____"), and a text may name its format ("[html]", "[moodle]",
// "[markdown]", "[plain]"), which is turned into plain text. Comment lines
// ("//") and categories ("$CATEGORY:") are passed over; titles, answer
// feedback ("#...") and general feedback ("####...") have no place in the
// game and are left out, and said. The other kinds of question (true/false,
// short answer, matching, numerical, essay, description, several right
// answers) are skipped, each with its line, and counted.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "import/import_source.h"
#include "import/plain_text.h"
#include "import/text_formats.h"

namespace {

// One character of a question with whether a backslash escaped it: only
// unescaped ones have a meaning in the format.
struct gift_char {
    char c;
    bool escaped;
};
using gift_text = std::vector<gift_char>;

gift_text unescape(const std::string& s) {
    gift_text out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char next = s[i + 1];
            if (next == 'n') {
                out.push_back({' ', true});
                ++i;
                continue;
            }
            if (std::string("=~{}#:\\").find(next) != std::string::npos) {
                out.push_back({next, true});
                ++i;
                continue;
            }
        }
        out.push_back({s[i], false});
    }
    return out;
}

// Where the unescaped text `what` begins at or after from (and before end),
// or npos.
size_t find(const gift_text& t, const std::string& what, size_t from = 0, size_t end = std::string::npos) {
    for (size_t i = from; i + what.size() <= t.size() && i < end; ++i) {
        bool same = true;
        for (size_t k = 0; k < what.size() && same; ++k) same = !t[i + k].escaped && t[i + k].c == what[k];
        if (same) return i;
    }
    return std::string::npos;
}

std::string text_of(const gift_text& t, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to && i < t.size(); ++i) out += t[i].c;
    const size_t a = out.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    const size_t b = out.find_last_not_of(" \t\r\n");
    return out.substr(a, b - a + 1);
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

enum class text_format { moodle, html, markdown, plain };

// Takes a leading "[html]" (or another format's name) off text; says which.
bool take_format(std::string& text, text_format& format) {
    if (text.size() < 3 || text[0] != '[') return false;
    const size_t end = text.find(']');
    if (end == std::string::npos) return false;
    const std::string marker = text.substr(1, end - 1);
    if (marker == "html") format = text_format::html;
    else if (marker == "moodle") format = text_format::moodle;
    else if (marker == "markdown") format = text_format::markdown;
    else if (marker == "plain") format = text_format::plain;
    else
        return false;
    text = text.substr(end + 1);
    text.erase(0, text.find_first_not_of(" \t"));
    return true;
}

// A text of the question as a player reads it. Moodle's own format, the one
// a text without a name has, lets HTML through.
std::string as_plain(const std::string& text, text_format format) {
    switch (format) {
        case text_format::plain: return text;
        case text_format::markdown: return markdown_as_plain(text);
        case text_format::html:
        case text_format::moodle: return html_as_plain(text);
    }
    return text;
}

// A weight at the start of an answer ("%50%", "%-33.33333%"): taken off,
// and its value given.
bool take_weight(std::string& text, double& weight) {
    if (text.size() < 3 || text[0] != '%') return false;
    const size_t end = text.find('%', 1);
    if (end == std::string::npos) return false;
    const std::string number = text.substr(1, end - 1);
    char* stop = nullptr;
    const double w = std::strtod(number.c_str(), &stop);
    if (number.empty() || *stop != '\0') return false;
    weight = w;
    text = text.substr(end + 1);
    text.erase(0, text.find_first_not_of(" \t"));
    return true;
}

struct gift_answer {
    bool right;
    std::string text;
};

// A question's answers as the file gives them, and the weights that give
// part of the mark.
struct gift_answers {
    std::vector<gift_answer> answers;
    bool partly_right = false, several_right = false;
    std::string partial_weight;  // the first weight of part of the mark, as the file has it
};

struct gift_reading {
    source_reading out;
    int feedback_left_out = 0;
    int titles_left_out = 0;
    std::vector<std::string> part_marks_lines;  // questions whose wrong answers earn part of the mark

    void kind(const std::string& where, const char* reason, const char* what) {
        out.skip(where, reason, std::string(std::strchr("aeiou", what[0]) ? "an " : "a ") + what + ": the game asks only multiple-choice questions");
    }

    // Past the question's title ("::Title::"), if it has one: false when
    // the title is never closed, and the question skipped for it.
    bool past_title(const gift_text& t, size_t& at, const std::string& where) {
        if (find(t, "::", at) != at) return true;
        const size_t end = find(t, "::", at + 2);
        if (end == std::string::npos) {
            ++out.found;
            out.skip(where, "that are not valid GIFT", "the title that begins with \"::\" is never closed");
            return false;
        }
        ++titles_left_out;
        at = end + 2;
        return true;
    }

    // The answers between the braces, each "=" right or "~" wrong unless a
    // weight says otherwise: false when the question is skipped for them.
    bool read_answers(const gift_text& t, size_t open, size_t inner_end, const std::string& where, gift_answers& got) {
        size_t i = open + 1;
        while (i < inner_end && (t[i].escaped || (t[i].c != '=' && t[i].c != '~'))) {
            if (!std::isspace(static_cast<unsigned char>(t[i].c))) {
                // "{One}": Moodle takes a lone answer as a short answer's.
                bool marked_any = false;
                for (size_t k = i; k < inner_end; ++k)
                    marked_any = marked_any || (!t[k].escaped && (t[k].c == '=' || t[k].c == '~'));
                if (!marked_any) {
                    kind(where, "short-answer questions", "short-answer question");
                    return false;
                }
                out.skip(where, "that are not valid GIFT",
                         "the answers must each begin with \"=\" (right) or \"~\" (wrong)");
                return false;
            }
            ++i;
        }
        while (i < inner_end) {
            const bool marked_right = t[i].c == '=';
            size_t j = i + 1;
            while (j < inner_end && (t[j].escaped || (t[j].c != '=' && t[j].c != '~'))) ++j;
            size_t text_end = j;
            const size_t feedback = find(t, "#", i + 1, j);
            if (feedback != std::string::npos) {
                ++feedback_left_out;
                text_end = feedback;
            }
            std::string text = text_of(t, i + 1, text_end);
            // A full weight is right, none or a penalty wrong, anything
            // between gives part of the mark, which the game cannot.
            double weight = marked_right ? 100 : 0;
            const std::string weighted = text;
            take_weight(text, weight);
            bool right = weight >= 100;
            if (weight > 0 && weight < 100) {
                if (!got.partly_right) got.partial_weight = weighted.substr(0, weighted.find('%', 1) + 1);
                got.partly_right = true;
            }
            if (!marked_right && right) got.several_right = true;  // Moodle's "~%100%": an answer of several
            if (marked_right && text.find("->") != std::string::npos) {
                kind(where, "matching questions", "matching question");
                return false;
            }
            got.answers.push_back({right, text});
            i = j;
        }
        return true;
    }

    // Whether the answers are the game's one right and three wrong: false
    // with the question skipped and why when they are not.
    bool fits_the_game(const gift_text& t, size_t open, size_t inner_end, const gift_answers& got,
                       const std::string& where) {
        int rights = 0, wrongs = 0, marked = 0;
        for (const gift_answer& a : got.answers) (a.right ? rights : wrongs)++;
        for (size_t k = open + 1; k < inner_end; ++k) marked += !t[k].escaped && t[k].c == '~';
        if (marked == 0) {
            kind(where, "short-answer questions", "short-answer question");
            return false;
        }
        // One answer of full weight, the others part of the mark: the game
        // has one right answer and counts the rest wrong, which is said.
        // With no answer of full weight, several are right in part.
        if (got.several_right || (got.partly_right && rights != 1)) {
            out.skip(where, "questions with partly right answers",
                     "a question whose weights (\"" + (got.partial_weight.empty() ? "%100%" : got.partial_weight) +
                         "\") make several answers right in part: the game has one right answer");
            return false;
        }
        if (rights == 0) {
            out.skip(where, "without a right answer", "none of this question's answers is marked right with \"=\"");
            return false;
        }
        if (rights != 1 || wrongs != 3) {
            out.skip(where, "without four answers",
                     "this question has " + std::to_string(rights + wrongs) + " answers (" + std::to_string(rights) +
                         " right, " + std::to_string(wrongs) + " wrong); the game needs one right and three wrong");
            return false;
        }
        return true;
    }

    // The question as the game asks it, with a note of what it shows that
    // the game cannot.
    void take(const std::string& where, const std::string& stem, const std::string& after, text_format format,
              const gift_answers& got) {
        source_question q;
        q.where = where;
        q.texts[0] = as_plain(stem, format);
        if (!after.empty()) {
            // The blank where the answers stood; punctuation right after it keeps close.
            const std::string rest = as_plain(after, format);
            const bool close_up = !rest.empty() && std::string(".,;:!?)").find(rest[0]) != std::string::npos;
            q.texts[0] = (q.texts[0].empty() ? "" : q.texts[0] + " ") + "_____" + (close_up ? "" : " ") + rest;
        }
        int w = 2;
        for (const gift_answer& a : got.answers) {
            std::string text = a.text;
            text_format own = format;
            take_format(text, own);
            (a.right ? q.texts[1] : q.texts[w++]) = as_plain(text, own);
        }
        if (got.partly_right) part_marks_lines.push_back(where + " (" + got.partial_weight + ")");
        std::string media = media_in(stem + " " + after);
        for (const gift_answer& a : got.answers)
            if (media.empty()) media = media_in(a.text);
        if (!media.empty())
            out.notes.push_back("line " + where + ": the question shows " + media +
                                ", which the game cannot: it comes without; see that it reads well so");
        out.questions.push_back(q);
    }

    void question(const std::string& block, long line, long last_line) {
        const std::string where = std::to_string(line);
        gift_text t = unescape(block);
        size_t at = 0;
        while (at < t.size() && std::isspace(static_cast<unsigned char>(t[at].c))) ++at;
        if (!past_title(t, at, where)) return;
        const size_t open = find(t, "{", at);
        if (open == std::string::npos) {
            ++out.found;
            kind(where, "descriptions", "description (text without answers)");
            return;
        }
        const size_t close = find(t, "}", open);
        ++out.found;
        if (close == std::string::npos) {
            out.skip(where, "that are not valid GIFT",
                     "the answers' \"{\" is never closed by a \"}\"" +
                         (last_line > line ? " (the question is taken to end on line " + std::to_string(last_line) + ")"
                                           : std::string()));
            return;
        }
        std::string stem = text_of(t, at, open);
        text_format format = text_format::moodle;
        take_format(stem, format);
        // Text after the answers: the answers stand in for a missing word.
        const std::string after = text_of(t, close + 1, t.size());
        // The answers, with general feedback ("####") taken off first.
        size_t inner_end = close;
        const size_t general = find(t, "####", open + 1);
        if (general != std::string::npos && general < close) {
            ++feedback_left_out;
            inner_end = general;
        }
        const std::string inner = text_of(t, open + 1, inner_end);
        const std::string word = upper(inner.substr(0, inner.find_first_of(" \t#")));
        if (inner.empty()) return kind(where, "essays", "essay question");
        if (word == "T" || word == "F" || word == "TRUE" || word == "FALSE")
            return kind(where, "true/false questions", "true/false question");
        if (inner[0] == '#') return kind(where, "numerical questions", "numerical question");
        gift_answers got;
        if (!read_answers(t, open, inner_end, where, got) || !fits_the_game(t, open, inner_end, got, where)) return;
        take(where, stem, after, format, got);
    }
};

bool blank(const std::string& s) { return s.find_first_not_of(" \t\r") == std::string::npos; }

// Whether a question's answers are still open ("{" without its "}"), kept
// up as its lines come, so that a long question is looked through once.
struct brace_watch {
    bool opened = false, closed = false, escape = false;
    void add(const std::string& s) {
        for (char c : s) {
            if (escape) {
                escape = false;
                continue;
            }
            if (c == '\\') escape = true;
            else if (c == '{' && !opened) opened = true;
            else if (c == '}' && opened) closed = true;
        }
    }
    bool open() const { return opened && !closed; }
};

// Whether a line may go on a question whose answers are open: an answer,
// its feedback or weight, or the closing brace. Anything else (a new
// question's text or title) means the "}" was forgotten.
bool goes_on_answers(const std::string& s, size_t first) {
    return std::string("=~#}%").find(s[first]) != std::string::npos;
}

}  // namespace

source_reading read_gift(const std::string& data) {
    gift_reading r;
    std::string block;
    long block_line = 0, last_line = 0, line = 0;
    size_t pos = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    brace_watch braces;
    bool blank_since = false;  // a blank line since the question's last line
    auto finish = [&]() {
        if (block_line != 0) r.question(block, block_line, last_line);
        block.clear();
        block_line = 0;
        braces = brace_watch();
        blank_since = false;
    };
    while (pos < data.size()) {
        size_t end = data.find('\n', pos);
        if (end == std::string::npos) end = data.size();
        std::string s = data.substr(pos, end - pos);
        pos = end + 1;
        ++line;
        if (!s.empty() && s.back() == '\r') s.pop_back();
        const size_t first = s.find_first_not_of(" \t");
        if (first != std::string::npos && s.compare(first, 2, "//") == 0) continue;
        if (blank(s)) {
            // A question's answers may run over a blank line; anything else ends it.
            if (block_line != 0 && !braces.open()) finish();
            if (block_line != 0) blank_since = true;
            continue;
        }
        // Answers left open by a forgotten "}" end where a new question plainly begins.
        if (block_line != 0 && braces.open() &&
            (s.compare(first, 2, "::") == 0 || (blank_since && !goes_on_answers(s, first))))
            finish();
        blank_since = false;
        if (block_line == 0 && s.compare(first, 10, "$CATEGORY:") == 0) continue;
        if (block_line == 0) block_line = line;
        last_line = line;
        // A question over several lines is one text: its lines join with a blank.
        const size_t last = s.find_last_not_of(" \t");
        const std::string joined = (block.empty() ? "" : " ") + s.substr(first, last - first + 1);
        braces.add(joined);
        block += joined;
    }
    finish();
    if (r.titles_left_out > 0)
        r.out.notes.push_back(std::to_string(r.titles_left_out) + " question title" +
                              (r.titles_left_out == 1 ? "" : "s") + " (\"::title::\") left out: the game shows none");
    if (!r.part_marks_lines.empty()) {
        std::string lines;
        for (size_t k = 0; k < r.part_marks_lines.size() && k < 5; ++k)
            lines += (k ? ", " : "") + r.part_marks_lines[k];
        if (r.part_marks_lines.size() > 5) lines += ", ...";
        const size_t n = r.part_marks_lines.size();
        r.out.notes.push_back(std::to_string(n) + " question" + (n == 1 ? " gives" : "s give") +
                              " part of the mark to wrong answers, which the game counts wrong: line" +
                              (n == 1 ? " " : "s ") + lines);
    }
    if (r.feedback_left_out > 0)
        r.out.notes.push_back(std::to_string(r.feedback_left_out) + " piece" + (r.feedback_left_out == 1 ? "" : "s") +
                              " of feedback (\"#...\") left out: the game shows none");
    return r.out;
}

// Moodle's GIFT format, its multiple-choice questions: "::title:: text
// {=right ~wrong ~wrong ~wrong}", on one line or over several, questions
// parted by blank lines. Comment lines ("//") and categories ("$CATEGORY:")
// are passed over; titles, answer feedback ("#...") and general feedback
// ("####...") have no place in the game and are left out, and said. The
// other kinds of question (true/false, short answer, matching, numerical,
// essay, missing word, description, weighted answers) are skipped, each with
// its line, and counted.
#include <cctype>

#include "tools/qse/plain_text.h"
#include "tools/qse/question_import.h"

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

// An HTML-formatted text: its tags go (a line break becomes a blank) and its
// character references are decoded.
std::string from_html(const std::string& s) {
    std::string out;
    bool in_tag = false;
    for (char c : s) {
        if (c == '<') in_tag = true;
        else if (c == '>' && in_tag) {
            in_tag = false;
            out += ' ';
        } else if (!in_tag)
            out += c;
    }
    std::string single;
    for (char c : out)
        if (!(c == ' ' && !single.empty() && single.back() == ' ')) single += c;
    const size_t a = single.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return decode_html_entities(single.substr(a, single.find_last_not_of(' ') - a + 1));
}

struct gift_reading {
    source_reading out;
    int feedback_left_out = 0;
    int titles_left_out = 0;

    void kind(const std::string& where, const char* reason, const char* what) {
        out.skip(where, reason, std::string("a ") + what + ": the game asks only multiple-choice questions");
    }

    void question(const std::string& block, long line) {
        const std::string where = std::to_string(line);
        gift_text t = unescape(block);
        size_t at = 0;
        while (at < t.size() && std::isspace(static_cast<unsigned char>(t[at].c))) ++at;
        if (find(t, "::", at) == at) {  // the title
            const size_t end = find(t, "::", at + 2);
            if (end == std::string::npos) {
                ++out.found;
                out.skip(where, "that are not valid GIFT", "the title that begins with \"::\" is never closed");
                return;
            }
            ++titles_left_out;
            at = end + 2;
        }
        const size_t open = find(t, "{", at);
        if (open == std::string::npos) {
            ++out.found;
            kind(where, "descriptions", "description (text without answers)");
            return;
        }
        const size_t close = find(t, "}", open);
        ++out.found;
        if (close == std::string::npos) {
            out.skip(where, "that are not valid GIFT", "the answers' \"{\" is never closed by a \"}\"");
            return;
        }
        std::string stem = text_of(t, at, open);
        bool html = false;
        if (stem.size() > 2 && stem[0] == '[') {
            const size_t end = stem.find(']');
            const std::string marker = end == std::string::npos ? "" : stem.substr(1, end - 1);
            if (marker == "html" || marker == "moodle" || marker == "plain" || marker == "markdown") {
                html = marker == "html";
                stem = stem.substr(end + 1);
                stem.erase(0, stem.find_first_not_of(" \t"));
            }
        }
        if (!text_of(t, close + 1, t.size()).empty()) {
            kind(where, "missing-word questions", "missing-word question (answers inside the text)");
            return;
        }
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

        struct answer {
            bool right;
            std::string text;
        };
        std::vector<answer> answers;
        size_t i = open + 1;
        while (i < inner_end && (t[i].escaped || (t[i].c != '=' && t[i].c != '~'))) {
            if (!std::isspace(static_cast<unsigned char>(t[i].c))) {
                out.skip(where, "that are not valid GIFT",
                         "the answers must each begin with \"=\" (right) or \"~\" (wrong)");
                return;
            }
            ++i;
        }
        while (i < inner_end) {
            const bool right = t[i].c == '=';
            size_t j = i + 1;
            while (j < inner_end && (t[j].escaped || (t[j].c != '=' && t[j].c != '~'))) ++j;
            size_t text_end = j;
            const size_t feedback = find(t, "#", i + 1, j);
            if (feedback != std::string::npos) {
                ++feedback_left_out;
                text_end = feedback;
            }
            answers.push_back({right, text_of(t, i + 1, text_end)});
            i = j;
        }
        int rights = 0, wrongs = 0;
        for (const answer& a : answers) {
            if (a.text.size() > 1 && a.text[0] == '%')
                return kind(where, "questions with weighted answers", "question with weighted answers (\"%50%\")");
            if (a.right && a.text.find("->") != std::string::npos)
                return kind(where, "matching questions", "matching question");
            (a.right ? rights : wrongs)++;
        }
        if (wrongs == 0) return kind(where, "short-answer questions", "short-answer question");
        if (rights == 0) {
            out.skip(where, "without a right answer", "none of this question's answers is marked right with \"=\"");
            return;
        }
        if (rights != 1 || wrongs != 3) {
            out.skip(where, "without four answers",
                     "this question has " + std::to_string(rights + wrongs) + " answers (" + std::to_string(rights) +
                         " right, " + std::to_string(wrongs) + " wrong); the game needs one right and three wrong");
            return;
        }
        source_question q;
        q.where = where;
        q.texts[0] = html ? from_html(stem) : stem;
        int w = 2;
        for (const answer& a : answers) {
            const std::string text = html ? from_html(a.text) : a.text;
            if (a.right) q.texts[1] = text;
            else
                q.texts[w++] = text;
        }
        out.questions.push_back(q);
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

}  // namespace

source_reading read_gift(const std::string& data) {
    gift_reading r;
    std::string block;
    long block_line = 0, line = 0;
    size_t pos = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    brace_watch braces;
    auto finish = [&]() {
        if (block_line != 0) r.question(block, block_line);
        block.clear();
        block_line = 0;
        braces = brace_watch();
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
            continue;
        }
        if (block_line == 0 && s.compare(first, 10, "$CATEGORY:") == 0) continue;
        if (block_line == 0) block_line = line;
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
    if (r.feedback_left_out > 0)
        r.out.notes.push_back(std::to_string(r.feedback_left_out) + " piece" + (r.feedback_left_out == 1 ? "" : "s") +
                              " of feedback (\"#...\") left out: the game shows none");
    return r.out;
}

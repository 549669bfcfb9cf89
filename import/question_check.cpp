// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/question_check.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "base/utf8.h"
#include "graphics/bgi.h"
#include "graphics/glyphs.h"
#include "graphics/text_layout.h"
#include "import/tool_graphics.h"
#include "quiz/cipher.h"
#include "quiz/question_file.h"
#include "quiz/quiz_load.h"

namespace {

constexpr int stage_questions_asked = 15;  // a stage asks at most this many
constexpr int stages_in_game = 4;          // one bonus fruit each
constexpr int window_margin = 5;           // left margin, and the least room at the right

bool is_terminator(const std::string& s) { return is_stage_terminator(s.c_str()); }

bool is_blank(const std::string& s) { return is_blank_text(s.c_str()); }

// For comparing texts: case and runs of blanks do not make two texts differ.
std::string comparable(const std::string& s) {
    // A run of blanks is only remembered here and written as one space before the next visible
    // character, so blanks at either end vanish: "  What  IS it " gives "what is it". The bytes go
    // through unsigned char because tolower is undefined for a negative value, which the bytes of
    // a letter beyond ASCII can be where char is signed.
    std::string out;
    bool blank = false;
    for (char ch : s) {
        if (ch == ' ' || ch == '\t') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return out;
}

// One character of a line for a message: printable ASCII quoted, a tab or
// control character by name, a letter beyond ASCII as its code point and
// itself. p moves past it.
std::string describe_char(const char*& p, const char* end) {
    // The caller must have p before end, since the first byte is read without a test.
    const unsigned char c = static_cast<unsigned char>(*p);
    char buf[64];
    if (c == '\t') {
        ++p;
        return "tab";
    }
    if (c < 32 || c == 127) {
        std::snprintf(buf, sizeof buf, "control character 0x%02X", c);
        ++p;
        return buf;
    }
    if (c < 128) {
        ++p;
        return std::string("'") + static_cast<char>(c) + "'";
    }
    const char* start = p;
    // Moves p past the whole character, so the bytes from start to p are the character as the file
    // writes it. They are copied into the message unchanged below.
    const char32_t cp = next_code_point(p, end);
    // The two that show nothing of themselves are named.
    if (cp == 0xA0 || cp == 0xAD) {
        std::snprintf(buf, sizeof buf, "U+%04X (%s)", static_cast<unsigned>(cp),
                      cp == 0xA0 ? "no-break space" : "soft hyphen");
        return buf;
    }
    std::snprintf(buf, sizeof buf, "U+%04X '", static_cast<unsigned>(cp));
    return buf + std::string(start, p) + "'";
}

std::string join(const std::vector<std::string>& items) {
    std::string out;
    // The space goes before every item but the first, so an empty list gives an empty string.
    for (size_t i = 0; i < items.size(); ++i) out += (i ? " " : "") + items[i];
    return out;
}

// "1 question", "12 questions".
std::string count_of(int n, const std::string& thing) {
    return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

std::string ordinal(int n) {
    static const char* const names[] = {"zeroth", "first", "second", "third", "fourth",
                                        "fifth",  "sixth", "seventh", "eighth", "ninth"};
    if (n >= 0 && n < 10) return names[n];
    return std::to_string(n) + "th";
}

// Works in a fixed order: the caller fills lines, opens graphics and selects the window text size,
// then calls run once. That walks the stages, hands each group to check_group and gathers
// problems, notes and stage_sizes. unenciphered_first is filled on the way, so unenciphered_note
// has something to say only after run.
class checker {
public:
    std::vector<std::string> lines;  // plain text, as the game has it after deciphering
    std::vector<qse_problem> problems;
    std::vector<std::string> notes;
    std::vector<int> stage_sizes;  // the questions of each stage, as the game reads them

    void report(size_t index, const std::string& message) {
        problems.push_back({static_cast<int>(index) + 1, message});
    }

    // ---- The texts of one line --------------------------------------------------
    void check_characters(size_t index) {
        const std::string& s = lines[index];
        size_t bad_at = 0;
        // Only the first bad byte of a line is reported, by the offset left in bad_at, so a line
        // in another encoding gives one message and not one for each letter.
        if (!valid_utf8(s, &bad_at)) {
            char buf[160];
            std::snprintf(buf, sizeof buf,
                          "byte 0x%02X (the line's byte %zu) is not UTF-8: the game shows a blank in its place "
                          "(save the file as UTF-8 text)",
                          static_cast<unsigned char>(s[bad_at]), bad_at + 1);
            report(index, buf);
        }
        std::vector<std::string> no_glyph, unenciphered;
        // Holds the descriptions already met on this line, so a character that occurs ten times in
        // it is named once. The set is new for each line.
        std::set<std::string> seen;
        const char* end = s.data() + s.size();
        for (const char* p = s.data(); p < end;) {
            const char* at = p;
            const char32_t c = next_code_point(at, end);
            // A replacement character really written in the file takes three bytes in UTF-8. An
            // advance of a single byte therefore marks a byte that could not be decoded.
            if (c == replacement_code_point && at - p == 1) {
                p = at;  // not UTF-8: said above
                continue;
            }
            // Zero is ruled out first because strchr also finds the NUL that ends its string. The
            // limit of 128 keeps the cast to char from cutting a larger code point down to some
            // ASCII character.
            const bool in_alphabet = c > 0 && c < 128 && std::strchr(k, static_cast<char>(c)) != nullptr;
            // This call is what moves p on, so it has to run before the continue below, even for
            // characters that need no message. Without it the loop would stay on the same
            // character.
            const std::string what = describe_char(p, end);
            if (in_alphabet || !seen.insert(what).second) continue;
            (font_draws(c) ? unenciphered : no_glyph).push_back(what);
        }
        if (!no_glyph.empty()) report(index, "characters the font has no glyph for: " + join(no_glyph));
        // The game shows them all right; only someone reading the file
        // itself sees them as they are. That is said once, not reported.
        for (const std::string& what : unenciphered)
            unenciphered_first.emplace(what, std::pair{index, unenciphered_first.size()});
    }

    // Characters the game shows but the cipher passes through, each with the
    // line it is first on, in the order they were met.
    std::map<std::string, std::pair<size_t, size_t>> unenciphered_first;  // the line, and the order met

    // The map is ordered by the characters' descriptions, so its entries are turned round and
    // sorted by line first and by the order met within a line. The stored line is an index, hence
    // the 1 added for the message.
    std::string unenciphered_note() const {
        std::vector<std::pair<std::pair<size_t, size_t>, std::string>> in_order;
        for (const auto& [what, first] : unenciphered_first) in_order.push_back({first, what});
        std::sort(in_order.begin(), in_order.end());
        std::string list;
        for (const auto& [first, what] : in_order)
            list += (list.empty() ? "" : ", ") + what + " (line " + std::to_string(first.first + 1) + ")";
        return "the game shows these characters, which the cipher leaves as they are, so they can be read in "
               "the enciphered file: " + list;
    }

    // Needs graphics open and the window text size selected, as measure_fit does. Both faults can
    // be reported for one text: words too wide for the window, and more lines than it shows.
    void check_fit(size_t index, const char* what, float width, float height) {
        const text_fit fit = measure_fit(lines[index], width, height);
        for (const auto& [word, needed] : fit.too_wide)
            report(index, std::string("the word \"") + word + "\" is wider than the " + what +
                              " window: it needs " + std::to_string(needed) +
                              " pixels with the margins, the window is " + std::to_string(static_cast<int>(width)));
        if (fit.cut_off())
            report(index, std::string("the ") + what + " takes " + std::to_string(fit.lines) +
                              " lines in its window, which shows " + std::to_string(fit.shown) +
                              ": the rest is cut off at the bottom");
    }

    // The limit is in bytes, which a letter beyond ASCII takes two or
    // three of.
    void check_long_line(size_t index, size_t raw_length, bool ascii) {
        // A line of exactly max_line_length bytes passes. The flag ascii only chooses the wording,
        // because bytes and characters are the same count just where the whole line is ASCII.
        if (raw_length > static_cast<size_t>(max_line_length))
            report(index, "the line is " + std::to_string(raw_length) +
                              (ascii ? " characters long: a line of a quiz holds no more than "
                                     : " bytes long (a letter beyond ASCII takes two or three): a line of a quiz holds "
                                       "no more than ") +
                              std::to_string(max_line_length) + (ascii ? " of a line" : " bytes of a line"));
    }

    // ---- The file, read by the game's own reader ---------------------------------
    // The lines, enciphered, go through the reader the game plays with; its
    // trace says where each stage, group and terminator stood.
    int run() {
        std::string enciphered;
        // Each entry of lines becomes one line of the stream, so line n of the reader's trace is
        // lines[n - 1]. This holds as long as no entry contains a line break of its own.
        for (const std::string& l : lines) enciphered += encipher(l) + "\n";
        std::istringstream in(enciphered);
        std::map<std::string, size_t> questions_seen;
        int stages = 0;
        size_t fifth_stage_line = 0;
        bool terminator_is_a_stage = false;  // the stage before filled all its places
        question_file_trace reading;
        question_reader reader(in, &reading);
        // Has to come before the loop, which tests the stream ahead of each stage. If the stream
        // has failed by then, no stage is counted and the end of this method reports that there
        // are no questions.
        reader.read_first_line();
        while (!in.fail()) {
            // Taken before read_stage, which moves the trace on; afterwards the line where the
            // stage began could not be had from reading.line.
            const size_t first = static_cast<size_t>(reading.line) - 1;
            const question_stage& stage = reader.read_stage();
            ++stages;
            if (stages == stages_in_game + 1) fifth_stage_line = first;
            const int groups = stage.qs_in_stage;
            // A stage without groups keeps this value unless a terminator is found, so a complaint
            // about it still has a line to stand on.
            size_t stage_last = first;
            for (int g = 0; g < groups; ++g) {
                const size_t q = static_cast<size_t>(reading.question_line[g]) - 1;
                // The answers are the four lines after the question: a question at index 5 has
                // them at 6 to 9. check_group reads these places without a bounds test, so the
                // reader must count only whole groups in qs_in_stage.
                const size_t answers[4] = {q + 1, q + 2, q + 3, q + 4};
                check_group(q, answers, questions_seen);
                stage_last = answers[3];
            }
            const std::string stage_name = "stage " + std::to_string(stages);
            // Carries the finding of the round before into this one. If stage 1 fills every place
            // and "----" follows, that line is reported then, and stage 2 comes out with no
            // groups. This flag keeps the same fault from being reported again as an empty stage.
            const bool empty_by_overflow = terminator_is_a_stage;
            terminator_is_a_stage = false;
            if (reading.end == question_file_trace::by_terminator) {
                // From here on, complaints about the number of questions stand on the terminator
                // line and not on the last answer.
                stage_last = static_cast<size_t>(reading.end_line) - 1;
            } else if (reading.end == question_file_trace::by_full_stage) {
                // The 200 places are full: what follows begins the next stage.
                const size_t next = static_cast<size_t>(reading.end_line) - 1;
                terminator_is_a_stage = is_terminator(lines[next]);
                if (terminator_is_a_stage)
                    report(next, stage_name + " fills all " + std::to_string(max_questions) +
                                     " places of a stage, so the game reads its terminator as "
                                     "a stage of its own, with no questions");
                else
                    report(next, stage_name + " has more than " + std::to_string(max_questions) +
                                     " question groups: the game takes the first " +
                                     std::to_string(max_questions) +
                                     " and reads the rest, from here, as the next stage");
            } else if (reading.cut_group_line > 0) {
                // The message stands on the question that opens the unfinished group. That group
                // is not among those counted, so its texts are not checked.
                report(static_cast<size_t>(reading.cut_group_line) - 1,
                       "the file ends inside this question group: it has " +
                           std::to_string(reading.cut_group_answers) + " of its 4 answers, so the game drops it");
            } else {
                report(stage_last, "the file ends without a stage terminator line (\"----\") after its "
                                   "last question group");
            }
            // With 12 groups a stage is reported as asking only 12; with 15 or more nothing is
            // said. An empty stage gets its own message in place of that one.
            if (groups == 0 && empty_by_overflow) {
                // Said already, with the stage before.
            } else if (groups == 0)
                report(stage_last, empty_stage_problem(stages));
            else if (groups < stage_questions_asked)
                report(stage_last, stage_name + " has " + count_of(groups, "question") +
                                       ": a stage asks " +
                                       std::to_string(stage_questions_asked) +
                                       ", so this one asks only " + std::to_string(groups));
            stage_sizes.push_back(groups);
        }
        if (reading.unplayed_line > 0) {
            const size_t from = static_cast<size_t>(reading.unplayed_line) - 1;
            const size_t to = reading.blank_end_line > 0 ? static_cast<size_t>(reading.blank_end_line) - 1
                                                         : lines.size();
            const int n = static_cast<int>(to - from);
            report(from, unplayed_lines_problem(n, stages > 0));
        }
        if (reading.blank_end_line > 0) {
            const int n = static_cast<int>(lines.size()) - static_cast<int>(reading.blank_end_line) + 1;
            notes.push_back(count_of(n, "blank line") + " at the end of the file " + (n == 1 ? "is" : "are") +
                            " no part of the quiz: the game passes over " + (n == 1 ? "it" : "them"));
        }
        // Too many stages are reported where the fifth begins, however many follow. Too few are
        // reported on the last line; an empty file takes index 0, since size() - 1 would wrap
        // round to a huge number.
        if (stages > stages_in_game)
            report(fifth_stage_line, "a " + ordinal(stages_in_game + 1) +
                                         " stage begins here, but the game is made for " +
                                         std::to_string(stages_in_game) +
                                         " stages (one bonus fruit each); the file has " +
                                         count_of(stages, "stage"));
        else if (stages < stages_in_game)
            report(lines.empty() ? 0 : lines.size() - 1,
                   stages == 0 ? no_questions_problem()
                               : "the file has " + count_of(stages, "stage") + ", but the game is made for " +
                                     std::to_string(stages_in_game));
        return stages;
    }

    // questions_seen belongs to run and lasts over all stages, so a question repeated in a later
    // stage is found. The answers are compared only within their own group.
    void check_group(size_t q, const size_t* answers, std::map<std::string, size_t>& questions_seen) {
        if (is_blank(lines[q])) {
            report(q, "blank line: the game reads it as a question with no text, and the 4 lines after "
                      "it as its answers (is this line one too many?)");
        } else {
            check_characters(q);
            check_fit(q, "question", question_window_width, question_window_height);
            // emplace leaves an existing entry alone, so third and later copies of a question also
            // point to the line where it first stood.
            const auto seen = questions_seen.emplace(comparable(lines[q]), q);
            if (!seen.second)
                report(q, "the same question as line " + std::to_string(seen.first->second + 1));
        }
        std::map<std::string, size_t> answers_seen;
        for (int a = 0; a < 4; ++a) {
            const size_t line = answers[a];
            const std::string& text = lines[line];
            if (is_blank(text)) {
                report(line, "blank line: the game reads it as an empty answer (is a line missing "
                             "from this group?)");
                // Skipping the rest keeps blank answers out of answers_seen; otherwise two of them
                // would also be reported as the same answer.
                continue;
            }
            if (is_terminator(text))
                report(line, "an answer line begins with \"----\": the game reads it as an answer, "
                             "not as the end of the stage (is a line missing from a group above?)");
            check_characters(line);
            check_fit(line, "answer", answer_window_width, answer_window_height);
            const auto same = answers_seen.emplace(comparable(text), line);
            if (!same.second)
                report(line, "the same answer as line " + std::to_string(same.first->second + 1) +
                                 " in this group");
        }
    }
};

}  // namespace

// Lays the text out with the game's own code and then reads two things from the words: the last
// line that shows something, and the width of each word by itself.
text_fit measure_fit(const std::string& text, float width, float height) {
    text_fit fit;
    const std::vector<laid_word> words = lay_out_text(text.c_str(), width);
    int last_line = -1;
    for (const laid_word& w : words) {
        // Blanks moved to a further line must not raise the line count, or a text that fits would
        // be called cut off.
        if (w.text.find_first_not_of(' ') == std::string::npos) continue;  // blanks show nothing
        last_line = std::max(last_line, w.line);
        // A word of 600 pixels needs 610 with both margins and just fits a window of 610; one
        // pixel more makes it too wide.
        const int needed = window_margin + textwidth(w.text.c_str()) + window_margin;
        if (static_cast<float>(needed) > width) {
            std::string word = w.text;
            while (!word.empty() && word.back() == ' ') word.pop_back();
            fit.too_wide.push_back({word, needed});
        }
    }
    // Lines are counted from 0 and last_line starts at -1, so a text with nothing visible takes 0
    // lines.
    fit.lines = last_line + 1;
    // The division drops what is left of a line. The 1 added lets a last line in that lacks a
    // single pixel: with a height of 50 and lines of 17, 51 / 17 shows 3 where 50 / 17 would show
    // 2. The max guards against a division by zero.
    fit.shown = (static_cast<int>(height) + 1) / std::max(1, textheight("Ag"));
    return fit;
}

bool check_question_file(const std::string& data, question_form form, qse_check_result& result) {
    // Clears whatever an earlier check left, so a caller may use one result for several files.
    result = qse_check_result();
    // A file that is no text at all, or far larger than any quiz, is said
    // to be so, once, in the game's own words, and looked at no further.
    if (data.size() > static_cast<size_t>(max_quiz_bytes) || zero_byte_line(data) > 0) {
        const long line = zero_byte_line(data);
        result.problems.push_back({line > 0 ? static_cast<int>(line) : 1,
                                   line > 0 ? zero_byte_problem() : too_large_problem(data.size())});
        return true;
    }
    question_text text = split_lines(data);
    if (form == question_form::detect) {
        std::string why;
        form = detect_form(text, why);
        result.notes.push_back(std::string("read as ") +
                               (form == question_form::plain ? "plain text" : "an enciphered file") +
                               ": " + why);
    }
    result.form = form;


    checker c;
    std::vector<size_t> raw_lengths;
    std::vector<bool> ascii_lines;
    for (const text_line& line : text.lines) {
        // Lengths are taken from the lines as the file has them, ahead of deciphering, because the
        // limit is on what the game reads from the file.
        raw_lengths.push_back(line.text.size());
        ascii_lines.push_back(std::all_of(line.text.begin(), line.text.end(),
                                          [](char ch) { return static_cast<unsigned char>(ch) < 128; }));
    }
    if (form == question_form::enciphered) text = decipher_text(text);
    for (const text_line& line : text.lines) c.lines.push_back(line.text);

    // Measured as the game has it when it shows a question.
    bool opened = false;
    // The one way to return false. Once this has succeeded there must be no return before
    // close_tool_graphics, which takes the same flag to know whether graphics were opened here.
    if (!open_tool_graphics(opened)) return false;
    // Must come before run: measure_fit uses whatever text size is selected at the time.
    select_window_text_size();

    // The same mark is a fault in an enciphered file and only a note in a plain one, where
    // encoding removes it.
    if (text.had_bom) {
        if (form == question_form::enciphered)
            c.report(0, "the file begins with a UTF-8 byte-order mark: the game reads it as part of "
                        "the first line, which then deciphers wrongly");
        else
            result.notes.push_back("the UTF-8 byte-order mark at the start is no part of the text "
                                   "(encode drops it)");
    }
    if (crlf_lines(text) > 0)
        result.notes.push_back(std::to_string(crlf_lines(text)) +
                               " lines end in CR LF, which the game reads as plain line ends");
    // What follows the mark matters only if it has content. Blanks, line ends and further marks
    // make a note; anything else is a problem, as the game would lose it.
    if (text.mark_line > 0) {
        const std::string mark = "the DOS end-of-file mark (Ctrl+Z) on line " + std::to_string(text.mark_line);
        if (text.after_mark.find_first_not_of(" \t\r\n\x1a") != std::string::npos)
            c.report(static_cast<size_t>(text.mark_line) - 1,
                     "a DOS end-of-file mark (Ctrl+Z) ends the file here: the game reads nothing of the " +
                         count_of(static_cast<int>(text.after_mark.size()), "byte") + " after it");
        else
            result.notes.push_back(mark + " ends the file; the game reads nothing after it" +
                                   (form == question_form::plain ? " (encode leaves it out)" : ""));
    }
    for (size_t i = 0; i < raw_lengths.size(); ++i) c.check_long_line(i, raw_lengths[i], ascii_lines[i]);

    result.stages = c.run();
    // Only run fills this map, so the test has to follow it.
    if (!c.unenciphered_first.empty()) c.notes.push_back(c.unenciphered_note());
    close_tool_graphics(opened);
    result.stage_sizes = c.stage_sizes;
    for (const std::string& n : c.notes) result.notes.push_back(n);
    // Problems were gathered in several passes: the byte-order mark, the end-of-file mark, long
    // lines, then run. The stable sort puts them in line order and keeps that order of passes
    // within one line.
    result.problems = c.problems;
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const qse_problem& a, const qse_problem& b) { return a.line < b.line; });
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the question file one stage at a time. The file stays open for the
// whole game and is never held in memory as a whole: t keeps one line of
// look-ahead, and qs holds the texts of the current stage only.
//
// Two questions need a look further ahead than t, and the reader answers both
// by reading on and going back to where it was (the game's file is always an
// ordinary file; a stream that cannot go back is simply read as it comes):
// whether a blank line is followed by nothing but blank lines (then the file
// ends at it), and whether the text after a stage begins another one.
#include "quiz/question_file.h"

#include <cstring>
#include <new>

#include "assets/alloc.h"
#include "quiz/cipher.h"

bool is_stage_terminator(const char* plain) { return std::strncmp(plain, "----", 4) == 0; }

bool is_blank_text(const char* plain) {
    for (const char* p = plain; *p; ++p)
        if (*p != ' ' && *p != '\t') return false;
    return true;
}

namespace {

// A block of the line's length, holding the line deciphered (in place).
char* deciphered_copy(char* t) {
    char* s = new (std::nothrow) char[std::strlen(t) + 1];
    check_alloc(s);
    decipher_line(t);
    std::strcpy(s, t);
    return s;
}

void free_text(char*& s) {
    delete[] s;
    s = nullptr;
}

}  // namespace

question_reader::question_reader(std::istream& from, question_file_trace* noted)
    : in(from), trace(noted), t(line_read.data()) {}

question_reader::~question_reader() { release_questions(stage); }

// t is the line read last, held in line_read.
void question_reader::line_is(const std::string& text) {
    line_read = text;
    t = line_read.data();
}

// Reads one line of the file as it stands (enciphered), whole, into buf and
// gives the number of bytes it took, its line end included.
long question_reader::read_raw_line(std::string& buf) {
    buf.clear();
    // A stream already at its end or failed gives nothing more: the read
    // fails, as every read past the end does.
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return 0;
    }
    long taken = 0;
    bool any = false;
    bool cut = false;  // characters past the longest line read were dropped
    for (;;) {
        // Through the stream, not its buffer: a read error of the disk then
        // marks the stream bad, and the game ends after the stage it has,
        // instead of ending the program.
        const int ch = in.get();
        if (ch == std::char_traits<char>::eof() || ch == end_of_file_mark) {
            // Nothing after the mark is read: the stream is at its end.
            if (ch == end_of_file_mark) in.setstate(std::ios::eofbit);
            if (any && !in.bad())
                in.clear(std::ios::eofbit);
            else
                in.setstate(std::ios::failbit);
            break;
        }
        any = true;
        ++taken;
        if (ch == '\n') break;
        if (buf.size() < size_t(longest_line_read))
            buf += static_cast<char>(ch);
        else
            cut = true;
    }
    // Files written on DOS end their lines in CR LF; the CR is no part of the
    // text. (A cut line lost its CR with the rest.)
    if (!cut && !buf.empty() && buf.back() == '\r') buf.pop_back();
    return taken;
}

// Deciphered, the enciphered line holds nothing but blanks and tabs.
bool question_reader::blank_line(const char* enciphered) {
    plain = enciphered;
    decipher_line(plain.data());
    return is_blank_text(plain.c_str());
}

bool question_reader::terminator_line(const char* enciphered) {
    plain = enciphered;
    decipher_line(plain.data());
    return is_stage_terminator(plain.c_str());
}

// After a blank line: whether nothing but blank lines follows to the end of
// the file. Leaves the stream where it was when text follows.
bool question_reader::only_blank_lines_follow() {
    if (!in.good()) return true;  // the blank line was the last of the file
    const std::streamoff here = in.tellg();
    if (here < 0) return false;  // cannot look ahead: read as it comes
    if (here <= text_ahead_at) return false;
    std::streamoff at = here;
    for (;;) {
        const long taken = read_raw_line(scratch);
        // The end of the file, its mark or a read error: nothing more can be
        // read, so only blank lines followed.
        if (in.fail()) return true;
        if (!blank_line(scratch.c_str())) break;
        at += taken;
    }
    text_ahead_at = at;
    in.clear();
    in.seekg(std::streampos(here));
    return false;
}

void question_reader::end_of_file() {
    line_is("");
    in.setstate(std::ios::failbit);
}

// With t holding the first line after a stage (or of the file): unless that
// line begins a stage, a terminator or the first of a whole question group,
// the file ends here, and the last stage read was the last stage.
void question_reader::end_unless_a_stage_follows() {
    if (in.fail() || terminator_line(t)) return;
    const long first = line;
    bool whole = false;
    if (in.good()) {
        const std::streamoff here = in.tellg();
        if (here < 0) return;  // cannot look ahead: read as it comes
        kept = line_read;
        int answers = 0;
        while (answers < 4) {
            read_line();
            if (in.fail()) break;
            ++answers;
        }
        whole = answers == 4;
        if (whole) {
            // Back to the line looked ahead from, as if the group was never read.
            in.clear();
            in.seekg(std::streampos(here));
            line_is(kept);
            line = first;
            if (trace) trace->line = line;
        }
    }
    if (!whole) {
        if (trace) trace->unplayed_line = first;
        end_of_file();
    }
}

void question_reader::read_line() {
    read_raw_line(line_read);
    t = line_read.data();
    if (in.fail()) return;
    ++line;
    if (trace) trace->line = line;
    if (blank_line(t) && only_blank_lines_follow()) {
        if (trace && trace->blank_end_line == 0) trace->blank_end_line = line;
        end_of_file();
    }
}

void question_reader::read_first_line() {
    line = 0;
    text_ahead_at = -1;
    if (trace) *trace = question_file_trace();
    read_line();
    end_unless_a_stage_follows();
}

void release_questions(question_stage& stage) {
    for (question& rec : stage.qs) {
        free_text(rec.q);
        for (char*& a : rec.ans) free_text(a);
    }
    stage.qs_in_stage = 0;
}

const question_stage& question_reader::read_stage() {
    release_questions(stage);
    question* qs = stage.qs;
    int16_t& qs_in_stage = stage.qs_in_stage;
    if (trace) {
        trace->end = question_file_trace::by_end_of_file;
        trace->end_line = 0;
        trace->cut_group_line = 0;
        trace->cut_group_answers = 0;
    }
    bool end_of_stage = false;
    while (qs_in_stage < max_questions && !end_of_stage) {
        // Past the end of the file there is nothing more to make a question
        // of: the stage ends with the whole groups read so far.
        if (in.fail()) break;
        const long q_line = line;
        char* q_str = deciphered_copy(t);
        if (!is_stage_terminator(q_str)) {
            question& rec = qs[qs_in_stage];
            rec.q = q_str;
            int answers = 0;
            for (; answers < 4; ++answers) {
                read_line();
                if (in.fail()) break;
                rec.ans[answers] = deciphered_copy(t);
            }
            if (answers < 4) {
                // The file ended inside this group: it is dropped, and the
                // stream, now failed, ends the game after this stage.
                free_text(rec.q);
                for (char*& a : rec.ans) free_text(a);
                if (trace) {
                    trace->cut_group_line = q_line;
                    trace->cut_group_answers = answers;
                }
                break;
            }
            if (trace) trace->question_line[qs_in_stage] = q_line;
            ++qs_in_stage;
        } else {
            end_of_stage = true;
            free_text(q_str);
            if (trace) {
                trace->end = question_file_trace::by_terminator;
                trace->end_line = q_line;
            }
        }
        read_line();
    }
    if (trace && !end_of_stage && qs_in_stage == max_questions && !in.fail()) {
        trace->end = question_file_trace::by_full_stage;
        trace->end_line = line;
    }
    end_unless_a_stage_follows();
    return stage;
}

// Reading the question file one stage at a time. The file stays open for the
// whole game and is never held in memory as a whole: t keeps one line of
// look-ahead, and qs holds the texts of the current stage only.
#include "quiz/question_file.h"

#include <cstring>
#include <new>

#include "assets/alloc.h"
#include "quiz/cipher.h"

char t[max_line_length + 1];
question qs[max_questions];
int16_t qs_in_stage = 0;

void open_text() { decipher_line(t); }

void read_line(std::istream& in) {
    t[0] = '\0';
    // A stream already at its end or failed gives nothing more: the read
    // fails, as every read past the end does.
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return;
    }
    int len = 0;
    bool any = false;
    bool cut = false;  // characters past the limit were dropped
    for (;;) {
        // Through the stream, not its buffer: a read error of the disk then
        // marks the stream bad, and the game ends after the stage it has,
        // instead of ending the program.
        const int ch = in.get();
        if (ch == std::char_traits<char>::eof()) {
            if (any && !in.bad())
                in.clear(std::ios::eofbit);
            else
                in.setstate(std::ios::failbit);
            break;
        }
        any = true;
        if (ch == '\n') break;
        if (len < max_line_length)
            t[len++] = static_cast<char>(ch);
        else
            cut = true;
    }
    // Files written on DOS end their lines in CR LF; the CR is no part of the
    // text. (A cut line lost its CR with the rest.)
    if (!cut && len > 0 && t[len - 1] == '\r') --len;
    t[len] = '\0';
}

namespace {

// A blank line: nothing but blanks and tabs once deciphered.
bool blank_line() {
    static char plain[max_line_length + 1];
    std::strcpy(plain, t);
    decipher_line(plain);
    for (const char* p = plain; *p; ++p)
        if (*p != ' ' && *p != '\t') return false;
    return true;
}

// Reads the line where a question group or a stage terminator begins: blank
// lines there (a spare line between groups, or after the last terminator)
// carry nothing and are passed over.
void read_group_start(std::istream& in) {
    read_line(in);
    while (!in.fail() && blank_line()) read_line(in);
}

// A block of t's length, holding t deciphered.
char* deciphered_copy() {
    char* s = new (std::nothrow) char[std::strlen(t) + 1];
    check_alloc(s);
    open_text();
    std::strcpy(s, t);
    return s;
}

void free_text(char*& s) {
    delete[] s;
    s = nullptr;
}

}  // namespace

void read_first_line(std::istream& in) {
    t[0] = '\0';
    // A blank first line is passed over like any blank line before a group.
    read_group_start(in);
}

void release_questions() {
    for (question& rec : qs) {
        free_text(rec.q);
        for (char*& a : rec.ans) free_text(a);
    }
    qs_in_stage = 0;
}

void read_stage(std::istream& in) {
    release_questions();
    int16_t end_stage_flag = 0;
    while (qs_in_stage < max_questions && end_stage_flag == 0) {
        // Past the end of the file there is nothing more to make a question
        // of: the stage ends with the whole groups read so far.
        if (in.fail()) break;
        char* q_str = deciphered_copy();
        if (std::strncmp(q_str, "----", 4) != 0) {
            question& rec = qs[qs_in_stage];
            rec.q = q_str;
            bool whole = true;
            for (int a = 0; a < 4; ++a) {
                read_line(in);
                if (in.fail()) {
                    whole = false;
                    break;
                }
                rec.ans[a] = deciphered_copy();
            }
            if (!whole) {
                // The file ended inside this group: it is dropped, and the
                // stream, now failed, ends the game after this stage.
                free_text(rec.q);
                for (char*& a : rec.ans) free_text(a);
                break;
            }
            ++qs_in_stage;
        } else {
            end_stage_flag = 1;
            free_text(q_str);
        }
        read_group_start(in);
    }
}

// The question file "qse": read a line at a time, deciphered, one stage at a
// time into the question table.
//
// A stage is any number of five-line question groups (the question, then its
// four answers, the right one first) closed by a line beginning "----". At
// most 200 groups are taken into a stage; the rest begin the next one.
#pragma once

#include <cstdint>
#include <istream>

struct question {
    char* q;
    char* ans[4];  // ans[0] is the right answer
};

// One line of the file is one line of the game, however long; past this many
// characters (far more than any window shows) the rest of a line is dropped.
constexpr int max_line_length = 4096;
constexpr int max_questions = 200;

extern char t[max_line_length + 1];    // the line read last (look-ahead between stages)
extern question qs[max_questions];     // the current stage's questions, in file order
extern int16_t qs_in_stage;

void open_text();  // deciphers t in place

// Reads one line of the file into t, without its line end (a carriage return
// before the line feed is dropped too). At the end of the file t is empty and
// the stream is failed.
void read_line(std::istream& in);

// Reads the first line of a freshly opened file, the look-ahead of stage 1.
void read_first_line(std::istream& in);

// Reads the next stage from in into qs / qs_in_stage; t holds the look-ahead.
// Whether the stream has failed afterwards tells whether another stage follows.
void read_stage(std::istream& in);

// Frees every text of qs.
void release_questions();

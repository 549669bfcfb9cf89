// The question file "qse": read a line at a time, deciphered, one stage at a
// time into the question table.
#pragma once

#include <cstdint>
#include <istream>

struct question {
    char* q;
    char* ans[4];  // ans[0] is the right answer
};

extern char t[250];             // the line read last (look-ahead between stages)
extern question qs[200];        // the current stage's questions, in file order
extern int16_t qs_in_stage;

void open_text();  // deciphers t in place

// Reads one line of the file into t.
void read_line(std::istream& in);

// Reads the next stage from in into qs / qs_in_stage; t holds the look-ahead.
void read_stage(std::istream& in);

// Frees every text of qs.
void release_questions();

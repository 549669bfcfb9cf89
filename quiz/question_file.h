// The question file "qse": read a line at a time, deciphered, one stage at a
// time into the question table.
//
// A stage is any number of five-line question groups (the question, then its
// four answers, the right one first) closed by a line beginning "----". At
// most 200 groups are taken into a stage; the rest begin the next one.
//
// This reader is the one definition of what a question file holds: the
// authoring tools' check and the build of the shipped quiz read files
// through it too, so that none of them can take a file otherwise than the
// game does.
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

// The end-of-file mark that DOS editors put after the text (Ctrl+Z): the file
// ends where it stands, even inside a line.
constexpr char end_of_file_mark = 26;

extern char t[max_line_length + 1];    // the line read last (look-ahead between stages)
extern question qs[max_questions];     // the current stage's questions, in file order
extern int16_t qs_in_stage;

// Where the reading stands in the file, by line numbers (the first line of
// the file is 1), for the authoring tools' reports; the game never looks.
struct question_file_trace {
    long line;                          // the line in t; 0 before the first
    long question_line[max_questions];  // where each question of qs stands
    enum stage_end { by_terminator, by_full_stage, by_end_of_file } end;  // of the last stage read
    long end_line;          // the terminator, or the line that begins the next stage when the stage is full
    long cut_group_line;    // a question group the end of the file cut short and dropped; 0 if none
    int cut_group_answers;  // the answers it had
    long unplayed_line;     // first line of text at the end that makes no whole group; 0 if none
    long blank_end_line;    // first of the blank lines that end the file; 0 if none
};
extern question_file_trace reading;

void open_text();  // deciphers t in place

// Whether a line, deciphered, closes a stage / holds nothing but blanks and tabs.
bool is_stage_terminator(const char* plain);
bool is_blank_text(const char* plain);

// Reads one line of the file into t, without its line end (a carriage return
// before the line feed is dropped too). At the end of the file t is empty and
// the stream is failed. The end of the file is the end of the stream, an
// end-of-file mark, or the first of the blank lines after the last line that
// holds text: those carry nothing, so they are never read as questions.
void read_line(std::istream& in);

// Reads the first line of a freshly opened file, the look-ahead of stage 1.
void read_first_line(std::istream& in);

// Reads the next stage from in into qs / qs_in_stage; t holds the look-ahead.
// Whether the stream has failed afterwards tells whether another stage
// follows. It does only when what follows begins a stage: a terminator, or a
// whole question group. Text at the end that makes no group plays no stage.
void read_stage(std::istream& in);

// Frees every text of qs.
void release_questions();

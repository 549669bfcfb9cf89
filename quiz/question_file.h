// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <string>

struct question {
    char* q;
    char* ans[4];  // ans[0] is the right answer
};

// One line of the file is one line of the game, however long, read whole and
// deciphered from the offset its whole length gives. No window shows more
// than a small part of this many characters; the authors' tools warn of a
// line longer than it.
constexpr int max_line_length = 4096;
// Past this many characters (as many as the largest quiz file holds in all)
// the rest of a line is dropped, so that a damaged file of the game's own
// cannot take the memory.
constexpr long longest_line_read = 4L << 20;
constexpr int max_questions = 200;

// The end-of-file mark that DOS editors put after the text (Ctrl+Z): the file
// ends where it stands, even inside a line.
constexpr char end_of_file_mark = 26;

// One stage of the file as the reader read it last, in the game's own
// names: its questions in file order, and how many.
struct question_stage {
    question qs[max_questions] = {};
    int16_t qs_in_stage = 0;
};

// Where the reading stands in the file, by line numbers (the first line of
// the file is 1), for the authoring tools' reports; the game keeps none.
struct question_file_trace {
    long line = 0;                          // the line in t; 0 before the first
    long question_line[max_questions] = {};  // where each question of the stage stands
    enum stage_end { by_terminator, by_full_stage, by_end_of_file } end = by_end_of_file;  // of the last stage read
    long end_line = 0;          // the terminator, or the line that begins the next stage when the stage is full
    long cut_group_line = 0;    // a question group the end of the file cut short and dropped; 0 if none
    int cut_group_answers = 0;  // the answers it had
    long unplayed_line = 0;     // first line of text at the end that makes no whole group; 0 if none
    long blank_end_line = 0;    // first of the blank lines that end the file; 0 if none
};

// Whether a line, deciphered, closes a stage / holds nothing but blanks and tabs.
bool is_stage_terminator(const char* plain);
bool is_blank_text(const char* plain);

// Reads a question file from a stream its caller keeps open (the game's file,
// a quiz read into memory, a string), a line at a time into t and a stage at
// a time into its stage, which it owns (the game's state owns the game's
// reader, the check its own). When given a trace it notes there where each
// thing stands.
//
//     std::ifstream file(path);
//     question_reader reader(file);
//     reader.read_first_line();
//     while (reader.stage_follows()) { const question_stage& s = reader.read_stage(); ... s.qs ... }
class question_reader {
public:
    explicit question_reader(std::istream& from, question_file_trace* noted = nullptr);
    ~question_reader();
    question_reader(const question_reader&) = delete;
    question_reader& operator=(const question_reader&) = delete;

    // Reads the first line of a freshly opened file, the look-ahead of stage 1.
    void read_first_line();

    // Reads the next stage into stage and gives it; t holds the look-ahead.
    const question_stage& read_stage();

    // Whether another stage follows the last one read (or the first line).
    // One does only when what follows begins a stage: a terminator, or a
    // whole question group. Text at the end that makes no group plays no
    // stage. Once the stream has failed, no stage follows.
    bool stage_follows() const { return !in.fail(); }

    // Reads one line of the file into t, without its line end (a carriage
    // return before the line feed is dropped too). At the end of the file t
    // is empty and the stream is failed. The end of the file is the end of
    // the stream, an end-of-file mark, or the first of the blank lines after
    // the last line that holds text: those carry nothing, so they are never
    // read as questions.
    void read_line();

    std::istream& in;
    question_file_trace* trace;  // null: nothing is noted
    long line = 0;               // the line in t; 0 before the first
    question_stage stage;        // the stage read last; its texts the reader's until the next
    std::string line_read;       // the line read last, whatever its length (look-ahead between stages)
    char* t;                     // its text

    // Where the next line that holds text was last seen to begin: a blank
    // line that ends before it is followed by text, so the run of blank lines
    // before it is looked through once, not once for each of its lines.
    std::streamoff text_ahead_at = -1;

    std::string scratch;  // lines read ahead
    std::string plain;    // a line deciphered, to be looked at
    std::string kept;     // t, while the reader looks ahead

private:
    void line_is(const std::string& text);
    long read_raw_line(std::string& buf);
    bool blank_line(const char* enciphered);
    bool terminator_line(const char* enciphered);
    bool only_blank_lines_follow();
    void end_of_file();
    void end_unless_a_stage_follows();
};

// Frees every text of the stage.
void release_questions(question_stage& stage);

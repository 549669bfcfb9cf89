// SPDX-License-Identifier: GPL-3.0-or-later
// The file "scores": the table of the best results, one entry a line, best
// first. A line is the three initials, one space, the score in decimal and a
// carriage return with a line feed ("J K 120\r\n"). The high-score screen and
// the high-score entry both read and write it through this file alone, so they
// always agree on what the table holds.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>

struct stat;

struct score_entry {
    char initials[4];  // up to three characters and a terminating zero
    int16_t score;
};

// Reads entries one after another. An entry is read thus: up to three
// characters as the initials, stopping early, without consuming it, at a line
// end; white space skipped; a decimal integer as the score; the rest of the
// line, up to and with its line end, consumed (text behind the number, "ABC
// 12x" or "ABC 5 6", is passed over: the entry is ABC 12, ABC 5). A carriage
// return before the line feed belongs to the line end, so files with either
// convention read alike; one anywhere else is a character like any other,
// in the initials too.
//
// A line that does not hold initials followed by a number (a score that is
// no number or does not fit, an empty line) is skipped, and the reading goes
// on with the next line: a damaged or hand-edited line never costs the
// entries below it.
//
// The file is read into memory once, at most max_table_bytes of it (a table
// the game wrote is a few hundred bytes); reading an entry moves an index
// through it, and reading a line again moves the index back.
class score_reader {
public:
    static constexpr size_t max_table_bytes = 1 << 20;

    std::string text;  // the file as read
    size_t at = 0;     // where the next entry begins
    bool failed;       // no more entries: end of file, or no file

    explicit score_reader(const char* file_name);  // a missing file reads as empty
    bool next(score_entry& entry);                 // false once failed
};

// Reads one entry of text from at on: 1 an entry, 0 a line that holds none
// (at is then at the line to read next), -1 the end of the text.
int read_score_entry(std::string_view text, size_t& at, score_entry& entry);

// Reads at most max entries of the file from its start; returns how many.
int read_score_table(const char* file_name, score_entry* table, int max);

// Whether a score earns a place in a table of count entries read from the
// file: always while the table has fewer than max entries, else when it is at
// least the last entry's.
bool score_qualifies(const score_entry* table, int count, int max, int score);

// Puts entry into the table of count entries (room for max): it takes the
// last place, dropping the last entry of a full table, and then one pass from
// the bottom to the top swaps every pair whose lower score is at least the
// upper one, so the new entry rises above every entry of its score. Returns
// the new count.
int insert_score(score_entry* table, int count, int max, const score_entry& entry);

// Writes the file with the given entries. Through a symbolic link at the
// name, the file where the link leads is written, and the link stays (see
// table_written_at). The
// entries are written to a new file beside that one, which takes its mode and
// group, is flushed to the disk and renamed over it. Where no new file can be
// made there (a directory the player may not write, holding a table the
// player may), the file is written in place. Either way a crash or a full
// disk at any moment leaves the old table or the new one. Returns false when
// the table could not be written; the old table is then as it was.
bool write_score_table(const char* file_name, const score_entry* table, int count);

// The file that writing the table at name writes: where a symbolic link at
// name leads, link after link, when that is an ordinary file or nothing yet
// (a link to a table still to be made); otherwise (a link to a device, a
// pipe or a directory, or links that never end) name itself. A name that is
// no link is its own answer.
std::string table_written_at(const char* name);

// The directory that holds file: "." for a bare name, "/" for a file at the
// root.
std::string directory_of(const std::string& file);

// The file operations the writing goes through. Tests replace them to make
// any one step fail; the game uses the system's.
struct score_file_ops {
    int (*create)(const char* path);                  // a new file; -1 on failure
    int (*keep_mode_and_group)(int fd, const struct stat* old);  // 0 on success
    long (*write)(int fd, const void* data, unsigned long size);
    int (*sync)(int fd);                              // 0 when on the disk
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);  // 0 on success
    int (*open_in_place)(const char* path);           // the table itself, to write; -1 on failure
    int (*truncate)(int fd, unsigned long size);      // 0 on success
};
extern score_file_ops score_ops;
extern const score_file_ops system_score_ops;

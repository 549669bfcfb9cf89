// SPDX-License-Identifier: GPL-3.0-or-later
// The file "scores": reading entries, the table's insertion rule and the
// all-or-nothing replacement of the file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "records/score_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> files_of(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string read_all(const std::string& contents, std::vector<score_entry>& out) {
    temp_dir dir;
    dir.write("scores", contents);
    score_entry table[20];
    int n = read_score_table(dir.file("scores").c_str(), table, 20);
    out.assign(table, table + n);
    std::string text;
    for (auto& e : out) text += std::string("[") + e.initials + "]" + std::to_string(e.score) + " ";
    return text;
}

struct reading_case {
    const char* what;
    std::string contents;
    const char* entries;  // [initials]score for each entry read
};

TEST(score_file, reads_every_entry_and_passes_over_lines_that_are_not_initials_and_a_score) {
    const char with_nul[] =
        "ABC 1\0"
        "2\r\nGHI 0\r\n";
    const reading_case cases[] = {
        {"carriage return and line feed", "ABC 900\r\nDEF 800\r\n", "[ABC]900 [DEF]800 "},
        {"bare line feeds", "ABC 900\nDEF 800\n", "[ABC]900 [DEF]800 "},
        {"initials with a space", "J K 120\r\n", "[J K]120 "},
        {"spaces only as initials", "    5\r\n", "[   ]5 "},
        {"a negative score", "ABC -40\r\n", "[ABC]-40 "},
        {"the last line without a line end", "ABC 900\r\nDEF 800", "[ABC]900 [DEF]800 "},
        {"blanks before the line end", "ABC 900  \r\nDEF 800\r\n", "[ABC]900 [DEF]800 "},
        {"the largest and smallest scores", "AAA 32767\r\nBBB -32768\r\n", "[AAA]32767 [BBB]-32768 "},
        {"a score that is not a number", "ABC 900\r\nDEF lots\r\nGHI 700\r\n", "[ABC]900 [GHI]700 "},
        // What stands behind the number is passed over; the number is the score.
        {"text behind the score", "ABC 900\r\nDEF 80x\r\nGHI 700\r\n", "[ABC]900 [DEF]80 [GHI]700 "},
        {"a second number behind the score", "ABC 5 6\r\nGHI 4\r\n", "[ABC]5 [GHI]4 "},
        {"a zero byte behind the score", std::string(with_nul, sizeof with_nul - 1), "[ABC]1 [GHI]0 "},
        {"a carriage return in the initials", "A\rC 5\r\nGHI 4\r\n", "[A\rC]5 [GHI]4 "},
        {"a score too big for the table", "ABC 900\r\nDEF 40000\r\nGHI 7\r\n", "[ABC]900 [GHI]7 "},
        {"an empty line at the end", "ABC 900\r\n\r\n", "[ABC]900 "},
        {"empty lines between and before", "\r\n\nABC 900\r\n\r\n\nGHI 700\r\n", "[ABC]900 [GHI]700 "},
        {"line ends after the table", "ABC 900\r\n\n\n\n\n", "[ABC]900 "},
        {"a short line before an entry", "AB\r\nXYZ 5\r\n", "[XYZ]5 "},
        {"short lines one after another", "A\r\nB\r\nXYZ 5\r\n", "[XYZ]5 "},
        {"a score on the line after its initials", "AB\r\n5\r\nXYZ 6\r\n", "[AB]5 [XYZ]6 "},
        {"an empty file", "", ""},
        {"initials without a score at the end", "ABC 900\r\nDE", "[ABC]900 "},
        {"random text", "hello world\r\n\x01\x02\x03\r\nABC 1\r\n-\r\n", "[ABC]1 "},
    };
    for (const auto& c : cases) {
        std::vector<score_entry> entries;
        EXPECT_EQ(read_all(c.contents, entries), c.entries) << c.what;
    }
}

TEST(score_file, reads_every_line_of_a_long_file_and_nothing_of_a_missing_one) {
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "AB" + std::string(1, char('A' + i)) + " " + std::to_string(1200 - 100 * i) + "\r\n";
    std::vector<score_entry> entries;
    read_all(twelve, entries);
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_STREQ(entries[11].initials, "ABL");
    EXPECT_EQ(entries[11].score, 100);

    temp_dir dir;
    score_entry table[10];
    EXPECT_EQ(read_score_table(dir.file("scores").c_str(), table, 10), 0);
    // At most max entries are taken.
    dir.write("scores", twelve);
    EXPECT_EQ(read_score_table(dir.file("scores").c_str(), table, 10), 10);
}

// A table the game writes is a few hundred bytes: of a file far larger (a
// disk image copied over it, a log) the first megabyte is read, and no more.
TEST(score_file, of_a_file_past_a_megabyte_the_first_megabyte_is_read) {
    const std::string padding((score_reader::max_table_bytes - 9) / 2 * 2, '\n');
    temp_dir dir;
    score_entry table[10];
    dir.write("scores", "AAA 900\r\n" + padding + "ZZZ 999\r\n");
    ASSERT_EQ(read_score_table(dir.file("scores").c_str(), table, 10), 1);
    EXPECT_STREQ(table[0].initials, "AAA");
    dir.write("scores", std::string(score_reader::max_table_bytes, '\n') + "ZZZ 999\r\n");
    EXPECT_EQ(read_score_table(dir.file("scores").c_str(), table, 10), 0);
}

score_entry entry(const char* initials, int score) {
    score_entry e;
    std::strcpy(e.initials, initials);
    e.score = int16_t(score);
    return e;
}

std::string describe(const score_entry* table, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string(table[i].initials) + " " + std::to_string(table[i].score) + ",";
    return s;
}

TEST(score_file, the_new_entry_rises_above_every_entry_of_its_score) {
    score_entry table[10] = {entry("AAA", 900), entry("A  ", 800), entry("B  ", 800), entry("CCC", 700),
                             entry("DDD", 600), entry("EEE", 500), entry("FFF", 400), entry("GGG", 300),
                             entry("HHH", 200), entry("III", 100)};
    ASSERT_TRUE(score_qualifies(table, 10, 10, 650));
    EXPECT_EQ(insert_score(table, 10, 10, entry("NEW", 650)), 10);
    // The pass runs to the top, so the two older 800s trade places as well.
    EXPECT_EQ(describe(table, 10),
              "AAA 900,B   800,A   800,CCC 700,NEW 650,DDD 600,EEE 500,FFF 400,GGG 300,HHH 200,");

    score_entry equal[10] = {entry("AAA", 900), entry("BBB", 800), entry("CCC", 700), entry("DDD", 600),
                             entry("EEE", 500), entry("FFF", 400), entry("GGG", 300), entry("HHH", 200),
                             entry("III", 150), entry("JJJ", 100)};
    EXPECT_FALSE(score_qualifies(equal, 10, 10, 99));
    ASSERT_TRUE(score_qualifies(equal, 10, 10, 100));
    insert_score(equal, 10, 10, entry("NEW", 100));
    EXPECT_EQ(describe(equal + 8, 2), "III 150,NEW 100,");
}

TEST(score_file, a_short_table_takes_any_score_and_grows_by_the_new_entry) {
    score_entry table[10] = {entry("AAA", 900), entry("BBB", 800)};
    ASSERT_TRUE(score_qualifies(table, 2, 10, -500));
    EXPECT_EQ(insert_score(table, 2, 10, entry("NEW", -500)), 3);
    EXPECT_EQ(describe(table, 3), "AAA 900,BBB 800,NEW -500,");

    score_entry empty[10];
    ASSERT_TRUE(score_qualifies(empty, 0, 10, 0));
    EXPECT_EQ(insert_score(empty, 0, 10, entry("NEW", 0)), 1);
    EXPECT_EQ(describe(empty, 1), "NEW 0,");
}

TEST(score_file, written_table_reads_back_with_its_spaces) {
    temp_dir dir;
    score_entry table[3] = {entry("J K", 120), entry("  .", -7), entry("AB", 5)};
    ASSERT_TRUE(write_score_table(dir.file("scores").c_str(), table, 3));
    EXPECT_EQ(dir.read("scores"), "J K 120\r\n  . -7\r\nAB  5\r\n");
    EXPECT_FALSE(dir.exists("scores.new"));
    std::vector<score_entry> back;
    EXPECT_EQ(read_all(dir.read("scores"), back), "[J K]120 [  .]-7 [AB ]5 ");
}

// The steps of writing the file, any one of which can be made to fail.
int failing_step = 0;
int steps_seen = 0;
bool fails() { return ++steps_seen == failing_step; }
int create_or_fail(const char* path) { return fails() ? -1 : system_score_ops.create(path); }
int refuse_to_create(const char*) { return -1; }  // a directory that takes no new file
int keep_or_fail(int fd, const struct stat* old) { return fails() ? -1 : system_score_ops.keep_mode_and_group(fd, old); }
long write_or_fail(int fd, const void* data, unsigned long size) {
    // A full disk: half the table is written, then nothing more.
    if (fails()) return -1;
    return system_score_ops.write(fd, data, size > 10 ? size / 2 : size);
}
int sync_or_fail(int fd) { return fails() ? -1 : system_score_ops.sync(fd); }
int close_or_fail(int fd) {
    int r = system_score_ops.close(fd);
    return fails() ? -1 : r;
}
int rename_or_fail(const char* from, const char* to) { return fails() ? -1 : system_score_ops.rename(from, to); }
int open_or_fail(const char* path) { return fails() ? -1 : system_score_ops.open_in_place(path); }
int truncate_or_fail(int fd, unsigned long size) { return fails() ? -1 : system_score_ops.truncate(fd, size); }

TEST(score_file, a_failed_write_at_any_step_leaves_the_old_table_whole_either_way_of_writing) {
    const std::string old_table = "OLD 500\r\nOLD 400\r\nOLD 300\r\nOLD 200\r\n";
    score_entry table[2] = {entry("NEW", 900), entry("OLD", 500)};
    const struct {
        const char* what;
        score_file_ops ops;
        int steps;
    } ways[] = {
        // create, keep mode and group, two half writes, sync, close, rename
        {"a new file renamed over the old",
         {create_or_fail, keep_or_fail, write_or_fail, sync_or_fail, close_or_fail, rename_or_fail,
          open_or_fail, truncate_or_fail},
         7},
        // open, three partial writes (the new table and line ends up to the
        // old file's length), truncate, sync; the close after the sync has
        // nothing left to fail
        {"in place",
         {refuse_to_create, keep_or_fail, write_or_fail, sync_or_fail, system_score_ops.close, rename_or_fail,
          open_or_fail, truncate_or_fail},
         6},
    };
    for (const auto& way : ways) {
        score_ops = way.ops;
        // Count the steps of a good write, then make each of them fail in turn.
        {
            temp_dir dir;
            dir.write("scores", old_table);
            failing_step = 0;
            steps_seen = 0;
            ASSERT_TRUE(write_score_table(dir.file("scores").c_str(), table, 2)) << way.what;
            EXPECT_EQ(steps_seen, way.steps) << way.what;
            EXPECT_EQ(dir.read("scores"), "NEW 900\r\nOLD 500\r\n") << way.what;
        }
        for (failing_step = 1; failing_step <= way.steps; ++failing_step) {
            temp_dir dir;
            dir.write("scores", old_table);
            steps_seen = 0;
            const bool written = write_score_table(dir.file("scores").c_str(), table, 2);
            EXPECT_FALSE(dir.exists("scores.new")) << way.what << ", step " << failing_step;
            if (way.steps == 7 && failing_step <= 2) {
                // No new file, or one that cannot have the old one's group:
                // the table is written in place instead.
                EXPECT_TRUE(written) << way.what;
                EXPECT_EQ(dir.read("scores"), "NEW 900\r\nOLD 500\r\n") << way.what;
                continue;
            }
            EXPECT_FALSE(written) << way.what << ", step " << failing_step;
            EXPECT_EQ(dir.read("scores"), old_table) << way.what << ", step " << failing_step;
        }
    }
    score_ops = system_score_ops;
}

std::string in_place_path, in_place_seen;

TEST(score_file, written_in_place_the_file_stays_the_same_file_and_never_reads_as_a_mix) {
    temp_dir dir;
    const std::string old_table = "OLD 500\r\nOLD 400\r\nOLD 300\r\nOLD 200\r\n";
    dir.write("scores", old_table);
    struct stat before {};
    ASSERT_EQ(stat(dir.file("scores").c_str(), &before), 0);
    in_place_path = dir.file("scores");
    score_ops.create = refuse_to_create;
    score_ops.truncate = [](int fd, unsigned long size) {
        // Between the writing of the bytes and the cut to length.
        std::ifstream in(in_place_path, std::ios::binary);
        in_place_seen.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return system_score_ops.truncate(fd, size);
    };
    score_entry table[2] = {entry("NEW", 900), entry("OLD", 500)};
    const bool written = write_score_table(dir.file("scores").c_str(), table, 2);
    score_ops = system_score_ops;
    ASSERT_TRUE(written);
    // Before the cut the file is as long as the old one and reads as the new table.
    EXPECT_EQ(in_place_seen.size(), old_table.size());
    std::vector<score_entry> mid;
    EXPECT_EQ(read_all(in_place_seen, mid), "[NEW]900 [OLD]500 ");
    EXPECT_EQ(dir.read("scores"), "NEW 900\r\nOLD 500\r\n");
    struct stat after {};
    ASSERT_EQ(stat(dir.file("scores").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST(score_file, a_link_at_the_name_stays_a_link_and_the_table_is_written_where_it_leads) {
    temp_dir game, shared;
    fs::create_directories(shared.file("var"));
    shared.write("var/scores", "OLD 500\r\n");
    score_entry table[2] = {entry("NEW", 900), entry("OLD", 500)};
    const struct {
        const char* what;
        std::string link;   // what the link at "scores" holds
        std::string table;  // where the table is, in shared
    } cases[] = {
        {"an absolute link", shared.file("var/scores"), "var/scores"},
        {"a relative link", "../" + fs::path(shared.path).filename().string() + "/var/scores", "var/scores"},
        {"a link to a link", shared.file("second"), "var/scores"},
        {"a link to a table still to be made", shared.file("var/none"), "var/none"},
    };
    fs::create_symlink("var/scores", shared.file("second"));
    for (const auto& c : cases) {
        shared.write("var/scores", "OLD 500\r\n");
        std::error_code ignored;
        fs::remove(shared.file("var/none"), ignored);
        fs::remove(game.file("scores"), ignored);
        fs::create_symlink(c.link, game.file("scores"));
        ASSERT_TRUE(write_score_table(game.file("scores").c_str(), table, 2)) << c.what;
        EXPECT_TRUE(fs::is_symlink(game.file("scores"))) << c.what;
        EXPECT_EQ(shared.read(c.table), "NEW 900\r\nOLD 500\r\n") << c.what;
        EXPECT_FALSE(shared.exists("var/scores.new") || shared.exists("var/none.new")) << c.what;
        EXPECT_EQ(files_of(game.path), std::vector<std::string>{"scores"}) << c.what;
        // Read through the link.
        score_entry back[10];
        EXPECT_EQ(read_score_table(game.file("scores").c_str(), back, 10), 2) << c.what;
    }
}

TEST(score_file, a_link_to_what_is_no_table_is_replaced_and_what_it_leads_to_left_alone) {
    temp_dir game, elsewhere;
    fs::create_directories(elsewhere.file("dir"));
    ASSERT_EQ(mkfifo(elsewhere.file("pipe").c_str(), 0644), 0);
    fs::create_symlink("loop2", game.file("loop1"));
    fs::create_symlink("loop1", game.file("loop2"));
    score_entry table[1] = {entry("NEW", 900)};
    for (const std::string& target : {elsewhere.file("dir"), elsewhere.file("pipe"), game.file("loop1")}) {
        std::error_code ignored;
        fs::remove(game.file("scores"), ignored);
        fs::create_symlink(target, game.file("scores"));
        ASSERT_TRUE(write_score_table(game.file("scores").c_str(), table, 1)) << target;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game.file("scores")))) << target;
        EXPECT_EQ(game.read("scores"), "NEW 900\r\n") << target;
    }
    EXPECT_TRUE(fs::is_directory(elsewhere.file("dir")) && fs::is_empty(elsewhere.file("dir")));
    EXPECT_TRUE(fs::is_fifo(elsewhere.file("pipe")));
    EXPECT_EQ(files_of(elsewhere.path), (std::vector<std::string>{"dir", "pipe"}));
}

TEST(score_file, the_new_table_keeps_the_old_files_mode_and_group) {
    temp_dir dir;
    dir.write("scores", "OLD 500\r\n");
    // A group the test may give: any, as root; else one of its own.
    gid_t group = getegid();
    if (geteuid() == 0) {
        group = 60;  // games, on Debian
    } else {
        gid_t groups[64];
        int n = getgroups(64, groups);
        for (int i = 0; i < n; ++i)
            if (groups[i] != getegid()) group = groups[i];
    }
    ASSERT_EQ(chown(dir.file("scores").c_str(), uid_t(-1), group), 0);
    ASSERT_EQ(chmod(dir.file("scores").c_str(), 0664), 0);
    const mode_t old_mask = umask(022);
    score_entry table[1] = {entry("NEW", 900)};
    ASSERT_TRUE(write_score_table(dir.file("scores").c_str(), table, 1));
    umask(old_mask);
    struct stat st {};
    ASSERT_EQ(stat(dir.file("scores").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(dir.read("scores"), "NEW 900\r\n");
    // A table made afresh gets the ordinary mode.
    temp_dir fresh;
    ASSERT_TRUE(write_score_table(fresh.file("scores").c_str(), table, 1));
    ASSERT_EQ(stat(fresh.file("scores").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u & ~old_mask);
}

TEST(score_file, cannot_write_into_a_missing_directory) {
    temp_dir dir;
    score_entry table[1] = {entry("NEW", 900)};
    EXPECT_FALSE(write_score_table(dir.file("nowhere/scores").c_str(), table, 1));
}

}  // namespace

namespace {

// A crash: the process ends at once, in the middle of replacing the table.
int crash_step = 0;
int crash_steps_seen = 0;
void crash_here() {
    if (++crash_steps_seen == crash_step) std::_Exit(0);
}
int create_then_crash(const char* path) {
    crash_here();
    return system_score_ops.create(path);
}
long write_then_crash(int fd, const void* data, unsigned long size) {
    crash_here();
    long n = system_score_ops.write(fd, data, size > 10 ? size / 2 : size);
    crash_here();
    return n;
}
int sync_then_crash(int fd) {
    crash_here();
    return system_score_ops.sync(fd);
}
int close_then_crash(int fd) {
    crash_here();
    return system_score_ops.close(fd);
}
int rename_then_crash(const char* from, const char* to) {
    crash_here();
    int r = system_score_ops.rename(from, to);
    crash_here();
    return r;
}

TEST(score_file, a_crash_at_any_moment_of_the_write_leaves_the_old_table_or_the_new) {
    const std::string old_table = "OLD 500\r\nOLD 400\r\n";
    const std::string new_table = "NEW 900\r\nOLD 500\r\n";
    score_entry table[2] = {entry("NEW", 900), entry("OLD", 500)};
    score_file_ops crashing_ops = system_score_ops;
    crashing_ops.create = create_then_crash;
    crashing_ops.write = write_then_crash;
    crashing_ops.sync = sync_then_crash;
    crashing_ops.close = close_then_crash;
    crashing_ops.rename = rename_then_crash;
    bool saw_new = false;
    for (crash_step = 1; !saw_new && crash_step < 20; ++crash_step) {
        temp_dir dir;
        dir.write("scores", old_table);
        EXPECT_EXIT(
            {
                score_ops = crashing_ops;
                write_score_table(dir.file("scores").c_str(), table, 2);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
        std::string after = dir.read("scores");
        EXPECT_TRUE(after == old_table || after == new_table) << "crash at step " << crash_step << ": " << after;
        saw_new = after == new_table;
    }
    EXPECT_TRUE(saw_new);  // the last crash came after the rename
}

}  // namespace

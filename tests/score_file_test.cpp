// The file "scores": reading entries, the table's insertion rule and the
// all-or-nothing replacement of the file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "records/score_file.h"
#include "tests/support/temp_dir.h"

namespace {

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
    const char* contents;
    const char* entries;  // [initials]score for each entry read
};

TEST(score_file, reads_entries_up_to_the_first_line_that_is_not_initials_and_a_score) {
    const reading_case cases[] = {
        {"carriage return and line feed", "ABC 900\r\nDEF 800\r\n", "[ABC]900 [DEF]800 "},
        {"bare line feeds", "ABC 900\nDEF 800\n", "[ABC]900 [DEF]800 "},
        {"initials with a space", "J K 120\r\n", "[J K]120 "},
        {"spaces only as initials", "    5\r\n", "[   ]5 "},
        {"a negative score", "ABC -40\r\n", "[ABC]-40 "},
        {"the last line without a line end", "ABC 900\r\nDEF 800", "[ABC]900 [DEF]800 "},
        {"blanks before the line end", "ABC 900  \r\nDEF 800\r\n", "[ABC]900 [DEF]800 "},
        {"the largest and smallest scores", "AAA 32767\r\nBBB -32768\r\n", "[AAA]32767 [BBB]-32768 "},
        {"a score that is not a number", "ABC 900\r\nDEF lots\r\nGHI 700\r\n", "[ABC]900 "},
        {"text behind the score", "ABC 900\r\nDEF 80x\r\nGHI 700\r\n", "[ABC]900 "},
        {"a score too big for the table", "ABC 900\r\nDEF 40000\r\n", "[ABC]900 "},
        {"an empty line at the end", "ABC 900\r\n\r\n", "[ABC]900 "},
        {"an empty file", "", ""},
        {"initials without a score at the end", "ABC 900\r\nDE", "[ABC]900 "},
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

TEST(score_file, a_failed_write_at_any_step_leaves_the_old_table_whole) {
    const std::string old_table = "OLD 500\r\nOLD 400\r\n";
    score_entry table[2] = {entry("NEW", 900), entry("OLD", 500)};
    score_ops = {create_or_fail, write_or_fail, sync_or_fail, close_or_fail, rename_or_fail};

    // Count the steps of a good write (create, two partial writes, sync,
    // close, rename), then make each of them fail in turn.
    int steps = 0;
    {
        temp_dir dir;
        failing_step = 0;
        steps_seen = 0;
        ASSERT_TRUE(write_score_table(dir.file("scores").c_str(), table, 2));
        steps = steps_seen;
    }
    EXPECT_EQ(steps, 6);
    for (failing_step = 1; failing_step <= steps; ++failing_step) {
        temp_dir dir;
        dir.write("scores", old_table);
        steps_seen = 0;
        EXPECT_FALSE(write_score_table(dir.file("scores").c_str(), table, 2)) << "step " << failing_step;
        EXPECT_EQ(dir.read("scores"), old_table) << "step " << failing_step;
        EXPECT_FALSE(dir.exists("scores.new")) << "step " << failing_step;
    }
    // With no step failing the new table replaces the old.
    temp_dir dir;
    dir.write("scores", old_table);
    failing_step = 0;
    EXPECT_TRUE(write_score_table(dir.file("scores").c_str(), table, 2));
    EXPECT_EQ(dir.read("scores"), "NEW 900\r\nOLD 500\r\n");
    score_ops = system_score_ops;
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
    const score_file_ops crashing_ops = {create_then_crash, write_then_crash, sync_then_crash,
                                         close_then_crash, rename_then_crash};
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

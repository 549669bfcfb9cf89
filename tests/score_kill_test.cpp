// SPDX-License-Identifier: GPL-3.0-or-later
// A game killed at any moment while it writes the high-score table leaves the
// old table or the new one, never a mixture or a half-written file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>

#include "records/score_file.h"
#include "tests/support/temp_dir.h"

namespace {

void fill(score_entry* table, int base) {
    for (int i = 0; i < 10; ++i) {
        std::snprintf(table[i].initials, sizeof table[i].initials, "%c%c%c", 'A' + i, 'K' + (base % 7), 'Z' - i);
        table[i].score = int16_t(base - 37 * i);
    }
}

int refuse_to_create(const char*) { return -1; }

// The table as read back, entry after entry.
std::string table_read(const std::string& file) {
    score_entry table[20];
    const int n = read_score_table(file.c_str(), table, 20);
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string(table[i].initials) + " " + std::to_string(table[i].score) + ",";
    return s;
}

TEST(score_kill, a_writer_killed_at_random_moments_leaves_a_whole_table_either_way_of_writing) {
    for (const bool in_place : {false, true}) {
        const char* const way = in_place ? "in place" : "a new file renamed over the old";
        temp_dir dir;
        const std::string scores = dir.file("scores");
        score_entry old_table[10], new_table[10];
        fill(old_table, 900);
        fill(new_table, 30000);  // longer lines: written in place, the old table leaves line ends behind it
        ASSERT_TRUE(write_score_table(scores.c_str(), new_table, 10));
        const std::string new_text = dir.read("scores"), new_read = table_read(scores);
        ASSERT_TRUE(write_score_table(scores.c_str(), old_table, 10));
        const std::string old_text = dir.read("scores"), old_read = table_read(scores);
        ASSERT_NE(old_read, new_read);

        std::mt19937 chance(12345);
        int kills = 0, old_seen = 0, new_seen = 0, left_behind = 0;
        for (int round = 0; round < 300; ++round) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Writes the two tables in turn until it is killed.
                if (in_place) score_ops.create = refuse_to_create;
                for (unsigned n = 0;; ++n) write_score_table(scores.c_str(), n % 2 ? old_table : new_table, 10);
            }
            usleep(std::uniform_int_distribution<int>(0, 3000)(chance));
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            kills += WIFSIGNALED(status);
            const std::string now = dir.read("scores"), now_read = table_read(scores);
            if (!in_place) {
                // Byte for byte the one or the other.
                ASSERT_TRUE(now == old_text || now == new_text) << way << ", round " << round << ": " << now.size() << " bytes";
            } else {
                // The one or the other, or the old one with line ends after it
                // (killed before the file was cut to length).
                const bool old_and_line_ends = now.compare(0, old_text.size(), old_text) == 0 &&
                                               now.find_first_not_of('\n', old_text.size()) == std::string::npos;
                ASSERT_TRUE(now == new_text || old_and_line_ends) << way << ", round " << round << ": " << now.size() << " bytes";
            }
            ASSERT_TRUE(now_read == old_read || now_read == new_read) << way << ", round " << round << ": " << now_read;
            old_seen += now_read == old_read;
            new_seen += now_read == new_read;
            left_behind += dir.exists("scores.new");
        }
        EXPECT_EQ(kills, 300) << way;
        // Both outcomes occur, so the kills did land in the middle of writing.
        EXPECT_GT(old_seen, 0) << way;
        EXPECT_GT(new_seen, 0) << way;
        if (!in_place) {
            // A kill between making the new file and renaming it leaves the
            // new file behind; the next table written clears it.
            EXPECT_GT(left_behind, 0) << way;
            ASSERT_TRUE(write_score_table(scores.c_str(), new_table, 10));
            EXPECT_EQ(dir.read("scores"), new_text);
            EXPECT_FALSE(dir.exists("scores.new"));
        }
        std::printf("%s, 300 kills: old table %d times, new table %d times, never anything else\n", way, old_seen,
                    new_seen);
    }
}

}  // namespace

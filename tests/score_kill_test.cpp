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

TEST(score_kill, a_writer_killed_at_random_moments_leaves_a_whole_table) {
    temp_dir dir;
    const std::string scores = dir.file("scores");
    score_entry old_table[10], new_table[10];
    fill(old_table, 900);
    fill(new_table, 30000);
    ASSERT_TRUE(write_score_table(scores.c_str(), new_table, 10));
    const std::string new_text = dir.read("scores");
    ASSERT_TRUE(write_score_table(scores.c_str(), old_table, 10));
    const std::string old_text = dir.read("scores");
    ASSERT_NE(old_text, new_text);

    std::mt19937 chance(12345);
    int kills = 0, old_seen = 0, new_seen = 0;
    for (int round = 0; round < 300; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writes the two tables in turn until it is killed.
            for (unsigned n = 0;; ++n) write_score_table(scores.c_str(), n % 2 ? old_table : new_table, 10);
        }
        usleep(std::uniform_int_distribution<int>(0, 3000)(chance));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        kills += WIFSIGNALED(status);
        const std::string now = dir.read("scores");
        ASSERT_TRUE(now == old_text || now == new_text) << "round " << round << ": " << now.size() << " bytes";
        old_seen += now == old_text;
        new_seen += now == new_text;
    }
    EXPECT_EQ(kills, 300);
    // Both outcomes occur, so the kills did land in the middle of writing.
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 0);
    std::printf("300 kills: old table %d times, new table %d times, never anything else\n", old_seen, new_seen);
}

}  // namespace

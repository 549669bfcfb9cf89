// SPDX-License-Identifier: GPL-3.0-or-later
// Running out of memory anywhere: every allocation of a run is made to fail
// in turn, each in a process of its own; first each of the game's objects,
// then each request for memory of the process (malloc itself). Where the game passes the object to
// check_alloc the program must end with the memory report and exit code 5,
// with graphics mode left; where it creates a picture without check_alloc
// (the opening's row, lives, marks, the pass button, the closing fruits, a
// sprite's tunes) it must simply go on without it and end normally. Never a
// crash, a sanitizer report or a hang.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "shell/shell.h"
#include "tests/support/child_process.h"
#include "tests/support/faults.h"
#include "tests/support/quiz_driver.h"
#include "tests/support/robot_player.h"
#include "tests/support/scenario.h"

namespace {

const std::regex memory_report(
    "^check_alloc\\(\\) Not enough memory\\.\n\t Stack available = [0-9]+\t Heap left = [0-9]+\n"
    "graphics [0-9]+ [0-9]+\n$");

// What runs short in a run: the game's objects (new (std::nothrow)), or
// every request for memory of the process (malloc itself).
enum class shortage { objects, memory };

// A run of the whole program in dir with the fail_at-th request of that kind
// failing (0: none). Counts the run's requests of that kind into *count when
// it is given (in-process only).
int run_program(const temp_dir& dir, shortage kind, long fail_at, const std::function<void()>& script,
                long* count = nullptr) {
    headless::reset();
    pc::vga_reset();
    // A run gone wrong ends soon instead of playing for hours.
    headless::time_limit_us = int64_t(20) * 60 * 1000000;
    headless::set_program_path(dir.file("tarnwick"));
    script();
    char program[] = "tarnwick";
    char* argv[] = {program, nullptr};
    const auto requests = kind == shortage::objects ? headless::allocations : headless::memory_requests;
    const long before = requests();
    if (fail_at > 0) (kind == shortage::objects ? headless::fail_allocation : headless::fail_memory)(fail_at);
    const int result = tarnwick_main(1, argv);
    if (count) *count = requests() - before;
    return result;
}

// Tallies a sweep over allocations 1 to n.
struct sweep {
    int reported_in_text_mode = 0;  // exit 5 before graphics mode was entered
    int reported_in_graphics = 0;   // exit 5 with graphics mode left first
    int went_on = 0;                // exit 0: the picture or tune was simply missing
};

void expect_memory_report(const child_outcome& o, long n, sweep& s) {
    EXPECT_EQ(o.signal, 0) << "allocation " << n << " crashed: " << o.err;
    EXPECT_TRUE(std::regex_match(o.err, memory_report)) << "allocation " << n << ": " << o.err;
    EXPECT_EQ(o.opens, o.closes) << "allocation " << n << ": graphics mode not left";
    if (o.opens == 0)
        ++s.reported_in_text_mode;
    else
        ++s.reported_in_graphics;
}

TEST(faults, every_allocation_of_start_up_ends_with_the_memory_report_or_goes_on_without_its_picture) {
    scenario s;
    s.test_sprites();  // every sprite with two tunes
    const auto script = [] {
        headless::key_at(12000000, headless::key_escape);  // the menu left after the whole opening
    };
    long total = 0;
    ASSERT_EQ(run_program(s.dir, shortage::objects, 0, script, &total), 0);
    ASSERT_GT(total, 25);

    sweep tally;
    for (long n = 1; n <= total; ++n) {
        const child_outcome o = in_child([&] { return run_program(s.dir, shortage::objects, n, script); });
        if (o.exit_code == 0) {
            ++tally.went_on;
            EXPECT_EQ(o.opens, o.closes) << "allocation " << n;
            continue;
        }
        ASSERT_EQ(o.exit_code, 5) << "allocation " << n << ": " << o.err;
        expect_memory_report(o, n, tally);
    }
    // The 23 sprites, the 2 life tunes and the screen object itself come
    // before graphics mode; the menu's selector, its hand and the sound icon
    // after it. Each sprite's two tunes (46) and the opening's 24 pictures
    // are not checked.
    EXPECT_EQ(tally.reported_in_text_mode, 23 + 2 + 1);
    EXPECT_EQ(tally.reported_in_graphics, 3);
    EXPECT_EQ(tally.went_on, 46 + 24);
    std::printf("start-up: %ld allocations failed in turn: %d reported in text mode, %d after graphics mode, "
                "%d went on without a tune or picture\n",
                total, tally.reported_in_text_mode, tally.reported_in_graphics, tally.went_on);
}

// A whole game of one stage of five questions (five right answers win the
// strawberry), at a start of the clock at which one of the five turns offers
// the pass button, so that its creation fails too; then every allocation
// (or request for memory) from "Start" to the stored score made to fail in
// turn, each in a child of its own.
struct game_sweep {
    sweep tally;
    int passes = 0;     // pass buttons offered in the game
    long failed = 0;    // allocations or requests made to fail
};

void sweep_a_game(shortage kind, game_sweep& out) {
    quiz_driver::fixture f(quiz_driver::quiz_lines({5}));
    robot_player r;
    uint32_t epoch = 1000000000u;
    const auto script = [&r, &epoch] {
        headless::calendar_epoch = epoch;  // the seed of chance: which turns offer a pass
        r = robot_player{};
        headless::on_poll = [&r] { r.poll(); };
        headless::key_at(100000, headless::key_escape);  // the opening skipped
        headless::key_at(1000000, headless::key_return);  // "Start"
    };
    for (;; ++epoch) {
        ASSERT_LT(epoch, 1000000000u + 50) << "no run offered a pass";
        ASSERT_EQ(run_program(f.dir, kind, 0, script), 0);
        std::remove("scores");
        if (r.passes_offered > 0) break;
    }
    // This run counts, after one that made what the C library makes only
    // once in a process.
    long total = 0;
    ASSERT_EQ(run_program(f.dir, kind, 0, script, &total), 0);
    ASSERT_TRUE(r.bonus_seen);
    ASSERT_EQ(quiz_driver::stored_score(), 5 * 10 + 10);
    out.passes = r.passes_offered;
    std::remove("scores");

    // Where the game begins: what a run that leaves the menu at once asks for.
    long start_up = 0;
    const auto leave = [] {
        headless::on_poll = nullptr;
        headless::key_at(100000, headless::key_escape);
        headless::key_at(1000000, headless::key_escape);
    };
    ASSERT_EQ(run_program(f.dir, kind, 0, leave, &start_up), 0);
    ASSERT_GT(total, start_up);
    out.failed = total - start_up;

    for (long n = start_up + 1; n <= total; ++n) {
        const child_outcome o = in_child([&] {
            const int result = run_program(f.dir, kind, n, script);
            // The game went on: it was played to the end and its score stored.
            if (result == 0 && quiz_driver::stored_score() < 0) return 98;
            return result;
        });
        std::remove("scores");
        std::remove("scores.new");
        if (o.exit_code == 0) {
            ++out.tally.went_on;
            continue;
        }
        ASSERT_EQ(o.exit_code, 5) << "failure " << n << ": signal " << o.signal << ": " << o.err;
        expect_memory_report(o, n, out.tally);
    }
}

TEST(faults, every_allocation_of_a_game_ends_with_the_memory_report_or_goes_on_without_its_picture) {
    game_sweep g;
    sweep_a_game(shortage::objects, g);
    if (HasFatalFailure()) return;
    EXPECT_EQ(g.tally.reported_in_text_mode, 0);
    // The windows, the go and answer buttons, the question texts, the hand,
    // the face, the bonus fruit and the menu's pictures are checked...
    EXPECT_GT(g.tally.reported_in_graphics, 4 + 5 + 25 + 1);
    // ... the four lives, the five ticks, the pass buttons and the 60
    // closing fruits are not.
    EXPECT_EQ(g.tally.went_on, 4 + 5 + g.passes + 60);
    std::printf("a game: %ld allocations failed in turn: %d reported, %d went on without a picture\n", g.failed,
                g.tally.reported_in_graphics, g.tally.went_on);
}

// Every request for memory of start-up made to fail in turn: the game's
// objects, the library's strings, stream buffers and tables, the C library's
// own. Each ends with the memory report, graphics mode left first, or goes
// on as a missing picture or tune lets it; never std::bad_alloc's abort.
TEST(faults, every_request_for_memory_of_start_up_ends_with_the_memory_report_or_goes_on) {
    scenario s;
    s.test_sprites();
    const auto script = [] { headless::key_at(12000000, headless::key_escape); };
    // The second run counts: the first makes what the C library makes only
    // once in a process, as the children, made after it, find it made.
    long total = 0;
    ASSERT_EQ(run_program(s.dir, shortage::memory, 0, script), 0);
    ASSERT_EQ(run_program(s.dir, shortage::memory, 0, script, &total), 0);
    ASSERT_GT(total, 100);

    sweep tally;
    for (long n = 1; n <= total; ++n) {
        const child_outcome o = in_child([&] { return run_program(s.dir, shortage::memory, n, script); });
        if (o.exit_code == 0) {
            ++tally.went_on;
            EXPECT_EQ(o.opens, o.closes) << "request " << n;
            continue;
        }
        ASSERT_EQ(o.exit_code, 5) << "request " << n << ": signal " << o.signal << ": " << o.err;
        expect_memory_report(o, n, tally);
    }
    // Only the sprites' tunes and the opening's pictures go missing, as above.
    EXPECT_EQ(tally.went_on, 46 + 24);
    std::printf("start-up: %ld requests for memory failed in turn: %d reported in text mode, %d after graphics "
                "mode, %d went on\n",
                total, tally.reported_in_text_mode, tally.reported_in_graphics, tally.went_on);
}

// The same for every request for memory of a game, from "Start" to the
// stored score.
TEST(faults, every_request_for_memory_of_a_game_ends_with_the_memory_report_or_goes_on) {
    game_sweep g;
    sweep_a_game(shortage::memory, g);
    if (HasFatalFailure()) return;
    EXPECT_EQ(g.tally.reported_in_text_mode, 0);
    // The lives, the ticks, the pass buttons and the closing fruits, as
    // above, and the buffer of the high-score screen's stream, which the C
    // library does without (it reads the table a byte at a time). A table
    // that cannot be opened for want of memory ends with the report: read
    // as missing, the entry would write the new entry alone over the
    // players' results.
    EXPECT_EQ(g.tally.went_on, 4 + 5 + g.passes + 60 + 1);
    std::printf("a game: %ld requests for memory failed in turn: %d reported, %d went on without a picture\n",
                g.failed, g.tally.reported_in_graphics, g.tally.went_on);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown: the command line, the game's own directory, the
// banner, the memory report, and the end of a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "assets/alloc.h"
#include "assets/assets.h"
#include "base/identity.h"
#include "graphics/picture.h"
#include "tests/support/scripted_host.h"
#include "shell/shell.h"
#include "graphics/screen.h"
#include "sound/noise.h"
#include "tests/support/child_process.h"
#include "tests/support/faults.h"
#include "tests/support/scenario.h"

namespace {

std::string current_dir() {
    char buff[4096];
    return getcwd(buff, sizeof buff) ? buff : "";
}

TEST(startup, parameters_are_refused_before_anything_else_is_done) {
    const struct {
        std::vector<std::string> parameters;
        const char* last_line;
    } cases[] = {
        {{"x"}, "You supplied one parameter: x\n"},
        {{"two words"}, "You supplied one parameter: two words\n"},
        {{"a", "b"}, "You supplied 2 parameters.\n"},
        {{"a", "b", "c"}, "You supplied 3 parameters.\n"},
    };
    for (const auto& c : cases) {
        scenario s;
        std::string before = current_dir();
        std::vector<std::string> words = {s.dir.file("tarnwick")};
        words.insert(words.end(), c.parameters.begin(), c.parameters.end());
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(&w[0]);
        argv.push_back(nullptr);
        testing::internal::CaptureStdout();
        int result = tarnwick_main(int(words.size()), argv.data());
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, 1);
        EXPECT_EQ(out, std::string("Error calling TARNWICK\nThis program does not need any parameters.\n") + c.last_line);
        EXPECT_EQ(current_dir(), before);  // the directory not changed
        EXPECT_EQ(headless::display_opens, 0);
        EXPECT_EQ(headless::allocations(), 0);
    }
}

TEST(startup, a_run_prints_the_banner_and_ends_with_everything_released) {
    scenario s;
    s.test_sprites();
    headless::key_at(100000, headless::key_escape);  // skips the opening
    headless::key_at(1000000, headless::key_escape);
    testing::internal::CaptureStdout();
    int result = s.run();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);
    // Written into a pipe, the text screen is not cleared: no control codes.
    EXPECT_EQ(out, std::string(copyright) + version + "\n");
    EXPECT_EQ(out, "Copyright (c) 1994 Fernhollow Software. Version 1.1. \n");
    EXPECT_EQ(headless::display_opens, 1);
    EXPECT_EQ(headless::display_closes, 1);
    EXPECT_FALSE(headless::display_is_open());
    EXPECT_EQ(picture::num_pict, 0);
    EXPECT_EQ(strawberry, nullptr);
    EXPECT_EQ(sound2, nullptr);
    EXPECT_EQ(loose_life2, nullptr);
}

TEST(startup, the_game_runs_in_its_own_directory_wherever_it_is_started) {
    temp_dir elsewhere;
    ASSERT_EQ(chdir(elsewhere.path.c_str()), 0);
    scenario s;
    s.test_sprites();
    std::string during;
    bool icon_from_home = false;
    s.at(1000000, [&] {
        during = current_dir();
        icon_from_home = square_is(150, 200, test_colour::sound1);
    });
    headless::key_at(100000, headless::key_escape);
    headless::key_at(1100000, headless::key_escape);
    EXPECT_EQ(s.run(), 0);
    char real[4096];
    ASSERT_TRUE(realpath(s.dir.path.c_str(), real));
    EXPECT_EQ(during, real);
    EXPECT_TRUE(icon_from_home);
}

TEST(startup, a_game_in_the_root_directory_runs_there) {
    scenario s;
    headless::set_program_path("/tarnwick");
    std::string during;
    s.at(1000000, [&] { during = current_dir(); });
    headless::key_at(100000, headless::key_escape);
    headless::key_at(1100000, headless::key_escape);
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(during, "/");
}

TEST(startup, missing_data_files_are_normal) {
    scenario s;  // an empty game directory
    headless::key_at(1000000, headless::key_escape);
    headless::key_at(12000000, headless::key_escape);
    EXPECT_EQ(s.run(), 0);
}

const char* const memory_report =
    "check_alloc\\(\\) Not enough memory\\.\n\t Stack available = [0-9]+\t Heap left = [0-9]+\n";

TEST(startup, check_alloc_reports_a_failed_allocation_and_ends_with_five) {
    int here = 0;
    check_alloc(&here);  // returns: nothing to report
    EXPECT_EXIT(check_alloc(nullptr), testing::ExitedWithCode(5), memory_report);
    // Running out while the assets load, before graphics mode: the report
    // is written all the same.
    EXPECT_EXIT(
        {
            scenario s;
            s.test_sprites();
            headless::fail_allocation(1);  // the first sprite of the set
            s.run();
        },
        testing::ExitedWithCode(5), memory_report);
}

// What the library asks for on the game's behalf (a string, a table, a
// stream's buffer) runs out too: the same report, graphics mode left first
// (a line written in graphics mode would carry the mark), exit code 5.
TEST(startup, every_failed_allocation_gives_the_memory_report_after_graphics_mode) {
    const struct {
        const char* what;
        void (*allocate)();
    } cases[] = {
        {"a string", [] { std::string text(100, 'x'); }},
        {"a table", [] { std::vector<int> table(1000); }},
        {"a stream's buffer", [] {
             std::ostringstream out;
             out << "more than a short string holds";
         }},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                headless::reset();
                mark_writes_in_graphics_mode();
                screen in_graphics_mode;
                report_every_failed_allocation();
                headless::fail_memory(1);
                c.allocate();
                std::fputs("went on\n", stderr);
            },
            testing::ExitedWithCode(5), std::string("^") + memory_report + "$")
            << c.what;
    }
    // Creations with new (std::nothrow) still give null, for the pictures
    // and tunes the game can do without.
    EXPECT_EXIT(
        {
            headless::reset();
            report_every_failed_allocation();
            headless::fail_memory(1);
            int* p = new (std::nothrow) int[1000];
            std::fputs(p ? "not null\n" : "null\n", stderr);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "^null\n$");
}

// The stack figure is what is left of the 64,000 bytes the program declares:
// less the deeper the failure.
unsigned long stack_in_report(int depth) {
    const child_outcome o = in_child([depth] {
        std::function<void(int)> down = [&down](int n) {
            volatile char frame[1000];
            frame[0] = char(n);
            if (n > 0)
                down(n - 1);
            else
                check_alloc(nullptr);
            frame[1] = frame[0];
        };
        down(depth);
        return 0;
    });
    const size_t at = o.err.find("Stack available = ");
    return at == std::string::npos ? 0 : std::strtoul(o.err.c_str() + at + 18, nullptr, 10);
}

TEST(startup, the_memory_report_gives_the_stack_left_of_64000_bytes) {
    const unsigned long shallow = stack_in_report(0), deep = stack_in_report(20);
    EXPECT_LT(shallow, 64000u);
    EXPECT_GT(shallow, 30000u);
    EXPECT_LT(deep, shallow - 20 * 1000);
}

TEST(startup, del_frees_once_and_clears_the_pointer) {
    noise* n = new (std::nothrow) noise("no such tune");
    ASSERT_NE(n, nullptr);
    del(n);
    EXPECT_EQ(n, nullptr);
    del(n);  // a second time: nothing left to free
    EXPECT_EQ(n, nullptr);
    picture* p = nullptr;
    bitmap* b = nullptr;
    del(p);
    del(b);
    EXPECT_EQ(p, nullptr);
}

}  // namespace

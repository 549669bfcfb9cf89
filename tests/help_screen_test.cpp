// SPDX-License-Identifier: GPL-3.0-or-later
// The help screen: "help.txt" drawn line by line, and the wait for a command.
#include <gtest/gtest.h>

#include <string>

#include "graphics/bgi.h"
#include "input/commands.h"
#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "records/help.h"
#include "tests/support/scenario.h"

namespace {

// The screen line n of the body: its top and the pitch between lines.
int pitch() {
    setusercharsize(200, 100, 200, 100);
    return textheight("Ag") + 5;
}
int line_top(int n) { return 50 + n * pitch(); }
int ink(int left, int top, int right, int bottom) {
    return (right - left + 1) * (bottom - top + 1) - headless::count_colour(left, top, right, bottom, 0);
}
int ink_in_line(int n, int left = 0, int right = 639) {
    return ink(left, line_top(n), right, line_top(n) + pitch() - 1);
}

// Shows the help screen for a file (or none) and ends it with Return.
void show(game_screen& g, const char* contents) {
    if (contents) g.dir.write("help.txt", contents);
    g.keys(1000, {headless::key_return});
    show_help();
}

TEST(help_screen, draws_each_line_of_the_file_at_its_pitch) {
    const std::string x299(299, 'x');
    const struct {
        const char* what;
        bool present;
        std::string contents;
        const char* inked;  // for screen lines 1 to 5: '#' drawn, '.' empty
    } cases[] = {
        {"a missing file", false, "", "....."},
        {"an empty file", true, "", "....."},
        {"three lines", true, "one\ntwo\nthree\n", "###.."},
        {"an empty line in the middle", true, "one\n\nthree\n", "#.#.."},
        {"the last line without a line feed", true, "one\ntwo", "##..."},
        {"a line longer than 299 characters", true, x299 + "xx\nend\n", "###.."},
        {"a line of exactly 299 characters", true, x299 + "\nend\n", "#.#.."},
        {"carriage returns and line feeds", true, "one\r\n\r\nthree\r\n", "#.#.."},
    };
    for (const auto& c : cases) {
        game_screen g;
        show(g, c.present ? c.contents.c_str() : nullptr);
        std::string inked;
        for (int n = 1; n <= 5; ++n) inked += ink_in_line(n) > 0 ? '#' : '.';
        EXPECT_EQ(inked, c.inked) << c.what;
        // Title and heading stand above the body whatever the file holds.
        EXPECT_GT(headless::count_colour(0, 0, 200, 20, 15), 0) << c.what;
        EXPECT_GT(headless::count_colour(240, 25, 340, 45, 8), 0) << c.what;
    }
}

TEST(help_screen, a_long_line_goes_on_in_the_next_line_after_its_299th_character) {
    game_screen g;
    // 299 letters, then two more: the second screen line holds just "ab".
    show(g, (std::string(299, 'x') + "ab\n").c_str());
    int second = ink_in_line(2);
    EXPECT_GT(second, 0);
    EXPECT_EQ(ink_in_line(2, 80, 639), 0);  // two letters stay near the left margin
}

TEST(help_screen, both_line_end_conventions_show_alike) {
    static uint8_t with_lf[480][640];
    {
        game_screen g;
        show(g, "First line\nsecond\n\nfourth line, the last\n");
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) with_lf[y][x] = headless::pixel(x, y);
    }
    game_screen g;
    show(g, "First line\r\nsecond\r\n\r\nfourth line, the last\r\n");
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) differing += headless::pixel(x, y) != with_lf[y][x];
    EXPECT_EQ(differing, 0);
}

TEST(help_screen, keys_without_a_command_leave_it_standing_and_any_command_ends_it) {
    struct ending {
        const char* what;
        std::function<void(int64_t)> script;
    };
    const ending endings[] = {
        {"Return", [](int64_t t) { headless::key_at(t, headless::key_return); }},
        {"Escape", [](int64_t t) { headless::key_at(t, headless::key_escape); }},
        {"an arrow", [](int64_t t) { headless::key_at(t, headless::key_left); }},
        {"a mouse button", [](int64_t t) { headless::mouse_press_at(t, 1); }},
        {"a mouse move",
         [](int64_t t) {
             for (int64_t d = 0; d < 200000; d += 5000) headless::mouse_move_at(t + d, 0, 3);
         }},
    };
    for (const auto& e : endings) {
        game_screen g;
        headless::set_mouse(true);
        flush_commands();
        g.dir.write("help.txt", "Some help.\n");
        int64_t t = headless::now_us();
        headless::text_at(t + 10000, "a ");
        headless::key_at(t + 20000, headless::key_f1);
        e.script(t + 500000);
        show_help();
        EXPECT_GE(headless::now_us(), t + 500000) << e.what;
        EXPECT_LT(headless::now_us(), t + 800000) << e.what;
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The front menu: the hand over the four choices, the sound icon, and the
// screens it starts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/settings.h"
#include "graphics/colours.h"
#include "platform/pc.h"
#include "tests/support/scenario.h"
#include "tests/support/scripted_host.h"

namespace {

using headless::key_down;
using headless::key_escape;
using headless::key_left;
using headless::key_return;
using headless::key_right;
using headless::key_up;

// A run whose opening is skipped at once, so that the menu stands from about
// a third of a second on; the test's keys come from one second on.
struct menu_run : scenario {
    menu_run() {
        test_sprites();
        headless::key_at(100000, key_return);
    }
};

// The line the hand points at, 1 to 4, or 0 when it is not shown on a line.
int hand_line() {
    for (int line = 1; line <= 4; ++line)
        if (square_is(310, 125 + 50 * (line - 1), test_colour::hand)) return line;
    return 0;
}

int icon() {
    using namespace test_colour;
    if (square_is(150, 200, sound0)) return 0;
    if (square_is(150, 200, sound1)) return 1;
    if (square_is(150, 200, sound2)) return 2;
    return -1;
}

// A pixel the menu never draws on: set by a test, it stays until the whole
// screen is drawn again.
const int mark_x = 620, mark_y = 300;
void set_mark() { pc::vga[mark_y][mark_x] = w_magenta; }
bool mark_there() { return pc::vga[mark_y][mark_x] == w_magenta; }

TEST(front_menu, first_screen_has_the_level_one_icon_and_the_hand_on_start) {
    menu_run s;
    int seen_icon = -1, seen_line = -1, text_right_of_names = -1, names = 0;
    s.at(1000000, [&] {
        seen_icon = icon();
        seen_line = hand_line();
        // The names end at x 300; right of them only the hand.
        text_right_of_names = headless::count_colour(301, 110, 309, 300, w_white);
        names = headless::count_colour(150, 110, 300, 300, w_white);
        s.screenshot("front_menu");
    });
    headless::key_at(1100000, key_escape);
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(seen_icon, 1);
    EXPECT_EQ(seen_line, 1);
    EXPECT_EQ(text_right_of_names, 0);
    EXPECT_GT(names, 0);
    EXPECT_EQ(sound_level, 1);
}

TEST(front_menu, sound_goes_round_the_levels_without_drawing_the_screen_again) {
    menu_run s;
    std::vector<int> icons, lines;
    std::vector<bool> marks;
    // Down twice to "Sound", then choose it three times.
    s.keys(1000000, 200000, {key_down, key_down, key_return, key_return, key_return});
    s.at(1300000, set_mark);
    for (int64_t t : {1500000, 1700000, 1900000}) {
        s.at(t + 100000, [&] {
            icons.push_back(icon());
            lines.push_back(hand_line());
            marks.push_back(mark_there());
        });
    }
    headless::key_at(2300000, key_escape);
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(icons, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(lines, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(marks, (std::vector<bool>{true, true, true}));
    // Level 2 is heard at once: the icon's second tune.
    bool heard_880 = false;
    for (const auto& t : headless::speaker_log) heard_880 |= t.frequency == 880;
    EXPECT_TRUE(heard_880);
}

TEST(front_menu, the_hand_wraps_at_both_ends_and_other_keys_do_nothing) {
    menu_run s;
    std::vector<int> lines;
    auto look = [&] { lines.push_back(hand_line()); };
    static uint8_t before[480][640];
    int changed = -1;
    // Up on "Start" goes to "Help", down on "Help" back to "Start".
    s.keys(1000000, 100000, {key_up, key_down});
    s.at(1050000, look);
    s.at(1150000, look);
    s.at(1200000, [] { std::memcpy(before, pc::vga, sizeof before); });
    headless::key_at(1300000, key_left);
    headless::key_at(1400000, key_right);
    headless::text_at(1500000, "aZ 7");
    headless::key_at(1600000, headless::key_f1);
    s.at(1700000, [&] { changed = std::memcmp(before, pc::vga, sizeof before) != 0; });
    headless::key_at(1800000, key_escape);
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(lines, (std::vector<int>{4, 1}));
    EXPECT_EQ(changed, 0);
}

TEST(front_menu, escape_ends_the_program) {
    menu_run s;
    headless::key_at(1000000, key_escape);
    EXPECT_EQ(s.run(), 0);
    EXPECT_LT(headless::now_us(), 1200000);
}

TEST(front_menu, the_right_button_ends_the_program) {
    menu_run s;
    headless::set_mouse(true);
    headless::mouse_press_at(1000000, 1);
    EXPECT_EQ(s.run(), 0);
    EXPECT_LT(headless::now_us(), 1400000);
}

TEST(front_menu, the_left_button_chooses_and_help_returns_to_a_whole_new_screen) {
    menu_run s;
    headless::set_mouse(true);
    s.write("help.txt", "Point at an answer.\n");
    int line_before = -1, line_after = -1;
    bool help_shown = false, mark_after = true;
    headless::key_at(1000000, key_up);  // up from "Start" to "Help"
    s.at(1300000, [&] {
        line_before = hand_line();
        set_mark();
    });
    headless::mouse_press_at(1400000, 0);
    s.at(1800000, [&] {
        // The help screen: its heading, and neither hand nor icon.
        help_shown = headless::count_colour(260, 25, 320, 45, w_light_grey) > 0 && hand_line() == 0 && icon() < 0;
        s.screenshot("help_screen");
    });
    headless::key_at(1900000, key_return);
    s.at(2300000, [&] {
        line_after = hand_line();
        mark_after = mark_there();
    });
    headless::key_at(2400000, key_escape);
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(line_before, 4);
    EXPECT_TRUE(help_shown);
    EXPECT_EQ(line_after, 4);
    EXPECT_FALSE(mark_after);
}

TEST(front_menu, high_scores_returns_to_a_whole_new_screen_on_the_same_line) {
    menu_run s;
    s.write("scores", "J K 120\r\nABC 90\r\n");
    int line_after = -1;
    bool scores_shown = false, mark_after = true;
    s.keys(1000000, 100000, {key_down, key_return});
    s.at(1050000, set_mark);
    s.at(1300000, [&] {
        scores_shown = headless::pixel(230, 80) == w_blue_grey && headless::pixel(230, 110) == w_blue_grey &&
                       hand_line() == 0;
        s.screenshot("high_score_screen");
    });
    headless::key_at(1400000, key_return);
    s.at(1500000, [&] {
        line_after = hand_line();
        mark_after = mark_there();
    });
    headless::key_at(1600000, key_escape);
    EXPECT_EQ(s.run(), 0);
    EXPECT_TRUE(scores_shown);
    EXPECT_EQ(line_after, 2);
    EXPECT_FALSE(mark_after);
}

}  // namespace

namespace {

TEST(front_menu, after_a_game_the_screen_is_drawn_again_with_the_hand_on_start) {
    menu_run s;
    // No question file: a game without stages, whose score of 0 does not
    // reach this table, so the game ends without the initials editor.
    const std::string table =
        "AAA 900\r\nBBB 800\r\nCCC 700\r\nDDD 600\r\nEEE 500\r\nFFF 400\r\nGGG 300\r\nHHH 200\r\nIII 100\r\nJJJ 50\r\n";
    s.write("scores", table);
    int line_after = -1;
    bool mark_after = true;
    s.at(900000, set_mark);
    headless::key_at(1000000, key_return);
    s.at(3000000, [&] {
        line_after = hand_line();
        mark_after = mark_there();
    });
    headless::key_at(3100000, key_escape);
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(line_after, 1);
    EXPECT_FALSE(mark_after);
    EXPECT_EQ(s.read("scores"), table);
}

}  // namespace

namespace {

// Pointing (the page's pointer and taps): the hand follows the pointer over
// the lines, from the widest name to the hand, and a tap chooses the line it
// lands on.
TEST(front_menu, the_pointer_takes_the_hand_to_the_line_it_is_over) {
    struct place {
        int x, y, line;  // where the pointer stands, the hand's line after it
    };
    const place places[] = {
        {290, 240, 3},  // the end of "Sound"
        {165, 170, 2},  // the start of "High Scores", the widest name
        {350, 300, 4},  // on the hand's own place beside "Help"
        {300, 30, 4},   // the title: no line, the hand stays
        {150, 120, 4},  // left of the names
        {620, 120, 4},  // right of the hand
        {200, 115, 1},  // "Start"
    };
    menu_run s;
    std::vector<int> lines;
    int64_t t = 1000000;
    for (const place& p : places) {
        headless::point_at(t, p.x, p.y);
        s.at(t + 100000, [&] { lines.push_back(hand_line()); });
        t += 200000;
    }
    headless::key_at(t, key_escape);
    EXPECT_EQ(s.run(), 0);
    std::vector<int> expected;
    for (const place& p : places) expected.push_back(p.line);
    EXPECT_EQ(lines, expected);
    // Each line the hand came to said its name once; standing still says nothing more.
    EXPECT_EQ(headless::said, (std::vector<std::string>{"Start", "Sound: tunes", "High Scores", "Help", "Start"}));
}

TEST(front_menu, a_tap_chooses_the_line_it_lands_on_and_elsewhere_the_hands_line) {
    menu_run s;
    s.write("scores", "ABC 90\r\n");
    headless::choose_at(1000000, 200, 170);  // "High Scores", the hand on "Start"
    headless::choose_at(1500000, 300, 30);   // anywhere on the table's screen leaves it
    // Back on the menu with the hand on "High Scores": a tap on the title
    // chooses that line again, and then a tap on "Sound" changes the sound.
    headless::choose_at(2000000, 300, 30);
    headless::choose_at(2500000, 320, 30);
    headless::choose_at(3000000, 250, 220);
    headless::key_at(3500000, key_escape);
    EXPECT_EQ(s.run(), 0);
    std::vector<std::string> screens;
    for (const std::string& w : headless::said)
        if (w != "Start" && w != "High Scores") screens.push_back(w);
    EXPECT_EQ(screens, (std::vector<std::string>{"High Scores. 1: ABC 90.", "High Scores. 1: ABC 90.", "Sound: tunes",
                                                 "Sound: richer tunes"}));
    EXPECT_EQ(sound_level, 2);
}

}  // namespace

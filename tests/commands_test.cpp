// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and mouse gestures into commands, on the headless PC.
#include <gtest/gtest.h>

#include "input/commands.h"
#include "tests/support/scripted_host.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace {

const int64_t tick_us = 54945;

struct commands_test : ::testing::Test {
    void SetUp() override {
        headless::reset();
        headless::poll_step_us = 100;
        host::open_display();  // keys come from the BIOS buffer in graphics mode
        mouse_present = 0;
        was_moving = 0;
    }
    void type(int code) {
        if (code & 0x100)
            pc::push_extended_key(code & 0xFF);
        else
            pc::push_key(code);
    }
    void with_mouse() {
        headless::set_mouse(true);
        flush_commands();
        ASSERT_EQ(mouse_present, 1);
    }
    // Starts a poll just after a tick began, so that the mouse's sampling
    // window lasts nearly a whole tick.
    void just_after_a_tick(uint32_t tick) { headless::set_now_us(headless::tick_start_us(tick) + 200); }
    int mouse_presses(int button) {
        pc::mouse_regs out;
        pc::int33({5, uint16_t(button), 0, 0}, out);
        return out.bx;
    }
};

struct key_case {
    const char* what;
    int code;
    command result;
    char character;
};

const key_case key_cases[] = {
    {"down arrow", headless::key_down, Up, 0},
    {"up arrow", headless::key_up, Down, 0},
    {"left arrow", headless::key_left, Left, 0},
    {"right arrow", headless::key_right, Right, 0},
    {"Escape", headless::key_escape, Exit, 0},
    {"Return", headless::key_return, Enter, 0},
    {"a", 'a', None, 'a'},
    {"A", 'A', None, 'A'},
    {"blank", ' ', None, ' '},
    {"tilde", '~', None, '~'},
    {"digit", '7', None, '7'},
    {"F1", headless::key_f1, None, 0},
    {"Home", headless::extended(71), None, 0},
    {"Tab", 9, None, 0},
    {"Backspace", 8, None, 0},
    {"line feed", 10, None, 0},
    {"DEL", 127, None, 0},
    {"a code above 127", 200, None, 0},
};

}  // namespace

TEST_F(commands_test, EachKeyGivesItsCommandAndIsConsumedWhole) {
    for (const auto& c : key_cases) {
        type(c.code);
        char character = 'z';
        EXPECT_EQ(get_command(&character), c.result) << c.what;
        EXPECT_EQ(character, c.character) << c.what;
        EXPECT_FALSE(pc::kbhit()) << c.what << ": both reads of an extended key are consumed";
        EXPECT_EQ(was_moving, 0) << c.what;
    }
}

TEST_F(commands_test, WithoutAKeyOrMouseNothingHappensAndNoTimePasses) {
    char character = 'z';
    const int64_t start = headless::now_us();
    EXPECT_EQ(get_command(&character), None);
    EXPECT_EQ(character, 0);
    EXPECT_EQ(get_command(nullptr), None);
    type('q');
    EXPECT_EQ(get_command(nullptr), None);  // a printable key without a place to put it
    EXPECT_FALSE(pc::kbhit());
    EXPECT_LE(headless::now_us() - start, 1000);
}

TEST_F(commands_test, OnePollTakesOneKey) {
    type(headless::key_down);
    type('b');
    type(headless::key_escape);
    char character = 0;
    EXPECT_EQ(get_command(&character), Up);
    EXPECT_EQ(get_command(&character), None);
    EXPECT_EQ(character, 'b');
    EXPECT_EQ(get_command(&character), Exit);
    EXPECT_EQ(character, 0);
    EXPECT_EQ(get_command(&character), None);
}

TEST_F(commands_test, FlushThrowsAwayKeysAndFindsTheMouse) {
    type('a');
    type(headless::key_f1);
    type(headless::key_return);
    flush_commands();
    EXPECT_FALSE(pc::kbhit());
    EXPECT_EQ(mouse_present, 0);  // no driver: a null vector

    headless::set_mouse(true);
    EXPECT_EQ(mouse_present, 0);  // noticed only at the next flush
    EXPECT_EQ(get_command(nullptr), None);
    was_moving = 1;
    flush_commands();
    EXPECT_EQ(mouse_present, 1);
    EXPECT_EQ(was_moving, 1);  // left alone

    headless::set_mouse(false);
    flush_commands();
    EXPECT_EQ(mouse_present, 0);
}

TEST_F(commands_test, WithoutADriverTheMouseIsNotLookedAt) {
    headless::set_mouse(true);  // installed but not found by a flush
    pc::mouse_press(0);
    was_moving = 1;
    const int64_t start = headless::now_us();
    EXPECT_EQ(get_command(nullptr), None);
    EXPECT_LE(headless::now_us() - start, 200);  // no pause, no sampling
    EXPECT_EQ(was_moving, 1);
    EXPECT_EQ(mouse_presses(0), 1);  // the press was not read
}

TEST_F(commands_test, ButtonsAndMotionInTheSamplingWindow) {
    struct mouse_case {
        const char* what;
        int left, right;  // presses since the last poll
        int dx, dy;       // motion during the window
        command result;
    };
    const mouse_case cases[] = {
        {"nothing", 0, 0, 0, 0, None},
        {"left press", 1, 0, 0, 0, Enter},
        {"two left presses", 2, 0, 0, 0, Enter},
        {"right press", 0, 1, 0, 0, Exit},
        {"both buttons", 1, 1, 0, 0, Exit},
        {"4 down", 0, 0, 0, 4, None},
        {"5 down", 0, 0, 0, 5, Up},
        {"4 up", 0, 0, 0, -4, None},
        {"5 up", 0, 0, 0, -5, Down},
        {"4 right", 0, 0, 4, 0, None},
        {"5 right", 0, 0, 5, 0, Right},
        {"4 left", 0, 0, -4, 0, None},
        {"5 left", 0, 0, -5, 0, Left},
        {"across beats down", 0, 0, 5, 9, Right},
        {"across beats up", 0, 0, -6, -30, Left},
        {"small across leaves down", 0, 0, 4, 9, Up},
        {"left press lost to a move", 1, 0, 6, 0, Right},
        {"right press lost to a move", 0, 1, 0, -6, Down},
        {"4 right with a press", 1, 0, 4, 0, Enter},
    };
    with_mouse();
    uint32_t tick = 100;
    for (const auto& c : cases) {
        was_moving = 0;
        just_after_a_tick(tick);
        for (int i = 0; i < c.left; ++i) pc::mouse_press(0);
        for (int i = 0; i < c.right; ++i) pc::mouse_press(1);
        if (c.dx || c.dy) headless::mouse_move_at(headless::now_us() + 10000, c.dx, c.dy);
        EXPECT_EQ(get_command(nullptr), c.result) << c.what;
        EXPECT_EQ(was_moving, c.dx > 4 || c.dx < -4 || c.dy > 4 || c.dy < -4) << c.what;
        EXPECT_EQ(mouse_presses(0), 0) << c.what << ": left presses are consumed";
        EXPECT_EQ(mouse_presses(1), 0) << c.what << ": right presses are consumed";
        EXPECT_TRUE(headless::script_empty()) << c.what;
        tick += 10;
    }
}

TEST_F(commands_test, MotionBeforeTheWindowIsForgotten) {
    with_mouse();
    just_after_a_tick(40);
    pc::mouse_motion(50, 50);
    headless::mouse_move_at(headless::now_us() + 10000, 3, 3);
    EXPECT_EQ(get_command(nullptr), None);
    EXPECT_EQ(was_moving, 0);
}

TEST_F(commands_test, AMoveCostsThePollAfterItAPause) {
    with_mouse();
    just_after_a_tick(100);
    int64_t start = headless::now_us();
    EXPECT_EQ(get_command(nullptr), None);
    const int64_t plain = headless::now_us() - start;
    EXPECT_LE(plain, tick_us);  // the 25 ms window runs to the next tick

    just_after_a_tick(200);
    headless::mouse_move_at(headless::now_us() + 10000, 0, 8);
    EXPECT_EQ(get_command(nullptr), Up);
    ASSERT_EQ(was_moving, 1);

    // A key in between returns at once and leaves the pause owed.
    type(headless::key_return);
    start = headless::now_us();
    EXPECT_EQ(get_command(nullptr), Enter);
    EXPECT_LE(headless::now_us() - start, 500);
    EXPECT_EQ(was_moving, 1);

    // Motion during the pause is forgotten; the window comes after it.
    just_after_a_tick(300);
    start = headless::now_us();
    headless::mouse_move_at(start + 100000, 0, 20);
    EXPECT_EQ(get_command(nullptr), None);
    const int64_t paused = headless::now_us() - start;
    EXPECT_EQ(was_moving, 0);
    // 170 ms is 3.094 ticks: the pause ends at the fourth tick, the window at the fifth.
    EXPECT_GE(paused - plain, 165000);
    EXPECT_LE(paused, 5 * tick_us + 1000);

    just_after_a_tick(400);
    start = headless::now_us();
    EXPECT_EQ(get_command(nullptr), None);
    EXPECT_LE(headless::now_us() - start, tick_us);  // paid once
}

TEST_F(commands_test, KeysBeatTheMouseAndLeaveItsCounts) {
    with_mouse();
    const int keys[] = {headless::key_return, headless::key_escape, headless::key_down, headless::key_left};
    for (int key : keys) {
        type(key);
        pc::mouse_press(1);
        pc::mouse_motion(0, 30);
        const int64_t start = headless::now_us();
        EXPECT_NE(get_command(nullptr), None);
        EXPECT_LE(headless::now_us() - start, 500);
        EXPECT_EQ(mouse_presses(1), 1);
        EXPECT_EQ(was_moving, 0);
    }
}

TEST_F(commands_test, APrintableKeyStillLetsTheMouseDecide) {
    with_mouse();
    just_after_a_tick(10);
    type('a');
    pc::mouse_press(0);
    char character = 0;
    EXPECT_EQ(get_command(&character), Enter);
    EXPECT_EQ(character, 'a');

    just_after_a_tick(20);
    type(headless::key_f1);
    headless::mouse_move_at(headless::now_us() + 10000, -7, 0);
    EXPECT_EQ(get_command(&character), Left);
    EXPECT_EQ(character, 0);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What every host with a real keyboard and pointer shares: the key table as
// the browser names its keys, the mickey rules, and gamepads read by looking
// at them as the browser does. (The SDL names of the same keys and buttons,
// and the gamepad's rules themselves, are checked in tests/sdl.)
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gamepad_rules.h"
#include "tests/support/scripted_host.h"
#include "platform/host.h"
#include "platform/key_table.h"
#include "platform/mickeys.h"
#include "platform/pc.h"

namespace {

using key_table::key_action;

TEST(host_input, browser_key_names_give_the_old_keyboards_codes) {
    struct key_case {
        const char* code;
        bool alt, num_lock;
        key_action action;
        int value;
    };
    const key_case cases[] = {
        {"Enter", false, false, key_action::key, 13},
        {"NumpadEnter", false, true, key_action::key, 13},
        {"Escape", false, false, key_action::key, 27},
        {"Tab", false, false, key_action::key, 9},
        {"Backspace", false, false, key_action::key, 8},
        {"ArrowUp", false, false, key_action::extended, 72},
        {"ArrowDown", false, true, key_action::extended, 80},
        {"ArrowLeft", false, false, key_action::extended, 75},
        {"ArrowRight", false, false, key_action::extended, 77},
        {"Home", false, false, key_action::extended, 71},
        {"End", false, false, key_action::extended, 79},
        {"PageUp", false, false, key_action::extended, 73},
        {"PageDown", false, false, key_action::extended, 81},
        {"Insert", false, false, key_action::extended, 82},
        {"Delete", false, false, key_action::extended, 83},
        {"F1", false, false, key_action::extended, 59},
        {"F10", false, false, key_action::extended, 68},
        {"Numpad8", false, false, key_action::extended, 72},
        {"Numpad2", false, false, key_action::extended, 80},
        {"Numpad5", false, false, key_action::extended, 76},
        {"Numpad0", false, false, key_action::extended, 82},
        {"NumpadDecimal", false, false, key_action::extended, 83},
        {"Numpad8", false, true, key_action::none, 0},  // NumLock on: a digit, as text
        {"KeyA", false, false, key_action::none, 0},     // printable keys come as text
        {"Space", false, false, key_action::none, 0},
        {"F12", false, false, key_action::none, 0},
        {"ShiftLeft", false, false, key_action::none, 0},
        {"", false, false, key_action::none, 0},
        {"F11", false, false, key_action::toggle_full_screen, 0},
        {"Enter", true, false, key_action::toggle_full_screen, 0},
        {"NumpadEnter", true, false, key_action::toggle_full_screen, 0},
    };
    for (const key_case& c : cases) {
        key_table::mapped_key m =
            key_table::map_key_down(key_table::from_dom_code(c.code), c.alt, c.num_lock, false);
        EXPECT_EQ(int(m.action), int(c.action)) << c.code;
        if (m.action == key_action::key || m.action == key_action::extended) {
            EXPECT_EQ(m.code, c.value) << c.code;
        }
    }
    EXPECT_EQ(key_table::from_dom_code(nullptr), key_table::key::other);
    // Held keys repeat; the full-screen keys toggle once per press.
    EXPECT_EQ(int(key_table::map_key_down(key_table::key::up, false, false, true).action), int(key_action::extended));
    EXPECT_EQ(int(key_table::map_key_down(key_table::key::f11, false, false, true).action), int(key_action::none));
}

TEST(host_input, pointer_motion_counts_one_mickey_across_and_two_down_a_pixel) {
    headless::reset();
    headless::set_mouse(true);
    auto motion = [] {
        pc::mouse_regs out;
        pc::int33({11, 0, 0, 0}, out);
        return std::make_pair(int(int16_t(out.cx)), int(int16_t(out.dx)));
    };
    mickeys::tracker t;
    mickeys::pointer_at(t, 100, 100);  // the first position only sets where to measure from
    EXPECT_EQ(motion(), std::make_pair(0, 0));
    mickeys::pointer_at(t, 105, 97);
    mickeys::pointer_at(t, 103, 98);
    EXPECT_EQ(motion(), std::make_pair(3, -4));
    // Beyond the screen's edge the pointer stays at the edge.
    mickeys::pointer_at(t, 700, -50);
    EXPECT_EQ(motion(), std::make_pair(639 - 103, -98 * 2));
    mickeys::pointer_at(t, 800, -10);
    EXPECT_EQ(motion(), std::make_pair(0, 0));
    // After the pointer left, its next place is measured from afresh.
    mickeys::forget(t);
    mickeys::pointer_at(t, 10, 400);
    EXPECT_EQ(motion(), std::make_pair(0, 0));
    mickeys::pointer_at(t, 9, 401);
    EXPECT_EQ(motion(), std::make_pair(-1, 2));
}

// The keys waiting in the PC's buffer, taken.
std::vector<int> keys_waiting() {
    std::vector<int> keys;
    while (pc::kbhit()) keys.push_back(pc::getch());
    return keys;
}

TEST(host_input, gamepads_looked_at_give_the_keys_of_their_changes) {
    using gamepad::button_bit;
    using gamepad::pad_button;
    headless::reset();
    host::open_display();  // keys go to the buffer, not to the terminal
    pc::clear_keys();
    gamepad::polled_pads pads;
    const std::vector<int> none, down = {0, 80}, up = {0, 72}, right = {0, 77};
    auto look = [&](int index, unsigned buttons, int x, int y, int64_t ms) {
        gamepad::polled_look(pads, index, true, buttons, x, y, ms * 1000);
        return keys_waiting();
    };
    auto repeat = [&](int64_t ms) {
        gamepad::polled_repeat(pads, ms * 1000);
        return keys_waiting();
    };
    const unsigned d_down = button_bit(pad_button::dpad_down);

    // A button held is one press however often it is looked at; held, a
    // direction repeats after half a second, then 10.9 times a second.
    EXPECT_EQ(look(0, d_down, 0, 0, 0), down);
    EXPECT_EQ(look(0, d_down, 0, 0, 100), none);
    EXPECT_EQ(repeat(499), none);
    EXPECT_EQ(repeat(500), down);
    EXPECT_EQ(repeat(591), none);
    EXPECT_EQ(repeat(592), down);
    EXPECT_EQ(look(0, 0, 0, 0, 600), none);
    EXPECT_EQ(repeat(2000), none);
    EXPECT_TRUE(gamepad::polled_any_present(pads));

    // Choosing, leaving and the settings (Y, the key F2): once a press,
    // never repeated.
    const struct {
        pad_button button;
        std::vector<int> keys;
    } buttons[] = {{pad_button::a, {13}},
                   {pad_button::start, {13}},
                   {pad_button::b, {27}},
                   {pad_button::back, {27}},
                   {pad_button::y, {0, 60}}};
    for (const auto& b : buttons) {
        EXPECT_EQ(look(0, button_bit(b.button), 0, 0, 3000), b.keys);
        EXPECT_EQ(look(0, button_bit(b.button), 0, 0, 3100), none);
        EXPECT_EQ(repeat(4000), none);
        EXPECT_EQ(look(0, 0, 0, 0, 4100), none);
    }
    EXPECT_EQ(look(0, button_bit(pad_button::other), 0, 0, 4200), none);

    // The stick: one press a push past its dead zone, kept until let go.
    EXPECT_EQ(look(1, 0, 0, 20000, 5000), down);
    EXPECT_EQ(look(1, 0, 3000, 12000, 5100), none);
    EXPECT_EQ(look(1, 0, 0, 5000, 5200), none);
    EXPECT_EQ(repeat(6000), none);
    EXPECT_EQ(look(1, 0, 0, -20000, 6100), up);

    // A controller pulled out lets go of what it held; one that comes back
    // with a button held counts the press.
    gamepad::polled_look(pads, 1, false, 0, 0, 0, 6200 * 1000);
    EXPECT_EQ(repeat(7000), none);
    EXPECT_EQ(look(1, button_bit(pad_button::dpad_right), 0, 0, 7100), right);
    gamepad::polled_look(pads, 0, false, 0, 0, 0, 7200 * 1000);
    gamepad::polled_look(pads, 1, false, 0, 0, 0, 7200 * 1000);
    EXPECT_FALSE(gamepad::polled_any_present(pads));
    EXPECT_EQ(repeat(8000), none);
    // Places past the last controller's are ignored.
    EXPECT_EQ(look(gamepad::max_polled_pads, d_down, 0, 0, 9000), none);
    EXPECT_EQ(look(-1, d_down, 0, 0, 9000), none);
    EXPECT_FALSE(gamepad::polled_any_present(pads));
    host::close_display();
}

}  // namespace

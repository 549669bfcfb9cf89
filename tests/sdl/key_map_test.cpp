// SPDX-License-Identifier: GPL-3.0-or-later
// Real key events into the old keyboard's codes, without a window.
#include <gtest/gtest.h>

#include "platform/sdl/key_map.h"

namespace {

using sdl_keys::key_action;
using sdl_keys::map_key_down;

struct key_case {
    SDL_Scancode scancode;
    Uint16 modifiers;
    key_action action;
    int code;
};

TEST(key_map, keys_become_the_old_keyboards_codes) {
    const key_case cases[] = {
        {SDL_SCANCODE_RETURN, KMOD_NONE, key_action::key, 13},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, key_action::key, 13},
        {SDL_SCANCODE_KP_ENTER, KMOD_NUM, key_action::key, 13},
        {SDL_SCANCODE_RETURN, KMOD_LSHIFT, key_action::key, 13},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, key_action::key, 27},
        {SDL_SCANCODE_TAB, KMOD_NONE, key_action::key, 9},
        {SDL_SCANCODE_BACKSPACE, KMOD_NONE, key_action::key, 8},
        {SDL_SCANCODE_UP, KMOD_NONE, key_action::extended, 72},
        {SDL_SCANCODE_DOWN, KMOD_NONE, key_action::extended, 80},
        {SDL_SCANCODE_LEFT, KMOD_NONE, key_action::extended, 75},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, key_action::extended, 77},
        {SDL_SCANCODE_DOWN, KMOD_NUM, key_action::extended, 80},  // the cursor block ignores NumLock
        {SDL_SCANCODE_HOME, KMOD_NONE, key_action::extended, 71},
        {SDL_SCANCODE_END, KMOD_NONE, key_action::extended, 79},
        {SDL_SCANCODE_PAGEUP, KMOD_NONE, key_action::extended, 73},
        {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, key_action::extended, 81},
        {SDL_SCANCODE_INSERT, KMOD_NONE, key_action::extended, 82},
        {SDL_SCANCODE_DELETE, KMOD_NONE, key_action::extended, 83},
        {SDL_SCANCODE_F1, KMOD_NONE, key_action::extended, 59},
        {SDL_SCANCODE_F5, KMOD_NONE, key_action::extended, 63},
        {SDL_SCANCODE_F10, KMOD_NONE, key_action::extended, 68},
        // The keypad's cursor keys with NumLock off; with it on they type
        // digits, which come as text.
        {SDL_SCANCODE_KP_8, KMOD_NONE, key_action::extended, 72},
        {SDL_SCANCODE_KP_2, KMOD_NONE, key_action::extended, 80},
        {SDL_SCANCODE_KP_4, KMOD_NONE, key_action::extended, 75},
        {SDL_SCANCODE_KP_6, KMOD_NONE, key_action::extended, 77},
        {SDL_SCANCODE_KP_7, KMOD_NONE, key_action::extended, 71},
        {SDL_SCANCODE_KP_1, KMOD_NONE, key_action::extended, 79},
        {SDL_SCANCODE_KP_9, KMOD_NONE, key_action::extended, 73},
        {SDL_SCANCODE_KP_3, KMOD_NONE, key_action::extended, 81},
        {SDL_SCANCODE_KP_0, KMOD_NONE, key_action::extended, 82},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, key_action::extended, 83},
        {SDL_SCANCODE_KP_5, KMOD_NONE, key_action::extended, 76},
        {SDL_SCANCODE_KP_8, KMOD_NUM, key_action::none, 0},
        {SDL_SCANCODE_KP_2, KMOD_NUM, key_action::none, 0},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, key_action::none, 0},
        // Printable keys come only as text, so one stroke is one key.
        {SDL_SCANCODE_A, KMOD_NONE, key_action::none, 0},
        {SDL_SCANCODE_A, KMOD_LSHIFT, key_action::none, 0},
        {SDL_SCANCODE_SPACE, KMOD_NONE, key_action::none, 0},
        {SDL_SCANCODE_1, KMOD_NONE, key_action::none, 0},
        {SDL_SCANCODE_KP_PLUS, KMOD_NONE, key_action::none, 0},
        // Keys the old keyboard did not have, or the game never reads.
        {SDL_SCANCODE_F12, KMOD_NONE, key_action::none, 0},
        {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, key_action::none, 0},
        {SDL_SCANCODE_LCTRL, KMOD_LCTRL, key_action::none, 0},
        {SDL_SCANCODE_LALT, KMOD_LALT, key_action::none, 0},
        // The window's own keys never reach the game.
        {SDL_SCANCODE_F11, KMOD_NONE, key_action::toggle_full_screen, 0},
        {SDL_SCANCODE_RETURN, KMOD_LALT, key_action::toggle_full_screen, 0},
        {SDL_SCANCODE_RETURN, KMOD_RALT, key_action::toggle_full_screen, 0},
        {SDL_SCANCODE_KP_ENTER, KMOD_LALT, key_action::toggle_full_screen, 0},
    };
    for (const key_case& c : cases) {
        sdl_keys::mapped_key m = map_key_down(c.scancode, c.modifiers, false);
        EXPECT_EQ(int(m.action), int(c.action)) << SDL_GetScancodeName(c.scancode) << " mod " << c.modifiers;
        if (m.action == key_action::key || m.action == key_action::extended) {
            EXPECT_EQ(m.code, c.code) << SDL_GetScancodeName(c.scancode);
        }
    }
}

TEST(key_map, held_keys_repeat_but_full_screen_toggles_once_per_press) {
    EXPECT_EQ(int(map_key_down(SDL_SCANCODE_DOWN, KMOD_NONE, true).action), int(key_action::extended));
    EXPECT_EQ(int(map_key_down(SDL_SCANCODE_RETURN, KMOD_NONE, true).action), int(key_action::key));
    EXPECT_EQ(int(map_key_down(SDL_SCANCODE_F11, KMOD_NONE, true).action), int(key_action::none));
    EXPECT_EQ(int(map_key_down(SDL_SCANCODE_RETURN, KMOD_LALT, true).action), int(key_action::none));
}

TEST(key_map, text_gives_the_printable_characters_as_typed) {
    struct text_case {
        const char* text;
        std::vector<int> codes;
    };
    const text_case cases[] = {
        {"a", {'a'}},
        {"A", {'A'}},
        {" ", {' '}},
        {"~", {'~'}},
        {"7", {'7'}},
        {"ab", {'a', 'b'}},
        {"\xc3\xa9", {}},           // e with an acute accent: not on the old keyboard's 32 to 126
        {"x\xe2\x82\xacy", {'x', 'y'}},  // a euro sign between letters
        {"\x7f", {}},
        {"", {}},
    };
    for (const text_case& c : cases) {
        int codes[32];
        int n = sdl_keys::map_text(c.text, codes, 32);
        EXPECT_EQ(std::vector<int>(codes, codes + n), c.codes) << c.text;
    }
    int one[1];
    EXPECT_EQ(sdl_keys::map_text("abc", one, 1), 1);
    EXPECT_EQ(one[0], 'a');
}

}  // namespace

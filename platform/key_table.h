// SPDX-License-Identifier: GPL-3.0-or-later
// The old keyboard as the game reads it, from the keys of a real one. Every
// host that has a real keyboard (the SDL window, the web page) names the key
// that went down by its place on the keyboard and asks this table what the
// game receives, so that a key means the same on each of them.
#pragma once

namespace key_table {

// The keys that mean something to the game or to the host, by their place on
// the keyboard (whatever the layout prints on them).
enum class key {
    other,  // any key not listed: printable keys among them, which come as text
    enter, keypad_enter, escape, tab, backspace,
    up, down, left, right, home, end, page_up, page_down, insert, del,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11,
    keypad_0, keypad_1, keypad_2, keypad_3, keypad_4, keypad_5, keypad_6, keypad_7, keypad_8,
    keypad_9, keypad_period
};

enum class key_action {
    none,               // nothing reaches the game (printable keys come as text)
    key,                // an ordinary key: code 1 to 255
    extended,           // an extended key: 0 and then code, its scan code
    toggle_full_screen  // Alt+Enter or F11: the host's own, never the game's
};

struct mapped_key {
    key_action action = key_action::none;
    int code = 0;
};

// A key going down: alt while either Alt key is held, num_lock while NumLock
// is on, repeat when the system repeats a held key.
mapped_key map_key_down(key k, bool alt, bool num_lock, bool repeat);

// The characters 32 to 126 of typed text (UTF-8), in order, into codes (at
// most max of them); anything else (other Unicode characters) is left out.
int map_text(const char* utf8, int* codes, int max);

// The key a browser names by its KeyboardEvent.code ("ArrowUp", "Numpad8"),
// or key::other.
key from_dom_code(const char* code);

}  // namespace key_table

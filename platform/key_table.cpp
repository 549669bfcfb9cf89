// SPDX-License-Identifier: GPL-3.0-or-later
// Return 13, Escape 27, Tab 9, Backspace 8, and the cursor block, the
// keypad's cursor keys (NumLock off) and F1 to F10 as extended keys with their
// scan codes. Printable characters arrive as text instead, so that shifted
// letters and other keyboard layouts come out as typed, and each stroke
// reaches the game once.
#include "platform/key_table.h"

#include <cstring>

namespace key_table {

namespace {

// Scan codes of the old keyboard's extended keys.
enum : int {
    scan_home = 71, scan_up = 72, scan_pgup = 73, scan_left = 75, scan_centre = 76,
    scan_right = 77, scan_end = 79, scan_down = 80, scan_pgdn = 81, scan_ins = 82,
    scan_del = 83, scan_f1 = 59
};

mapped_key ordinary(int code) { return {key_action::key, code}; }
mapped_key extended(int scan) { return {key_action::extended, scan}; }

// The keypad without NumLock: its cursor keys. With NumLock on it types
// digits and a point, which come as text.
mapped_key keypad(int scan, bool num_lock) {
    if (num_lock) return {};
    return extended(scan);
}

}  // namespace

mapped_key map_key_down(key k, bool alt, bool num_lock, bool repeat) {
    if (k == key::f11 || (alt && (k == key::enter || k == key::keypad_enter))) {
        // One toggle per press: a held key's repeats do nothing.
        if (repeat) return {};
        return {key_action::toggle_full_screen, 0};
    }
    if (k >= key::f1 && k <= key::f10) return extended(scan_f1 + (int(k) - int(key::f1)));
    switch (k) {
        case key::enter:
        case key::keypad_enter: return ordinary(13);
        case key::escape: return ordinary(27);
        case key::tab: return ordinary(9);
        case key::backspace: return ordinary(8);
        case key::up: return extended(scan_up);
        case key::down: return extended(scan_down);
        case key::left: return extended(scan_left);
        case key::right: return extended(scan_right);
        case key::home: return extended(scan_home);
        case key::end: return extended(scan_end);
        case key::page_up: return extended(scan_pgup);
        case key::page_down: return extended(scan_pgdn);
        case key::insert: return extended(scan_ins);
        case key::del: return extended(scan_del);
        case key::keypad_8: return keypad(scan_up, num_lock);
        case key::keypad_2: return keypad(scan_down, num_lock);
        case key::keypad_4: return keypad(scan_left, num_lock);
        case key::keypad_6: return keypad(scan_right, num_lock);
        case key::keypad_7: return keypad(scan_home, num_lock);
        case key::keypad_1: return keypad(scan_end, num_lock);
        case key::keypad_9: return keypad(scan_pgup, num_lock);
        case key::keypad_3: return keypad(scan_pgdn, num_lock);
        case key::keypad_0: return keypad(scan_ins, num_lock);
        case key::keypad_period: return keypad(scan_del, num_lock);
        case key::keypad_5: return keypad(scan_centre, num_lock);
        default: return {};
    }
}

int map_text(const char* utf8, int* codes, int max) {
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p && n < max; ++p)
        if (*p >= 32 && *p <= 126) codes[n++] = *p;  // bytes of longer characters are all 128 or more
    return n;
}

key from_dom_code(const char* code) {
    struct named {
        const char* name;
        key k;
    };
    static const named names[] = {
        {"Enter", key::enter}, {"NumpadEnter", key::keypad_enter}, {"Escape", key::escape},
        {"Tab", key::tab}, {"Backspace", key::backspace}, {"ArrowUp", key::up},
        {"ArrowDown", key::down}, {"ArrowLeft", key::left}, {"ArrowRight", key::right},
        {"Home", key::home}, {"End", key::end}, {"PageUp", key::page_up},
        {"PageDown", key::page_down}, {"Insert", key::insert}, {"Delete", key::del},
        {"F1", key::f1}, {"F2", key::f2}, {"F3", key::f3}, {"F4", key::f4}, {"F5", key::f5},
        {"F6", key::f6}, {"F7", key::f7}, {"F8", key::f8}, {"F9", key::f9}, {"F10", key::f10},
        {"F11", key::f11}, {"Numpad0", key::keypad_0}, {"Numpad1", key::keypad_1},
        {"Numpad2", key::keypad_2}, {"Numpad3", key::keypad_3}, {"Numpad4", key::keypad_4},
        {"Numpad5", key::keypad_5}, {"Numpad6", key::keypad_6}, {"Numpad7", key::keypad_7},
        {"Numpad8", key::keypad_8}, {"Numpad9", key::keypad_9}, {"NumpadDecimal", key::keypad_period},
    };
    if (!code) return key::other;
    for (const named& n : names)
        if (std::strcmp(n.name, code) == 0) return n.k;
    return key::other;
}

}  // namespace key_table

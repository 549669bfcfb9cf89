// SPDX-License-Identifier: GPL-3.0-or-later
// The gamepad's rules (see gamepad_rules.h).
#include "platform/gamepad_rules.h"

#include "platform/pc.h"

namespace gamepad {

namespace {

// The old keyboard's scan codes of the four arrow keys.
enum : int { scan_up = 72, scan_left = 75, scan_right = 77, scan_down = 80 };

int magnitude(int v) { return v < 0 ? -v : v; }

// How far the stick is pushed towards d (negative when away from it).
int along(int x, int y, pad_direction d) {
    switch (d) {
        case pad_direction::up: return -y;
        case pad_direction::down: return y;
        case pad_direction::left: return -x;
        case pad_direction::right: return x;
        case pad_direction::none: break;
    }
    return 0;
}

}  // namespace

int button_key(pad_button button) {
    switch (button) {
        case pad_button::a:
        case pad_button::start: return 13;
        case pad_button::b:
        case pad_button::back: return 27;
        default: return 0;
    }
}

int button_scan(pad_button button) { return button == pad_button::y ? 60 : 0; }

void push_button(pad_button button) {
    if (button_key(button))
        pc::push_key(button_key(button));
    else if (button_scan(button))
        pc::push_extended_key(button_scan(button));
}

pad_direction button_direction(pad_button button) {
    switch (button) {
        case pad_button::dpad_up: return pad_direction::up;
        case pad_button::dpad_down: return pad_direction::down;
        case pad_button::dpad_left: return pad_direction::left;
        case pad_button::dpad_right: return pad_direction::right;
        default: return pad_direction::none;
    }
}

int direction_scan(pad_direction d) {
    switch (d) {
        case pad_direction::up: return scan_up;
        case pad_direction::down: return scan_down;
        case pad_direction::left: return scan_left;
        case pad_direction::right: return scan_right;
        case pad_direction::none: break;
    }
    return 0;
}

pad_direction stick_direction(int x, int y, pad_direction held) {
    const int ax = magnitude(x), ay = magnitude(y);
    const pad_direction furthest = ax >= ay ? (x < 0 ? pad_direction::left : pad_direction::right)
                                            : (y < 0 ? pad_direction::up : pad_direction::down);
    const int strength = ax >= ay ? ax : ay;
    if (held != pad_direction::none) {
        const int kept = along(x, y, held);
        // Another direction takes over only once this one has weakened below
        // the push and the other is pushed fully.
        const bool taken_over = furthest != held && strength >= stick_press && kept < stick_press;
        if (kept >= stick_release && !taken_over) return held;
    }
    return strength >= stick_press ? furthest : pad_direction::none;
}

void repeat_press(pad_repeat& r, pad_direction d, int source, int64_t now_us) {
    r.held = d;
    r.source = source;
    r.due_us = now_us + repeat_delay_us;
}

void repeat_release(pad_repeat& r, pad_direction d, int source) {
    if (r.held == d && r.source == source) r = pad_repeat();
}

void repeat_release_source(pad_repeat& r, int source) {
    if (r.held != pad_direction::none && r.source == source) r = pad_repeat();
}

pad_direction repeat_due(pad_repeat& r, int64_t now_us) {
    if (r.held == pad_direction::none || now_us < r.due_us) return pad_direction::none;
    // On time, the repeats keep their pace; a whole interval late, the pace
    // starts again from now.
    r.due_us += repeat_interval_us;
    if (r.due_us <= now_us) r.due_us = now_us + repeat_interval_us;
    return r.held;
}

int64_t repeat_next_us(const pad_repeat& r) { return r.held == pad_direction::none ? INT64_MAX : r.due_us; }

// ---- Gamepads read by looking at them ----

namespace {

// Each controller's D-pad and stick are sources of their own.
int dpad_source(int index) { return index * 2; }
int stick_source(int index) { return index * 2 + 1; }

void press(polled_pads& p, pad_direction d, int source, int64_t now_us) {
    pc::push_extended_key(direction_scan(d));
    repeat_press(p.repeat, d, source, now_us);
}

constexpr pad_button all_buttons[] = {pad_button::a,         pad_button::b,          pad_button::back,
                                      pad_button::start,     pad_button::dpad_up,    pad_button::dpad_down,
                                      pad_button::dpad_left, pad_button::dpad_right, pad_button::y};

}  // namespace

void polled_look(polled_pads& p, int index, bool present, unsigned buttons, int stick_x, int stick_y,
                 int64_t now_us) {
    if (index < 0 || index >= max_polled_pads) return;
    polled_pad& pad = p.pads[index];
    if (!present) {
        if (pad.present) {
            repeat_release_source(p.repeat, dpad_source(index));
            repeat_release_source(p.repeat, stick_source(index));
        }
        pad = polled_pad();
        return;
    }
    // A controller that comes with a button already held (the press that
    // made the browser show it) counts that press.
    const unsigned before = pad.buttons;
    pad.present = true;
    pad.buttons = buttons;
    for (pad_button b : all_buttons) {
        const bool was = (before & button_bit(b)) != 0, is = (buttons & button_bit(b)) != 0;
        if (was == is) continue;
        const pad_direction d = button_direction(b);
        if (d != pad_direction::none) {
            if (is)
                press(p, d, dpad_source(index), now_us);
            else
                repeat_release(p.repeat, d, dpad_source(index));
        } else if (is) {
            push_button(b);  // chooses and leaves once per press: no repeat
        }
    }
    const pad_direction now = stick_direction(stick_x, stick_y, pad.stick);
    if (now == pad.stick) return;
    if (pad.stick != pad_direction::none) repeat_release(p.repeat, pad.stick, stick_source(index));
    pad.stick = now;
    if (now != pad_direction::none) press(p, now, stick_source(index), now_us);
}

void polled_repeat(polled_pads& p, int64_t now_us) {
    const pad_direction d = repeat_due(p.repeat, now_us);
    if (d != pad_direction::none) pc::push_extended_key(direction_scan(d));
}

bool polled_any_present(const polled_pads& p) {
    for (const polled_pad& pad : p.pads)
        if (pad.present) return true;
    return false;
}

}  // namespace gamepad

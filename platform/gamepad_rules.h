// SPDX-License-Identifier: GPL-3.0-or-later
// How a gamepad becomes the keys of the old keyboard, for every host that
// has gamepads (the SDL window, the web page): the D-pad and the left stick
// are the arrow keys, A and Start are Return, B and Back are Escape, Y (the
// upper face button) is F2, the front menu's key for the settings. Pure
// functions and small states, so that tests can check every rule without a
// gamepad, a window or a browser.
#pragma once

#include <cstdint>

namespace gamepad {

enum class pad_direction { none, up, down, left, right };

// The buttons that mean something, by their place on a standard pad (A the
// lower face button, B the right one), whatever the host calls them.
enum class pad_button { other, a, b, back, start, dpad_up, dpad_down, dpad_left, dpad_right, y };

// The ordinary key a button gives (13 Return, 27 Escape), or 0 for none.
int button_key(pad_button button);
// The scan code of the extended key a button gives (Y: 60, F2), or 0 for none.
int button_scan(pad_button button);
// A button's press as its key, once per press.
void push_button(pad_button button);
// The direction a D-pad button gives, or none for any other button.
pad_direction button_direction(pad_button button);
// The scan code of a direction's arrow key (sent as an extended key).
int direction_scan(pad_direction d);

// The left stick, its axes from -32768 to 32767 (up and left negative): no
// direction in the dead zone round the middle, else the axis pushed furthest.
// A direction held goes on while the stick stays out of the dead zone along
// it, so that a stick on the diagonal or near the edge of the dead zone does
// not flicker between directions.
constexpr int stick_press = 16000;    // about half way: a direction begins
constexpr int stick_release = 10000;  // under about a third: it ends
pad_direction stick_direction(int x, int y, pad_direction held);

// A held direction repeats as a held key does on the PC keyboard: once at
// the push, again after half a second, then 10.9 times a second. Each
// source (one controller's D-pad or stick) is a number of its own; the last
// direction pushed is the one that repeats, until it is let go.
constexpr int64_t repeat_delay_us = 500000;
constexpr int64_t repeat_interval_us = 91743;  // 1 s / 10.9

struct pad_repeat {
    pad_direction held = pad_direction::none;
    int source = -1;
    int64_t due_us = 0;
};
void repeat_press(pad_repeat& r, pad_direction d, int source, int64_t now_us);
void repeat_release(pad_repeat& r, pad_direction d, int source);
// Lets go of whatever one source holds (a controller unplugged).
void repeat_release_source(pad_repeat& r, int source);
// The direction whose repeat is due at now_us, or none. A game that has not
// polled for a while gets one repeat, not all it missed: the next is due an
// interval after now.
pad_direction repeat_due(pad_repeat& r, int64_t now_us);
// When the next repeat is due; INT64_MAX when nothing is held.
int64_t repeat_next_us(const pad_repeat& r);

// ---- Gamepads read by looking at them (the browser's), not by events ----
// Each look gives a controller's whole state; what changed since the last
// look becomes keys in the emulated PC, by the rules above: a button that
// went down is a press, a D-pad button or a stick direction let go ends its
// repeat, and a controller gone lets go of all it held.
constexpr int max_polled_pads = 8;

struct polled_pad {
    bool present = false;
    unsigned buttons = 0;  // bit n: pad_button n held
    pad_direction stick = pad_direction::none;
};

struct polled_pads {
    polled_pad pads[max_polled_pads];
    pad_repeat repeat;
};

constexpr unsigned button_bit(pad_button b) { return 1u << int(b); }

// One look at controller `index` (0 to max_polled_pads - 1; others are
// ignored): present or not, its buttons (button_bit of each held) and its
// left stick.
void polled_look(polled_pads& p, int index, bool present, unsigned buttons, int stick_x, int stick_y,
                 int64_t now_us);
// A repeat due at now_us goes to the PC as its arrow key.
void polled_repeat(polled_pads& p, int64_t now_us);
// Whether any controller was there at the last look.
bool polled_any_present(const polled_pads& p);

}  // namespace gamepad

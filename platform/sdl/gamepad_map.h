// How a gamepad becomes the keys of the old keyboard: the D-pad and the left
// stick are the arrow keys, A and Start are Return, B and Back are Escape.
// Pure functions and a small state, so that tests can check every rule
// without a gamepad or a window.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl_pad {

enum class pad_direction { none, up, down, left, right };

// The ordinary key a button gives (13 Return, 27 Escape), or 0 for none.
int button_key(SDL_GameControllerButton button);
// The direction a D-pad button gives, or none for any other button.
pad_direction button_direction(SDL_GameControllerButton button);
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

}  // namespace sdl_pad

// The gamepad's rules (see gamepad_map.h).
#include "platform/sdl/gamepad_map.h"

namespace sdl_pad {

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

int button_key(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START: return 13;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: return 27;
        default: return 0;
    }
}

pad_direction button_direction(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad_direction::up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad_direction::down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad_direction::left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad_direction::right;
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

}  // namespace sdl_pad

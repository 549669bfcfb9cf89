// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's buttons by their shared names (see gamepad_map.h).
#include "platform/sdl/gamepad_map.h"

namespace sdl_pad {

gamepad::pad_button pad_button_of(SDL_GameControllerButton button) {
    using gamepad::pad_button;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return pad_button::a;
        case SDL_CONTROLLER_BUTTON_B: return pad_button::b;
        case SDL_CONTROLLER_BUTTON_BACK: return pad_button::back;
        case SDL_CONTROLLER_BUTTON_START: return pad_button::start;
        case SDL_CONTROLLER_BUTTON_Y: return pad_button::y;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad_button::dpad_up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad_button::dpad_down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad_button::dpad_left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad_button::dpad_right;
        default: return pad_button::other;
    }
}

int button_key(SDL_GameControllerButton button) { return gamepad::button_key(pad_button_of(button)); }

pad_direction button_direction(SDL_GameControllerButton button) {
    return gamepad::button_direction(pad_button_of(button));
}

}  // namespace sdl_pad

// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's game controller buttons in the gamepad's shared rules
// (platform/gamepad_rules.h), which the SDL host uses under these names.
#pragma once

#include <SDL.h>

#include "platform/gamepad_rules.h"

namespace sdl_pad {

using gamepad::pad_direction;
using gamepad::pad_repeat;
using gamepad::direction_scan;
using gamepad::stick_direction;
using gamepad::stick_press;
using gamepad::stick_release;
using gamepad::repeat_delay_us;
using gamepad::repeat_interval_us;
using gamepad::repeat_press;
using gamepad::repeat_release;
using gamepad::repeat_release_source;
using gamepad::repeat_due;
using gamepad::repeat_next_us;

// The shared name of an SDL button (other for those that mean nothing).
gamepad::pad_button pad_button_of(SDL_GameControllerButton button);
// The ordinary key a button gives (13 Return, 27 Escape), or 0 for none.
int button_key(SDL_GameControllerButton button);
// The direction a D-pad button gives, or none for any other button.
pad_direction button_direction(SDL_GameControllerButton button);

}  // namespace sdl_pad

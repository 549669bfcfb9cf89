// SPDX-License-Identifier: GPL-3.0-or-later
// How SDL's key events become the keys of the old keyboard: SDL names the
// key, and the table all hosts share (platform/key_table.h) says what the game
// receives. Pure functions, so that tests can check the whole table without a
// window.
#pragma once

#include <SDL.h>

#include "platform/key_table.h"

namespace sdl_keys {

using key_table::key_action;
using key_table::mapped_key;
using key_table::map_text;

// The shared table's name for an SDL key.
key_table::key key_of(SDL_Scancode scancode);

// A key going down (repeat set when the system repeats a held key).
mapped_key map_key_down(SDL_Scancode scancode, Uint16 modifiers, bool repeat);

}  // namespace sdl_keys

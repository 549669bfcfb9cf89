// How real key events become the keys of the old keyboard. Pure functions, so
// that tests can check the whole table without a window.
#pragma once

#include <SDL.h>

namespace sdl_keys {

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

// A key going down (repeat set when the system repeats a held key).
mapped_key map_key_down(SDL_Scancode scancode, Uint16 modifiers, bool repeat);

// The characters 32 to 126 of a text event, in order, into codes (at most
// max of them); anything else (other Unicode characters) is left out.
int map_text(const char* utf8, int* codes, int max);

}  // namespace sdl_keys

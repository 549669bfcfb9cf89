// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's scan codes as the shared table's keys.
#include "platform/sdl/key_map.h"

namespace sdl_keys {

using key_table::key;

key key_of(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F11) return key(int(key::f1) + (sc - SDL_SCANCODE_F1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return key(int(key::keypad_1) + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2: return key::enter;
        case SDL_SCANCODE_KP_ENTER: return key::keypad_enter;
        case SDL_SCANCODE_ESCAPE: return key::escape;
        case SDL_SCANCODE_TAB: return key::tab;
        case SDL_SCANCODE_BACKSPACE: return key::backspace;
        case SDL_SCANCODE_UP: return key::up;
        case SDL_SCANCODE_DOWN: return key::down;
        case SDL_SCANCODE_LEFT: return key::left;
        case SDL_SCANCODE_RIGHT: return key::right;
        case SDL_SCANCODE_HOME: return key::home;
        case SDL_SCANCODE_END: return key::end;
        case SDL_SCANCODE_PAGEUP: return key::page_up;
        case SDL_SCANCODE_PAGEDOWN: return key::page_down;
        case SDL_SCANCODE_INSERT: return key::insert;
        case SDL_SCANCODE_DELETE: return key::del;
        case SDL_SCANCODE_KP_0: return key::keypad_0;
        case SDL_SCANCODE_KP_PERIOD: return key::keypad_period;
        default: return key::other;
    }
}

mapped_key map_key_down(SDL_Scancode sc, Uint16 mod, bool repeat) {
    return key_table::map_key_down(key_of(sc), (mod & KMOD_ALT) != 0, (mod & KMOD_NUM) != 0, repeat);
}

}  // namespace sdl_keys

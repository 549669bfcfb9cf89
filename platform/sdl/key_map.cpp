// The old keyboard as the game reads it: Return 13, Escape 27, Tab 9,
// Backspace 8, and the cursor block, the keypad's cursor keys (NumLock off)
// and F1 to F10 as extended keys with their scan codes. Printable characters
// arrive as text events instead, so that shifted letters and other keyboard
// layouts come out as typed, and each stroke reaches the game once.
#include "platform/sdl/key_map.h"

namespace sdl_keys {

namespace {

// Scan codes of the old keyboard's extended keys.
enum : int {
    scan_home = 71, scan_up = 72, scan_pgup = 73, scan_left = 75, scan_centre = 76,
    scan_right = 77, scan_end = 79, scan_down = 80, scan_pgdn = 81, scan_ins = 82,
    scan_del = 83, scan_f1 = 59
};

mapped_key key(int code) { return {key_action::key, code}; }
mapped_key extended(int scan) { return {key_action::extended, scan}; }

// The keypad without NumLock: its cursor keys. With NumLock on it types
// digits and a point, which come as text.
mapped_key keypad(int scan, Uint16 modifiers) {
    if (modifiers & KMOD_NUM) return {};
    return extended(scan);
}

}  // namespace

mapped_key map_key_down(SDL_Scancode sc, Uint16 mod, bool repeat) {
    const bool alt = (mod & KMOD_ALT) != 0;
    if (sc == SDL_SCANCODE_F11 || (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
        // One toggle per press: a held key's repeats do nothing.
        if (repeat) return {};
        return {key_action::toggle_full_screen, 0};
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) return extended(scan_f1 + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER: return key(13);
        case SDL_SCANCODE_ESCAPE: return key(27);
        case SDL_SCANCODE_TAB: return key(9);
        case SDL_SCANCODE_BACKSPACE: return key(8);
        case SDL_SCANCODE_UP: return extended(scan_up);
        case SDL_SCANCODE_DOWN: return extended(scan_down);
        case SDL_SCANCODE_LEFT: return extended(scan_left);
        case SDL_SCANCODE_RIGHT: return extended(scan_right);
        case SDL_SCANCODE_HOME: return extended(scan_home);
        case SDL_SCANCODE_END: return extended(scan_end);
        case SDL_SCANCODE_PAGEUP: return extended(scan_pgup);
        case SDL_SCANCODE_PAGEDOWN: return extended(scan_pgdn);
        case SDL_SCANCODE_INSERT: return extended(scan_ins);
        case SDL_SCANCODE_DELETE: return extended(scan_del);
        case SDL_SCANCODE_KP_8: return keypad(scan_up, mod);
        case SDL_SCANCODE_KP_2: return keypad(scan_down, mod);
        case SDL_SCANCODE_KP_4: return keypad(scan_left, mod);
        case SDL_SCANCODE_KP_6: return keypad(scan_right, mod);
        case SDL_SCANCODE_KP_7: return keypad(scan_home, mod);
        case SDL_SCANCODE_KP_1: return keypad(scan_end, mod);
        case SDL_SCANCODE_KP_9: return keypad(scan_pgup, mod);
        case SDL_SCANCODE_KP_3: return keypad(scan_pgdn, mod);
        case SDL_SCANCODE_KP_0: return keypad(scan_ins, mod);
        case SDL_SCANCODE_KP_PERIOD: return keypad(scan_del, mod);
        case SDL_SCANCODE_KP_5: return keypad(scan_centre, mod);
        default: return {};
    }
}

int map_text(const char* utf8, int* codes, int max) {
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p && n < max; ++p)
        if (*p >= 32 && *p <= 126) codes[n++] = *p;  // bytes of longer characters are all 128 or more
    return n;
}

}  // namespace sdl_keys

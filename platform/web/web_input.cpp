// SPDX-License-Identifier: GPL-3.0-or-later
// The page's keys, pointer and touches into the emulated PC. The page calls
// these between the game's turns; each wakes the game, so that a key is seen
// at once rather than at the end of the game's sleep.
//
// Keys mean what they mean on the desktop (platform/key_table.h): the page
// passes the key's place (KeyboardEvent.code) and the text it types
// (KeyboardEvent.key when that is one character). The page's pointer is
// seen, so it points where it is: over a line of a menu, an answer or a
// button it takes the hand there, and a left click chooses what it is on
// (pc::point_at, pc::choose_at); a right click leaves. A tap chooses what it
// lands on, a tap of two fingers leaves, and a short swipe is one push of the
// mouse in its direction.
#include <emscripten.h>

#include <cstdlib>

#include "platform/host.h"
#include "platform/key_table.h"
#include "platform/pc.h"
#include "platform/web/page_contract.h"
#include "platform/web/web_parts.h"

namespace {

// A swipe is a push of this many mickeys, well over what the game takes for
// a move (more than 4 within its sampling window) and in one direction only.
constexpr int swipe_mickeys = 16;

constexpr int text_key_buffer = 16;
int text_keys[text_key_buffer];
int text_key_count = 0;

}  // namespace

namespace web_host {

void input_start() {
    pc::clear_pointing();
    pc::set_mouse_installed(true);  // the page always has a pointer or a touch screen
}

void text_key(int code) {
    if (text_key_count < text_key_buffer) text_keys[text_key_count++] = code;
}

bool text_key_waiting() { return text_key_count > 0; }

int take_text_key() {
    if (text_key_count == 0) return 0;
    int c = text_keys[0];
    for (int i = 1; i < text_key_count; ++i) text_keys[i - 1] = text_keys[i];
    --text_key_count;
    return c;
}

}  // namespace web_host

extern "C" {

// A key went down (platform/web/page_contract.h says what each argument is):
// whether the game took it, so that the page can leave the browser's own
// keys alone.
EMSCRIPTEN_KEEPALIVE int web_key_down(const char* code, const char* text, int alt, int num_lock, int repeat) {
    key_table::mapped_key m = key_table::map_key_down(key_table::from_dom_code(code), alt != 0, num_lock != 0, repeat != 0);
    int codes[8];
    int n = alt ? 0 : key_table::map_text(text, codes, 8);  // Alt with a letter was no letter
    bool used = false;
    if (m.action == key_table::key_action::toggle_full_screen) return int(page_key_use::full_screen);
    if (!host::display_open()) {
        // Text mode: any key answers the panel's "press any key".
        if (n > 0)
            web_host::text_key(codes[0]);
        else if (m.action == key_table::key_action::key)
            web_host::text_key(m.code);
        else if (m.action == key_table::key_action::extended)
            web_host::text_key(0);
        else
            return int(page_key_use::unused);
        page_wake_game();
        return int(page_key_use::taken);
    }
    if (m.action == key_table::key_action::key) pc::push_key(m.code), used = true;
    if (m.action == key_table::key_action::extended) pc::push_extended_key(m.code), used = true;
    for (int i = 0; i < n; ++i) pc::push_key(codes[i]), used = true;
    if (used) page_wake_game();
    return int(used ? page_key_use::taken : page_key_use::unused);
}

// The pointer over the canvas, in screen pixels: moved, entered or left, or
// a button pressed.
EMSCRIPTEN_KEEPALIVE void web_pointer(int kind, int x, int y, int button) {
    switch (page_pointer(kind)) {
        case page_pointer::moved:
        case page_pointer::entered: pc::point_at(x, y); break;
        case page_pointer::pressed:
            if (page_button(button) == page_button::left)
                pc::choose_at(x, y);
            else
                pc::mouse_press(1);
            break;
        case page_pointer::left: break;
    }
    page_wake_game();
}

// A touch gesture: a tap at (dx, dy) in screen pixels, a tap of two
// fingers, or a swipe with its direction (dx, dy, in any unit: only the
// larger one counts).
EMSCRIPTEN_KEEPALIVE void web_touch(int kind, int dx, int dy) {
    const page_touch gesture = page_touch(kind);
    if (gesture == page_touch::tap) pc::choose_at(dx, dy);
    if (gesture == page_touch::two_finger_tap) pc::mouse_press(1);
    if (gesture == page_touch::swipe && (dx != 0 || dy != 0)) {
        if (std::abs(dx) > std::abs(dy))
            pc::mouse_motion(dx > 0 ? swipe_mickeys : -swipe_mickeys, 0);
        else
            pc::mouse_motion(0, dy > 0 ? swipe_mickeys : -swipe_mickeys);
    }
    page_wake_game();
}

}  // extern "C"

// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and the mouse into the emulated PC. The mouse counts only while the
// pointer is over the window. Its motion is measured in the window's pixels
// and turned into the screen's own (the window may be scaled), then into
// mickeys at the ratios all hosts share (platform/mickeys.h).
//
// Only the player's own motion counts. When the window moves or changes
// size under a resting pointer, the pointer's place in the window changes,
// and some desktops move the pointer along to keep that place; either way
// one of its two places, on the whole display and in the window, stays as it
// was. On X both are asked of the server once the motion events at hand are
// done, and each step counts only as far as both places moved together.
// Elsewhere the place in the window is measured afresh after the window
// changed. Coming in and going out of the window count for nothing, and
// neither does the host putting the pointer back: a pointer that rests away
// from the middle of the window while the window has the keyboard is put
// back in the middle (unseen: it is hidden there), so that the next push has
// room whatever the pushes before did; a pointer on its way out leaves as
// before.
#include "platform/mickeys.h"
#include "platform/pc.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/sdl_parts.h"

namespace sdl_host {

namespace {

constexpr int screen_w = 640, screen_h = 480;

// A rest this long, in microseconds, and the pointer may be put back.
constexpr int64_t rest_us = 250000;

bool pointer_inside = false;

// The pointer's last places, in the window and (on X) on the display, and
// the parts of a screen pixel its motion has carried over, so that slow
// motion in a large window still counts.
struct pointer_place {
    bool known = false;
    int window_x = 0, window_y = 0, root_x = 0, root_y = 0;
    int64_t part_x = 0, part_y = 0;
} pointer;

// On X: motion events have come since the pointer's place was last asked.
bool moved = false;

int64_t last_motion_us = 0;
bool rest_looked_at = true;  // the rest since the last motion: looked at already

void forget_place() {
    pointer = pointer_place();
    moved = false;
}

int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int to_screen(int64_t& part, int d, int screen_size, int shown_size) {
    const int64_t total = part + int64_t(d) * screen_size;
    const int64_t whole = floor_div(total, shown_size);
    part = total - whole * shown_size;
    return int(whole);
}

// How far two measures of one step agree: the shorter, when both go the
// same way.
int together(int a, int b) {
    if (a > 0 && b > 0) return a < b ? a : b;
    if (a < 0 && b < 0) return a > b ? a : b;
    return 0;
}

// The pointer moved (dx, dy) window pixels.
void count(int dx, int dy) {
    int shown_w, shown_h;
    video_screen_place(&shown_w, &shown_h);
    const int sx = to_screen(pointer.part_x, dx, screen_w, shown_w);
    const int sy = to_screen(pointer.part_y, dy, screen_h, shown_h);
    if (sx != 0 || sy != 0) pc::mouse_motion(sx * mickeys::per_pixel_across, sy * mickeys::per_pixel_down);
}

void place_is(int wx, int wy, int rx, int ry, int64_t now_us) {
    last_motion_us = now_us;
    rest_looked_at = false;
    if (pointer.known)
        count(together(wx - pointer.window_x, rx - pointer.root_x), together(wy - pointer.window_y, ry - pointer.root_y));
    pointer.known = true;
    pointer.window_x = wx;
    pointer.window_y = wy;
    pointer.root_x = rx;
    pointer.root_y = ry;
}

// Without X: SDL's place in the window, which stands for both.
void motion_event(int wx, int wy, int64_t now_us) { place_is(wx, wy, wx, wy, now_us); }

// On X: the motion up to where the pointer is now.
void x_moved(int64_t now_us) {
    if (!moved) return;
    moved = false;
    int wx, wy, rx, ry;
    if (pointer_inside && x11_pointer(&wx, &wy, &rx, &ry)) place_is(wx, wy, rx, ry, now_us);
}

void key_down(const SDL_KeyboardEvent& k) {
    sdl_keys::mapped_key m = sdl_keys::map_key_down(k.keysym.scancode, k.keysym.mod, k.repeat != 0);
    switch (m.action) {
        case sdl_keys::key_action::key: pc::push_key(m.code); break;
        case sdl_keys::key_action::extended: pc::push_extended_key(m.code); break;
        case sdl_keys::key_action::toggle_full_screen: video_toggle_full_screen(); break;
        case sdl_keys::key_action::none: break;
    }
}

void text(const SDL_TextInputEvent& t) {
    // Alt with a letter was an extended key on the old keyboard, not a
    // letter; the game has no use for it, so it is dropped. (The right Alt
    // is AltGr on many layouts, which types characters of its own.)
    if (SDL_GetModState() & KMOD_LALT) return;
    int codes[SDL_TEXTINPUTEVENT_TEXT_SIZE];
    int n = sdl_keys::map_text(t.text, codes, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    for (int i = 0; i < n; ++i) pc::push_key(codes[i]);
}

void window_event(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_ENTER: pointer_inside = true; forget_place(); break;
        case SDL_WINDOWEVENT_LEAVE: pointer_inside = false; forget_place(); break;
        case SDL_WINDOWEVENT_MOVED:
            if (!x11_running()) forget_place();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!x11_running()) forget_place();
            video_mark_dirty();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: video_mark_dirty(); break;
        default: break;
    }
}

}  // namespace

void input_start() {
    pointer_inside = SDL_GetMouseFocus() == video_window();
    forget_place();
    rest_looked_at = true;
    SDL_StartTextInput();
    pc::set_mouse_installed(true);  // a desktop always has a pointer
    gamepad_start();
}

void input_event(const SDL_Event& e, int64_t now_us) {
    switch (e.type) {
        case SDL_KEYDOWN: key_down(e.key); break;
        case SDL_TEXTINPUT: text(e.text); break;
        case SDL_MOUSEMOTION:
            if (!pointer_inside) break;
            if (x11_running())
                moved = true;  // measured once the events at hand are done
            else
                motion_event(e.motion.x, e.motion.y, now_us);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (!pointer_inside) break;
            if (e.button.button == SDL_BUTTON_LEFT) pc::mouse_press(0);
            if (e.button.button == SDL_BUTTON_RIGHT) pc::mouse_press(1);
            // The old driver had two buttons; the middle one is F2, the
            // front menu's key for the settings, for a player of the mouse.
            if (e.button.button == SDL_BUTTON_MIDDLE) pc::push_extended_key(60);
            break;
        case SDL_WINDOWEVENT:
            x_moved(now_us);  // the motion before the pointer went in or out
            window_event(e.window);
            break;
        default: gamepad_event(e); break;
    }
}

void input_events_done(int64_t now_us) { x_moved(now_us); }

void input_rest(int64_t now_us) {
    if (rest_looked_at || now_us - last_motion_us < rest_us) return;
    rest_looked_at = true;
    if (!pointer_inside || !x11_running()) return;
    SDL_Window* window = video_window();
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS)) return;
    int w, h, wx, wy, rx, ry;
    SDL_GetWindowSize(window, &w, &h);
    if (!x11_pointer(&wx, &wy, &rx, &ry)) return;
    // Within the middle half of the window there is room enough.
    const int dx = w / 2 - wx, dy = h / 2 - wy;
    if ((dx < 0 ? -dx : dx) <= w / 4 && (dy < 0 ? -dy : dy) <= h / 4) return;
    if (wx < 0 || wy < 0 || wx >= w || wy >= h) return;  // on its way out
    // The motion from now on is measured from where the warp put it.
    int ax, ay;
    if (x11_warp(rx + dx, ry + dy, &ax, &ay)) {
        pointer.known = true;
        pointer.window_x = wx + (ax - rx);
        pointer.window_y = wy + (ay - ry);
        pointer.root_x = ax;
        pointer.root_y = ay;
    }
}

}  // namespace sdl_host

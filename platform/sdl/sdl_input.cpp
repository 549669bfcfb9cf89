// Keys and the mouse into the emulated PC. The mouse counts only while the
// pointer is over the window; its motion is measured in the screen's own
// pixels (the window may be scaled) and turned into mickeys by the rules all
// hosts share (platform/mickeys.h).
#include "platform/mickeys.h"
#include "platform/pc.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/sdl_parts.h"

namespace sdl_host {

namespace {

bool pointer_inside = false;
mickeys::tracker pointer;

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

void motion(const SDL_MouseMotionEvent& m) {
    if (!pointer_inside) return;
    // The window's pixels as the screen's (the window may be scaled); the
    // black borders count as the screen's edge.
    int sx, sy;
    video_window_to_screen(m.x, m.y, &sx, &sy);
    mickeys::pointer_at(pointer, sx, sy);
}

void window_event(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_ENTER: pointer_inside = true; mickeys::forget(pointer); break;
        case SDL_WINDOWEVENT_LEAVE: pointer_inside = false; mickeys::forget(pointer); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: video_mark_dirty(); break;
        default: break;
    }
}

}  // namespace

void input_start() {
    pointer_inside = SDL_GetMouseFocus() == video_window();
    mickeys::forget(pointer);
    SDL_StartTextInput();
    pc::set_mouse_installed(true);  // a desktop always has a pointer
    gamepad_start();
}

void input_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: key_down(e.key); break;
        case SDL_TEXTINPUT: text(e.text); break;
        case SDL_MOUSEMOTION: motion(e.motion); break;
        case SDL_MOUSEBUTTONDOWN:
            if (!pointer_inside) break;
            if (e.button.button == SDL_BUTTON_LEFT) pc::mouse_press(0);
            if (e.button.button == SDL_BUTTON_RIGHT) pc::mouse_press(1);
            break;
        case SDL_WINDOWEVENT: window_event(e.window); break;
        default: gamepad_event(e); break;
    }
}

}  // namespace sdl_host

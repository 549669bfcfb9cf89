// SPDX-License-Identifier: GPL-3.0-or-later
// The contract between the program and the page around it, whole: what the
// program asks of the page (each given in the page's JavaScript by
// platform/web/page_contract.js), what the page calls in the program (each
// kept for it with EMSCRIPTEN_KEEPALIVE, and reached from the page's
// scripts as Module._NAME), and the kinds the two pass, by name. The same
// names with the same numbers are page_contract.js's pageKinds, which the
// page's scripts use; a test holds the three files to each other.
#pragma once

#include <cstdint>

// ---- The kinds the two pass ----

// What web_key_down made of a key: the page leaves the browser its own use
// of a key the game did not take.
enum class page_key_use : int {
    unused = 0,       // nothing here: the browser's own
    taken = 1,        // the game (or the text panel) took it
    full_screen = 2,  // the full-screen key (F11, Alt+Enter): the page switches
};

// The pointer over the canvas (web_pointer).
enum class page_pointer : int {
    moved = 0,
    entered = 1,
    left = 2,
    pressed = 3,  // a button went down, page_button says which
};

enum class page_button : int {
    left = 0,
    right = 1,
};

// A touch gesture on the canvas (web_touch).
enum class page_touch : int {
    tap = 1,             // at its place, in screen pixels
    two_finger_tap = 2,  // leaves, as the right button
    swipe = 3,           // its direction: only the larger of dx and dy counts
};

extern "C" {

// ---- What the program asks of the page (platform/web/page_contract.js) ----

// The page's clock, performance.now(), in milliseconds.
double page_now_ms();

// The browser's turn: the game sleeps up to ms milliseconds, or until the
// page wakes it (page_wake_game, or an event's handler); 0 lets the page
// handle only what is already waiting. An asyncify import.
void page_sleep(int ms);
void page_wake_game();

// The rectangle (x, y, w, h) of the 640 x 480 RGBA screen at pixels put on
// the canvas; the canvas shown (graphics mode) or left (text mode); how long
// the last change waited for the canvas (the benchmark reads it).
void page_put_canvas(const uint32_t* pixels, int x, int y, int w, int h);
void page_display_shown(int open);
void page_note_picture_delay(double ms);

// A change of the speaker's tone at a moment of the game's clock, noted for
// whoever looks (the tests do), and the sound woken for a tone.
void page_note_tone(double moment_ms, int frequency);

// The page looks at the gamepads and hands each to web_pad.
void page_look_at_pads();

// Words for the screen reader's live region (UTF-8).
void page_say(const char* words);

// Reading aloud (the browser's speech synthesis): words spoken in the voice
// of a language tag ("en", "pt-BR") after what is being spoken already;
// whether any are still waiting or sounding; all of them stopped.
void page_speak(const char* words, const char* language);
int page_speaking();
void page_stop_speaking();

// A game or its entry is under way (leaving asks first), or no longer.
void page_game_under_way(int running);

// The initials editor reads typed letters (the page's field is wanted), or
// no longer.
void page_letters_wanted(int wanted);

// Text mode waits for a key in the panel below the canvas, or no longer.
void page_text_mode_waiting(int waiting);

// ---- What the page calls in the program ----

// A key went down (platform/web/web_input.cpp). code: KeyboardEvent.code;
// text: the one character it types, or empty; the modifiers as the page saw
// them. Gives a page_key_use.
int web_key_down(const char* code, const char* text, int alt, int num_lock, int repeat);

// The pointer (a page_pointer, a page_button) and touches (a page_touch),
// in screen pixels (platform/web/web_input.cpp).
void web_pointer(int kind, int x, int y, int button);
void web_touch(int kind, int dx, int dy);

// One gamepad as the page saw it (platform/web/web_gamepad.cpp).
void web_pad(int index, int present, int buttons, double x, double y);

// Samples for Web Audio (platform/web/web_audio.cpp).
void web_audio_render(float* out, int frames, int rate, double lag_ms);

// A quiz file opened or dropped on the page (app/web/quiz_open.cpp).
const char* web_open_quiz(const char* file_name, const char* data, int size, double file_size);

}  // extern "C"

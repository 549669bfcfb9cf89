// SPDX-License-Identifier: GPL-3.0-or-later
// What the files of the SDL host share among themselves.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl_host {

// The window the screen is shown in.
bool video_open();
void video_close();
// Out of memory: the window left to the X server to take away, where SDL
// draws through X; closed as video_close does elsewhere.
void video_abandon();
bool video_is_open();
SDL_Window* video_window();
// Something outside VGA memory needs the picture shown again (the window was
// uncovered or resized).
void video_mark_dirty();
// Shows the screen when it changed, at most about 60 times a second.
void video_present_if_due(int64_t now_us);
void video_toggle_full_screen();
// The size the screen is shown at in the window now, in window pixels.
void video_screen_place(int* w, int* h);
// When the next picture is due: far ahead when the screen has not changed.
int64_t video_next_present_us();
// How many pictures the window has shown since it opened.
int video_presents();

// Keyboard and mouse events into the emulated PC: input_event for each,
// input_events_done after the events at hand; input_rest, from every poll,
// puts a resting pointer back in the middle of the window when due.
void input_start();
void input_event(const SDL_Event& e, int64_t now_us);
void input_events_done(int64_t now_us);
void input_rest(int64_t now_us);

// Gamepads as keys (sdl_gamepad.cpp): started with the input and stopped
// with the display; gamepad_repeat pushes a held direction's repeat when it
// is due, gamepad_next_repeat_us says when that is (far ahead when none).
void gamepad_start();
void gamepad_stop();
void gamepad_event(const SDL_Event& e);
void gamepad_repeat(int64_t now_us);
int64_t gamepad_next_repeat_us();
// Whether any joystick is plugged in; the host then looks at it at least
// every gamepad_idle_ms while it idles, as the web host looks at its pads.
bool gamepad_plugged_in();
constexpr int gamepad_idle_ms = 16;

// The X server asked directly (sdl_x11.cpp); where SDL draws through
// anything else, none of it is there. x11_video_started sets the host's X
// error handler as soon as SDL's video has started; x11_start takes the
// window's connection, x11_stop lets it go.
void x11_video_started();
void x11_start(SDL_Window* window);
void x11_stop();
bool x11_running();
// Cuts the connection to the X server, which then takes the window away by
// itself; asks for no memory. False where SDL does not draw through X.
bool x11_cut_connection();
// Whether a window manager runs that makes windows full screen when asked
// (true where SDL does not draw through X: full screen is then SDL's).
bool x11_manager_makes_full_screen();
// Waits up to ms milliseconds for the X server to send something, and says
// whether it may have (where SDL does not draw through X, simply sleeps).
bool x11_wait(int ms);
// Where the pointer is now, in the window and on the whole display.
bool x11_pointer(int* window_x, int* window_y, int* root_x, int* root_y);
// Puts the pointer at a place of the display; *after_x, *after_y is where it
// is then.
bool x11_warp(int root_x, int root_y, int* after_x, int* after_y);

// The speaker. audio_set_tone may be called whether or not a device is open.
void audio_open();
void audio_close();
void audio_set_tone(unsigned frequency);
// Frames the device has been given since it opened (for tests).
uint64_t audio_frames();
bool audio_is_open();

// Reading aloud (sdl_speech.cpp; host::speak and the others are there too):
// the sound callback mixes the speech waiting into its stream of frames at
// stream_rate; closing the device drops what was waiting. The wait from
// words asked for while none sounded to their first sample in the stream,
// the last time (-1 until those words are heard), for the benchmark.
void speech_mix(float* stream, int frames, int stream_rate);
void speech_stop();
int64_t speech_latency_us();

// Ends the program at once, with exit code 0 or the code of the fatal path
// that has begun, giving the terminal back first.
[[noreturn]] void quit_now();

}  // namespace sdl_host

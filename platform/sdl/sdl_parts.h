// What the files of the SDL host share among themselves.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace sdl_host {

// The window the screen is shown in.
bool video_open();
void video_close();
bool video_is_open();
SDL_Window* video_window();
// Something outside VGA memory needs the picture shown again (the window was
// uncovered or resized).
void video_mark_dirty();
// Shows the screen when it changed, at most about 60 times a second.
void video_present_if_due(int64_t now_us);
void video_toggle_full_screen();
// A place in the window, in the screen's own pixels (outside the screen over
// the black borders).
void video_window_to_screen(int wx, int wy, int* sx, int* sy);
// When the next picture is due: far ahead when the screen has not changed.
int64_t video_next_present_us();

// Keyboard and mouse events into the emulated PC.
void input_start();
void input_event(const SDL_Event& e);

// Gamepads as keys (sdl_gamepad.cpp): started with the input and stopped
// with the display; gamepad_repeat pushes a held direction's repeat when it
// is due, gamepad_next_repeat_us says when that is (far ahead when none).
void gamepad_start();
void gamepad_stop();
void gamepad_event(const SDL_Event& e);
void gamepad_repeat(int64_t now_us);
int64_t gamepad_next_repeat_us();
// Whether any joystick is plugged in; the host then idles in sleeps of at
// most gamepad_idle_ms between looks at the events.
bool gamepad_plugged_in();
constexpr int gamepad_idle_ms = 4;

// The speaker. audio_set_tone may be called whether or not a device is open.
void audio_open();
void audio_close();
void audio_set_tone(unsigned frequency);
// Frames the device has been given since it opened (for tests).
uint64_t audio_frames();

// Ends the program at once, with exit code 0 or the code of the fatal path
// that has begun, giving the terminal back first.
[[noreturn]] void quit_now();

}  // namespace sdl_host

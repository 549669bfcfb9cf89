// SPDX-License-Identifier: GPL-3.0-or-later
// What the files of the web host share among themselves.
#pragma once

#include <cstdint>

namespace web_host {

// The browser's turn: the game sleeps for up to ms milliseconds (0: only
// long enough for the page to handle what is waiting), and wakes early when
// the page has an event for it.
void sleep_ms(int ms);

// The canvas: shows the screen when it changed, at most about 60 times a
// second; when the next picture is due (far ahead when nothing changed).
void video_open();
void video_close();
void video_present_if_due(int64_t now_us);
int64_t video_next_present_us();

// The pointer, the keys and touch gestures into the emulated PC (called by
// the page between the game's turns).
void input_start();

// Gamepads, looked at from the poll and the waits (at most every few
// milliseconds), their held directions repeated; when the next look or
// repeat is due (far ahead while no pad is there).
void gamepad_poll(int64_t now_us);
int64_t gamepad_next_us();

// The speaker: a tone change at a moment of the game's clock.
void audio_tone(int64_t moment_us, unsigned frequency);

// Keys for the "press any key" waits in text mode.
void text_key(int code);
bool text_key_waiting();
int take_text_key();

}  // namespace web_host

// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host: a PC without a screen for tools and tests.
//
// Its clock is virtual. Every poll (a read of the clock, the keys or the
// mouse) moves it on by poll_step_us, so every wait of the game finishes and a
// game of many minutes runs in a fraction of a second, the same way every run.
// Output is read from VGA memory, the palette and the speaker log. The tools
// run on the plain host; tests and scripted runs link its test flavour
// (tests/support/scripted_host.h), which scripts the input as well.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// ---- Time -------------------------------------------------------------------
int64_t now_us();
void set_now_us(int64_t t);
// Virtual time that one poll takes (default 1000 us).
extern int64_t poll_step_us;
// The epoch the calendar time starts from (seconds); default 1000000000.
extern uint32_t calendar_epoch;

// Microseconds at which tick n begins.
int64_t tick_start_us(uint32_t n);

// ---- Output -------------------------------------------------------------------
uint8_t pixel(int x, int y);  // colour number from VGA memory
// Writes the shown 640 x 480 screen through the palette as an RGB PNG.
bool write_png(const std::string& path);
// Counts the pixels of colour c in the rectangle (inclusive corners).
int count_colour(int left, int top, int right, int bottom, int c);

struct tone_change {
    int64_t t_us;
    unsigned frequency;  // 0 = silent
};
extern std::vector<tone_change> speaker_log;

// Everything the game said for a screen reader (host::say), in order.
extern std::vector<std::string> said;
// Everything given to host::speak, and each host::stop_speaking (words
// empty, stop true), in order, with the virtual time of the call. Speech
// takes speech_us_per_byte of virtual time for each byte of its words, one
// after the other; host::speaking() is true until the last has been spoken
// or speech was stopped.
struct speech_call {
    int64_t t_us;
    std::string words;
    std::string language;
    bool stop;
};
extern std::vector<speech_call> speech_log;
extern int64_t speech_us_per_byte;  // default 60000: about 12 letters a second
// Virtual time at which everything given so far will have been spoken.
extern int64_t speech_ends_us;
// Whether a game or its high-score entry is under way (host::game_under_way).
extern bool game_running;
// Whether the game reads typed letters (host::letters_wanted).
extern bool letters_wanted;

bool display_is_open();
// How many times graphics mode was entered and left.
extern int display_opens, display_closes;

// No display to be had: starting graphics fails.
extern bool display_available;

}  // namespace headless

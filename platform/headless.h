// The headless host: a PC without a screen for tests and tools.
//
// Its clock is virtual. Every poll (a read of the clock, the keys or the
// mouse) moves it on by poll_step_us, so every wait of the game finishes and a
// game of many minutes runs in a fraction of a second, the same way every run.
// Input is scripted at virtual times; output is read from VGA memory, the
// palette and the speaker log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// Back to the state at program start: time 0, nothing scripted, no mouse,
// display available, empty speaker log. Keeps VGA memory. (The test flavour,
// tests/support/faults.h, clears its faults here too.)
void reset();

// ---- Time -------------------------------------------------------------------
int64_t now_us();
void set_now_us(int64_t t);
// Virtual time that one poll takes (default 1000 us).
extern int64_t poll_step_us;
// The epoch the calendar time starts from (seconds); default 1000000000.
extern uint32_t calendar_epoch;

// Microseconds at which tick n begins.
int64_t tick_start_us(uint32_t n);

// ---- Scripted input ----------------------------------------------------------
// Key codes: 1 to 255 ordinary; extended keys as extended(scan).
constexpr int extended(int scan) { return 0x100 | scan; }
constexpr int key_up = extended(72), key_down = extended(80), key_left = extended(75),
              key_right = extended(77), key_f1 = extended(59);
constexpr int key_return = 13, key_escape = 27;

void key_at(int64_t t_us, int code);
// The key a script names: up, down, left, right, return, escape, or a single
// character; -1 for any other name.
int key_named(const std::string& name);
void text_at(int64_t t_us, const std::string& text);  // one stroke a character
void mouse_press_at(int64_t t_us, int button);        // 0 left, 1 right
void mouse_move_at(int64_t t_us, int dx, int dy);     // in mickeys
// The page's pointing: the pointer coming to (x, y) on the screen, and a tap
// or a left click there.
void point_at(int64_t t_us, int x, int y);
void choose_at(int64_t t_us, int x, int y);
bool script_empty();

// Whether a mouse driver is installed (default false).
void set_mouse(bool installed);

// Called at every poll, after the due input was delivered. Tests use it to
// react to what the game shows.
extern std::function<void()> on_poll;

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
// Whether a game or its high-score entry is under way (host::game_under_way).
extern bool game_running;

bool display_is_open();
// How many times graphics mode was entered and left.
extern int display_opens, display_closes;

// No display to be had: starting graphics fails.
extern bool display_available;

// What host::program_path() answers: by default this test binary's own path.
// A scenario test points it into a game directory of its own, or refuses it
// (an empty answer, as where the system cannot tell the program's path).
void set_program_path(const std::string& path);
void refuse_program_path();

// The environment host::environment() answers from: empty after reset(), so
// that no test sees, or writes into, the home of whoever runs it.
void set_environment(const std::string& name, const std::string& value);

// Keys for the "press any key" waits in text mode; without one they return
// at once.
void text_mode_key(int code);
// In the place of the next key: a signal, which ends the program at that
// wait as it ends the real one (exit code 0, or that of the fatal path).
void text_mode_signal();

}  // namespace headless

// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host's test flavour, which only tests, benchmarks, fuzz
// targets and the README's pictures link: input scripted at virtual times, a
// hook at every poll, and what the program is told of its path, its
// environment and the keys of its text-mode waits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/headless.h"

namespace headless {

// Back to the state at program start: time 0, nothing scripted, no mouse,
// display available, empty speaker log. Keeps VGA memory. (The faults of
// tests/support/faults.h are cleared here too.)
void reset();

// Hooks of the test flavour (tests/support/faults.h): called at the end of
// reset() and first thing in every poll; null where nothing is hooked.
extern void (*after_reset)();
extern void (*before_poll)();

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

// What host::program_path() answers: by default this test binary's own path.
// A scenario test points it into a game directory of its own, or refuses it
// (an empty answer, as where the system cannot tell the program's path).
void set_program_path(const std::string& path);
void refuse_program_path();

// What host::executed_file() answers: null (the system cannot tell) until a
// test names the file it has the system execute.
void set_executed_file(const std::string& path);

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

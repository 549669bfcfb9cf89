// SPDX-License-Identifier: GPL-3.0-or-later
// What a host provides to the emulated PC. Exactly one host is linked into a
// program: platform/sdl for the game's window, platform/web for its web page,
// platform/headless for the tools (plain) and the tests (its test flavour,
// tests/support/scripted_host.h).
#pragma once

#include <cstdint>

namespace host {

// Called from every read of the clock, the keys or the mouse. The SDL host
// pumps its events here, shows the screen when it changed and sleeps about a
// millisecond; the headless host moves its virtual clock on and delivers the
// scripted input that has fallen due.
void poll();

// The game is spinning on the clock, which cannot change before t_us (the
// next tick): the host may sleep until then, waking early for its own events.
// The SDL host does, so that waits cost almost no CPU; the headless host's
// virtual clock only moves by polls, so there it does nothing.
void idle_until(int64_t t_us);

// Microseconds since the program started, never going back.
int64_t now_us();

// Calendar time in whole seconds.
uint32_t calendar_seconds();

// Graphics mode: open the display (false when none can be had) and close it.
bool open_display();
void close_display();
bool display_open();

// The speaker's tone changed: frequency in hertz, 0 for silence.
void speaker(unsigned frequency);

// Words for a screen reader: what the screen has just come to say, from the
// texts the game draws (the menu line the hand is on, a question and its
// answers, a result, the table). The web page puts them in its live region;
// the headless host keeps them for tests; the window says nothing.
void say(const char* words);

// Reading aloud, for a player who reads slowly or not at all: words spoken
// in the voice of a language (a tag such as "en", "fr" or "pt-BR"; "en" when
// the quiz names none), after what is being spoken already. The words are the
// UTF-8 texts as the screen draws them. The game asks only while the player
// has reading aloud on. A host without speech (no library, no voice, no
// sound) says nothing and answers that nothing is being spoken, and the game
// plays on. The SDL host speaks with libespeak-ng into its sound stream; the
// web page with the browser's speech synthesis; the headless host records
// the calls for tests and takes a set time to speak each.
void speak(const char* words, const char* language);
// Whether words given to speak are still waiting or sounding.
bool speaking();
// Everything waiting or sounding stops at once (the player chose, left, or
// the screen moved on).
void stop_speaking();

// A game, or the high-score entry after it, begins (true) or is over
// (false). The web page asks before it is left in the middle of one.
void game_under_way(bool running);

// The game reads typed letters (the initials editor) from now on (true), or
// no longer (false). The web page offers a text field meanwhile, so that a
// phone shows its keyboard.
void letters_wanted(bool wanted);

// The full path of the program's own executable (symbolic links resolved), from
// which start-up finds the game's directory; empty when the system cannot
// tell it. The headless host lets a test set it or refuse it.
const char* program_path();

// The file the system executed to start the program, by the name it was
// given (relative to the directory the program was started in): on Linux
// the auxiliary vector's AT_EXECFN, which is there even without /proc. Null
// when the system cannot tell. Where program_path() is empty, start-up
// trusts the name the program was started by only when it leads to this
// very file. The headless host lets a test set it.
const char* executed_file();

// The value of one variable of the program's environment, or null when it is
// not set. Only start-up (PATH), the place of the high-score table (HOME,
// XDG_DATA_HOME) and the player's settings (XDG_CONFIG_HOME) ask. The
// headless host answers only what a test has set.
const char* environment(const char* name);

// One key read in text mode (after graphics mode was left), for the
// "press any key" waits of the fatal paths. Does not wait when there is no
// terminal to read from.
int text_mode_getch();

// Memory has run out and the program is on its way to the memory report:
// the closing of the display that follows must ask for no memory of its
// own, since there may be none however long the program waits. The SDL host
// then cuts its connection to the X server, which takes the window away by
// itself, rather than closing it through SDL and the X library, which ask
// for memory on the way.
void memory_ran_out();

// A fatal path has begun that ends the program with exit_code: from now on
// an ending by a signal (or by the loss of the terminal) ends it with that
// code too, where in ordinary play it ends it with 0.
void fatal_path_begun(int exit_code);

}  // namespace host

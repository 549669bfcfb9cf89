// SPDX-License-Identifier: GPL-3.0-or-later
// Every key and mouse gesture of the player becomes one of these commands.
#pragma once

#include <cstdint>

// Up and Down keep the names the game always gave them, which are the other
// way round from the keys: Up is what the down arrow (and a push of the mouse
// or the stick downwards) gives, and moves a menu's hand one line down, to
// the next line; Down is the up arrow's, and moves it one line up.
enum command { None = 0, Enter = 1, Exit = 2, Up = 3, Down = 4, Left = 5, Right = 6 };

extern int16_t mouse_present;
// 1 after a poll whose command came from mouse motion: the next poll that
// reaches the mouse first pauses, so that one gesture gives one command.
extern int16_t was_moving;

// The key of the last poll when it gave no command and was no printable key:
// a control key by its code (Backspace 8, Tab 9), an extended key other than
// the arrows as 0x100 plus its scan code (F2 0x13C); 0 for none. The
// initials' Backspace and the front menu's settings key read it; to every
// other screen such keys are nothing, as they always were.
extern int16_t last_other_key;
constexpr int16_t extended_key(int scan) { return int16_t(0x100 + scan); }
constexpr int16_t settings_key = extended_key(60);  // F2
constexpr int16_t backspace_key = 8;

// One poll of the keyboard and, when there is one, the mouse. When character
// is not null it receives 0, or the printable key that was typed.
command get_command(char* character);

// Throws away waiting keys and detects the mouse.
void flush_commands();

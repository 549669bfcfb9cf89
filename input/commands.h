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

// One poll of the keyboard and, when there is one, the mouse. When character
// is not null it receives 0, or the printable key that was typed.
command get_command(char* character);

// Throws away waiting keys and detects the mouse.
void flush_commands();

// SPDX-License-Identifier: GPL-3.0-or-later
// The program's frame: start-up, opening sequence, front menu, shutdown.
#pragma once

class selector;

// The whole program; main() is a thin wrapper around it.
int tarnwick_main(int argc, char** argv);

// The maker's logo over the whole screen.
void logo();
// The row of faces below the logo turning into the four fruits; any command
// skips what is left of it.
void opening_sequence();
// The front menu until the player leaves it. The menu's selector is created
// into front and left for shutdown to destroy.
void run_front_menu(selector*& front);
// The menu entry "Sound": the levels go round 1, 2, 0.
void switch_sound();
// The player's settings (reading aloud, the time a question gives), from the
// front menu's key S or F2; each change is kept for the player.
void settings_screen();

// The entries of the front menu, top to bottom.
struct menu_entry {
    const char* name;
    void (*f)();
};
extern const menu_entry front_menu[4];

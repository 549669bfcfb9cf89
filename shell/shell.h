// The program's frame: start-up, opening sequence, front menu, shutdown.
#pragma once

#include <cstdint>

extern int16_t sound_level;           // 0, 1 or 2
extern int16_t rewrite_front_screen;  // 1: the menu draws its whole screen again

// The whole program; main() is a thin wrapper around it.
int tarnwick_main(int argc, char** argv);

void logo();
void opening_sequence();
void run_front_menu();
void switch_sound();

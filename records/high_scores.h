// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the ten best results, its file "scores" and its screen.
#pragma once

#include "graphics/colours.h"

void high_scores();

// The characters the initials editor offers, in the order its arrows go.
extern const char* const valid_characters;
void display_initials(const char* buff, int x, int y, int width, int height, w_colours back_colour,
                      w_colours text_colour);

// The high-score entry at the end of a game.
void high_score_entry(int score);

// SPDX-License-Identifier: GPL-3.0-or-later
// The game's name at the top left, as every full screen shows it.
#pragma once

// Selects the small stroked font with user scaling and writes `title` at
// (0, 0), three times the font's size, white, justified left and top.
void draw_title();

// The title and a heading centred at 45% of the width, 2.5 times, light
// grey, as the high-score and help screens show them; justification is left
// and top afterwards.
void draw_title_and_heading(const char* heading);

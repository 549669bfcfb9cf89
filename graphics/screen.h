// SPDX-License-Identifier: GPL-3.0-or-later
// Graphics mode for the whole run, the game's palette and single pixels.
#pragma once

class screen {
public:
    screen();   // enters 640 x 480 x 16 and loads the palette, or ends the program
    ~screen();  // leaves graphics mode
    void set_palette();
};

// Leaves graphics mode; does nothing when it is not active.
void close_screen();

// Sets pixel (x, y) of the whole screen to colour n, straight into VGA memory:
// no viewport, no clipping. Rows 480 and below exist and are never shown.
void plot_pixel(int x, int y, int n);

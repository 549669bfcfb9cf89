// SPDX-License-Identifier: GPL-3.0-or-later
// A bitmap shown on the screen. Every shown picture is on one stack in the
// order of display; removing one repaints exactly what it covered from the
// pictures still shown.
#pragma once

#include <cstdint>

#include "graphics/bitmap.h"

class picture {
public:
    enum relation { in_front = 0, behind = 1 };

    struct pict_stack_element {
        picture* pict_ptr;
        int16_t left;
        int16_t right;   // left + sprite_size
        int16_t top;
        int16_t bottom;  // top + sprite_size
    };

    bitmap* bitmap_ptr;

    // Room for stack_size entries: showing a picture while max_shown are on
    // the screen ends the program, so at most max_shown are ever shown.
    static constexpr int stack_size = 200;
    static constexpr int max_shown = stack_size - 1;  // 199

    static pict_stack_element pict_stack[stack_size];
    static int16_t num_pict;

    // Shows b_ptr with its top left corner at screen pixel (x, y), on top of
    // every other picture, and plays its tune at the current sound level. The
    // last two arguments are accepted and ignored.
    picture(bitmap* b_ptr, int x, int y, relation r = in_front, picture* other = nullptr);
    ~picture();  // takes it off the screen and off the stack
};

// During a removal: 1 for the pixels of the removed frame still to repaint.
extern int8_t to_plot[sprite_size][sprite_size];

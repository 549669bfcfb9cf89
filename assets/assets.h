// SPDX-License-Identifier: GPL-3.0-or-later
// The 23 sprites and 2 tunes that the whole game shares, loaded at start-up
// and freed at shutdown in the same order.
#pragma once

class bitmap;
class noise;

extern bitmap *strawberry, *pineapple, *plum, *banana, *go, *button1, *button2, *button3, *button4,
    *pass, *life, *face0, *face1, *face2, *face3, *face4, *facesad, *hand, *tick, *cross, *sound0,
    *sound1, *sound2;
extern noise *loose_life1, *loose_life2;

void load_assets();
void free_assets();

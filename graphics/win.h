// SPDX-License-Identifier: GPL-3.0-or-later
// A rectangle of the screen with its own background and text colour, showing
// word-wrapped text (typed out letter by letter if asked) or a number.
#pragma once

class win {
public:
    float x, y, width, height;
    float back_colour, text_colour;

    win(float px, float py, float pwidth, float pheight, float pbcolour, float ptcolour);
    void open_win();
    void close_win();
    void clear();
    void display(const char* buff, int slow);
    void display(int n);
};

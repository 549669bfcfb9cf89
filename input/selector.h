// SPDX-License-Identifier: GPL-3.0-or-later
// The pointing hand of a vertical menu, and the game's face.
#pragma once

#include <cstdint>

class picture;

// A rectangle of the screen, its corners included.
struct screen_area {
    int16_t left, top, right, bottom;
    bool holds(int px, int py) const { return px >= left && px <= right && py >= top && py <= bottom; }
};

class selector {
public:
    int16_t x, y, gap, max, sel;
    picture* pointer;

    // Where each line is on the screen, for pointing at it: line 1's place,
    // and each later line's the same place gap pixels further down; one line
    // may have a place of its own (0: none). Until a screen says otherwise a
    // line's place is the hand's own square beside it.
    screen_area lines;
    int16_t own_line;
    screen_area own_place;

    // What each line says in words (words[0] for line 1), for the screen
    // reader's live words as the hand comes to it; null for no words.
    const char* const* words;

    // The selector whose hand is on the screen, if any: the one a pointer
    // or a tap moves.
    static selector* shown;

    selector(int px, int py, int pgap, int pmax);
    ~selector();
    void hide();
    void point_at(const int p);
    int selection();
    int operator--(int);  // one line up, wrapping; returns the new line
    int operator++(int);  // one line down, wrapping; returns the new line

    void place_lines(int left, int top, int right, int bottom);
    void place_line(int line, int left, int top, int right, int bottom);
    // The line whose place holds (px, py), or 0.
    int line_at(int px, int py) const;
    // The hand goes to the line at (px, py) unless it is there already;
    // returns that line, or 0 where no line is.
    int point_near(int px, int py);
};

// Shows the face for state -2 (none) to 4 at (490, 430).
void show_face(const int state);

// The end after an internal error of the selector or the face: "Abnormal
// program termination" on the error output and exit code 3.
[[noreturn]] void abnormal_program_termination();

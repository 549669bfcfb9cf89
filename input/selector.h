// The pointing hand of a vertical menu, and the game's face.
#pragma once

#include <cstdint>

class picture;

class selector {
public:
    int16_t x, y, gap, max, sel;
    picture* pointer;

    selector(int px, int py, int pgap, int pmax);
    ~selector();
    void hide();
    void point_at(const int p);
    int selection();
    int operator--(int);  // one line up, wrapping; returns the new line
    int operator++(int);  // one line down, wrapping; returns the new line
};

// Shows the face for state -2 (none) to 4 at (490, 430).
void show_face(const int state);

// The end after an internal error of the selector or the face: "Abnormal
// program termination" on the error output and exit code 3.
[[noreturn]] void abnormal_program_termination();

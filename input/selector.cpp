// The pointing hand of a vertical menu: one hand on the screen at a time,
// beside the chosen line.
#include "input/selector.h"

#include <cstdio>
#include <new>

#include "assets/alloc.h"
#include "assets/assets.h"
#include "graphics/picture.h"
#include "graphics/screen.h"

selector::selector(int px, int py, int pgap, int pmax)
    : x(int16_t(px)), y(int16_t(py)), gap(int16_t(pgap)), max(int16_t(pmax)), sel(1),
      pointer(nullptr) {}

selector::~selector() { hide(); }

void selector::hide() { del(pointer); }

// The hand is always taken away and shown afresh, even on the same line, so
// its tune plays at every move.
void selector::point_at(const int p) {
    sel = int16_t(p);
    hide();
    if (p < 1 || p > max) {
        close_screen();
        std::fprintf(stderr, "point_at error %d\n", p);
        abnormal_program_termination();
    }
    pointer = new (std::nothrow) picture(hand, x, y + (sel - 1) * gap, picture::in_front, nullptr);
    check_alloc(pointer);
}

int selector::selection() { return sel; }

int selector::operator--(int) {
    --sel;
    if (sel < 1) sel = max;
    point_at(sel);
    return sel;
}

int selector::operator++(int) {
    ++sel;
    if (sel > max) sel = 1;
    point_at(sel);
    return sel;
}

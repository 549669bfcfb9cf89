// SPDX-License-Identifier: GPL-3.0-or-later
// The pointing hand of a vertical menu: one hand on the screen at a time,
// beside the chosen line.
#include "input/selector.h"

#include <cstdio>
#include <new>

#include "assets/alloc.h"
#include "assets/assets.h"
#include "graphics/picture.h"
#include "graphics/screen.h"
#include "platform/host.h"

selector* selector::shown = nullptr;

selector::selector(int px, int py, int pgap, int pmax)
    : x(int16_t(px)),
      y(int16_t(py)),
      gap(int16_t(pgap)),
      max(int16_t(pmax)),
      sel(1),
      pointer(nullptr),
      lines{int16_t(px), int16_t(py), int16_t(px + sprite_size - 1), int16_t(py + sprite_size - 1)},
      own_line(0),
      own_place{0, 0, -1, -1},
      words(nullptr) {}

selector::~selector() { hide(); }

void selector::hide() {
    del(pointer);
    if (shown == this) shown = nullptr;
}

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
    shown = this;
    if (words != nullptr && words[sel - 1] != nullptr) host::say(words[sel - 1]);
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

void selector::place_lines(int left, int top, int right, int bottom) {
    lines = {int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

void selector::place_line(int line, int left, int top, int right, int bottom) {
    own_line = int16_t(line);
    own_place = {int16_t(left), int16_t(top), int16_t(right), int16_t(bottom)};
}

int selector::line_at(int px, int py) const {
    if (own_line >= 1 && own_line <= max && own_place.holds(px, py)) return own_line;
    for (int line = 1; line <= max; ++line) {
        if (line == own_line) continue;
        const int down = (line - 1) * gap;
        if (lines.holds(px, py - down)) return line;
    }
    return 0;
}

int selector::point_near(int px, int py) {
    const int line = line_at(px, py);
    if (line != 0 && (line != sel || pointer == nullptr)) point_at(line);
    return line;
}

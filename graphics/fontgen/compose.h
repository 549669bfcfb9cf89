// SPDX-License-Identifier: GPL-3.0-or-later
// The letters and symbols beyond ASCII, composed from each font's own
// strokes: a letter and its mark, each placed to the font's heights.
#pragma once

#include <vector>

namespace fontgen {

struct point {
    double x, y;
};

// A glyph as strokes in Hershey units (y down, baseline at 9); a stroke of
// one point is a dot.
struct shape {
    double left = 0, right = 0;  // the bounds: the advance is right - left
    std::vector<std::vector<point>> strokes;
};

struct composed {
    char32_t code;
    shape glyph;
};

// ascii holds the font's glyphs for the characters 32 to 127, in order. The
// result is sorted by code point.
std::vector<composed> compose_letters(const std::vector<shape>& ascii);

}  // namespace fontgen

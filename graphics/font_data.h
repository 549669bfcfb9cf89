// SPDX-License-Identifier: GPL-3.0-or-later
// The stroked fonts' data, generated at build time by graphics/fontgen from
// the Hershey fonts and linked into the program.
//
// Coordinates are Hershey units: x grows right, y grows down; capitals run
// from y -12 to the baseline at y 9, lower case from -5, descenders to 16.
#pragma once

namespace font_data {

constexpr int first_char = 32;   // the glyphs are characters 32 to 127
constexpr int glyph_count = 96;
constexpr signed char pen_up = -128;  // an (x, y) pair of pen_up lifts the pen

struct glyph {
    signed char left, right;  // bounds: the advance is right - left
    unsigned int first;       // index of its first value in the font's coords
    unsigned short points;    // number of (x, y) pairs, pen lifts included
};

// A letter or symbol beyond ASCII, composed from the font's own strokes.
struct extra_glyph {
    char32_t code;
    glyph g;
};

struct font {
    const glyph* glyphs;        // glyph_count of them
    const signed char* coords;  // x, y pairs
    signed char ink_top;        // the smallest y any glyph of characters 32 to 127 reaches
    const extra_glyph* extras;  // sorted by code point
    unsigned extra_count;
};

extern const font simplex;  // Roman simplex: the small font
extern const font triplex;  // Roman triplex: the triplex font

}  // namespace font_data

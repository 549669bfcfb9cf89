// The two stroked fonts, built from the Hershey fonts when the game is built.
#pragma once

// One glyph: its left and right bounds (the advance is right - left) and its
// strokes as coordinate pairs in Hershey units, y growing downwards, the
// baseline at y 9 and the top of the capitals at y -12. A pair with x equal
// to pen_up lifts the pen.
struct font_glyph {
    signed char left, right;
    unsigned short first;  // index of its first pair in the font's points
    unsigned short pairs;  // number of pairs
};

struct stroke_font {
    const font_glyph* glyphs;  // characters 32 to 127
    const signed char* points; // x, y, x, y, ...
};

constexpr int pen_up = -50;
constexpr int font_first_char = 32;
constexpr int font_glyph_count = 96;

extern const stroke_font small_stroke_font;
extern const stroke_font triplex_stroke_font;

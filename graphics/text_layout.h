// SPDX-License-Identifier: GPL-3.0-or-later
// How a text window lays text out: words, where each is drawn, which line.
// The window draws from this layout and the question checker measures it, so
// the two can never disagree.
#pragma once

#include <string>
#include <vector>

struct laid_word {
    std::string text;  // the word as drawn (UTF-8), its trailing space included
    int line;          // 0 for the window's first line
    int x;             // where it starts, relative to the window's left edge
    int y;             // top of its line, relative to the window's top edge
    int width;         // how far drawing the word moves the position
};

// The longest word a window takes in one piece, in letters (code points); a
// longer run of letters is drawn as several words, each of which may start a
// new line.
constexpr int max_word_length = 59;

// Selects the size windows write text at (the small font at 170/100). The
// caller has chosen the small font with user scaling, as the game does.
void select_window_text_size();

// Lays out text for a window of the given width at the current font size:
// a word goes to the next line when it would end within 5 pixels of the
// window's right edge, even when the line so far is empty.
std::vector<laid_word> lay_out_text(const char* text, float window_width);

// How far drawing one character of a window's text moves the position. A
// double quote is drawn as two overlapping apostrophes. Text is UTF-8: the
// second form measures the character (one code point) that ch starts.
int drawn_char_width(char32_t ch);
int drawn_char_width(const char* ch);

// Where the character after the one at p starts (one code point, or one
// byte that is not UTF-8); p is not at the text's end.
const char* next_drawn_char(const char* p);

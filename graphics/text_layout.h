// How a text window lays text out: words, where each is drawn, which line.
// The window draws from this layout and the question checker measures it, so
// the two can never disagree.
#pragma once

#include <string>
#include <vector>

struct laid_word {
    std::string text;  // the word as drawn, its trailing space included
    int line;          // 0 for the window's first line
    int x;             // where it starts, relative to the window's left edge
    int width;         // advance of the whole word
};

// Lays out text for a window of the given width at the current font size.
std::vector<laid_word> lay_out_text(const char* text, float window_width);

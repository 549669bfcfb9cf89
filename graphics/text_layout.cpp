// SPDX-License-Identifier: GPL-3.0-or-later
// Word wrap for text windows. Measures with textwidth exactly as drawing the
// text character by character moves the current position, so the layout is
// the drawing.
#include "graphics/text_layout.h"

#include "base/utf8.h"
#include "graphics/bgi.h"

namespace {

constexpr int margin = 5;  // left margin, and the least room at the right

}  // namespace

void select_window_text_size() { setusercharsize(170, 100, 170, 100); }

int drawn_char_width(char32_t ch) {
    if (ch == '"') {
        const int apostrophe = textwidth("'");
        return apostrophe - apostrophe / 3 + apostrophe;
    }
    std::string one;
    append_utf8(one, ch);
    return textwidth(one.c_str());
}

int drawn_char_width(const char* ch) {
    const char* p = ch;
    const char32_t c = next_code_point(p);
    if (c == '"') return drawn_char_width(c);
    const std::string one(ch, p);
    return textwidth(one.c_str());
}

const char* next_drawn_char(const char* p) {
    next_code_point(p);
    return p;
}

std::vector<laid_word> lay_out_text(const char* text, float window_width) {
    std::vector<laid_word> words;
    if (text == nullptr) return words;
    const int line_height = textheight("Ag");
    int line = 0;
    int x = margin;
    const char* p = text;
    while (*p) {
        // A word is a run of non-blanks with at most one blank behind it; a
        // further blank in a row is a word by itself. A run too long for one
        // word is cut into pieces, between letters (never inside one).
        laid_word w;
        int letters = 0;
        while (*p && *p != ' ' && letters < max_word_length) {
            const char* next = next_drawn_char(p);
            w.text.append(p, next);
            p = next;
            ++letters;
        }
        if (*p == ' ' && letters < max_word_length) w.text += *p++;

        const int across = x + textwidth(w.text.c_str());
        if (static_cast<float>(across + margin) > window_width) {
            ++line;
            x = margin;
        }
        w.line = line;
        w.x = x;
        w.y = line_height * line;
        w.width = 0;
        for (const char* c = w.text.c_str(); *c; c = next_drawn_char(c)) w.width += drawn_char_width(c);
        x += w.width;
        words.push_back(w);
    }
    return words;
}

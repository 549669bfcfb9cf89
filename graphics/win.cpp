// SPDX-License-Identifier: GPL-3.0-or-later
// Text windows: a rectangle that is cleared and written afresh on every
// display, with word-wrapped text typed out letter by letter or a number.
#include "graphics/win.h"

#include <cstdio>
#include <string>

#include "graphics/bgi.h"
#include "graphics/text_layout.h"
#include "sound/timing.h"

namespace {

constexpr int letter_pause_ms = 50;  // typing-out speed of slow text

}  // namespace

win::win(float px, float py, float pwidth, float pheight, float pbcolour, float ptcolour)
    : x(px), y(py), width(pwidth), height(pheight), back_colour(pbcolour), text_colour(ptcolour) {
    clear();
}

void win::open_win() {
    setviewport(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + width),
                static_cast<int>(y + height), 1);
    setcolor(static_cast<int>(text_colour));
    setfillstyle(solid_fill, static_cast<int>(back_colour));
    bar(0, 0, static_cast<int>(width), static_cast<int>(height));
    moveto(0, 0);
}

void win::close_win() { setviewport(0, 0, getmaxx(), getmaxy(), 0); }

void win::clear() {
    open_win();
    close_win();
}

void win::display(const char* buff, int slow) {
    open_win();
    select_window_text_size();
    const std::vector<laid_word> words = lay_out_text(buff, width);
    int line = 0;
    moveto(5, 0);
    for (const laid_word& w : words) {
        if (w.line != line) {
            line = w.line;
            moveto(5, w.y);
        }
        for (const char* c = w.text.c_str(); *c;) {
            const char* next = next_drawn_char(c);
            if (*c == '"') {
                outtext("'");
                moverel(-textwidth("'") / 3, 0);
                outtext("'");
            } else {
                const std::string one(c, next);
                outtext(one.c_str());
            }
            c = next;
            if (slow != 0) vx_delay(letter_pause_ms);
        }
    }
    close_win();
}

void win::display(int n) {
    open_win();
    char buff[20];
    std::snprintf(buff, sizeof buff, "%d", n);
    setusercharsize(200, 100, 200, 100);
    outtext(buff);
    close_win();
}

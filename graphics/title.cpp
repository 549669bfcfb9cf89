// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/title.h"

#include "base/identity.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"

void draw_title() {
    settextstyle(small_font, horiz_dir, user_char_size);
    setusercharsize(300, 100, 300, 100);
    settextjustify(left_text, top_text);
    setcolor(w_white);
    outtextxy(0, 0, title);
}

void draw_title_and_heading(const char* heading) {
    draw_title();
    setusercharsize(250, 100, 250, 100);
    settextjustify(centre_text, top_text);
    setcolor(w_light_grey);
    outtextxy(getmaxx() * 45 / 100, 25, heading);
    settextjustify(left_text, top_text);
}

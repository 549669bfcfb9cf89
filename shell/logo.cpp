// SPDX-License-Identifier: GPL-3.0-or-later
// The maker's logo: a blue ring between two bars with rounded ends, and the
// maker's name in raised lettering across it. Every place is a fraction of
// the screen, so the logo fits a screen of any size.
#include <cstdint>

#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "shell/shell.h"

namespace {

const char* const company_name1 = "Fernhollow";
const char* const company_name2 = "Software";

// The lettering is seven layers, each one pixel up and left of the one
// before and each written twice a pixel apart: grey at the bottom right, then
// light grey, and the white face on top.
void raised_text(const char* text, int x, double y) {
    setcolor(w_dark_grey);
    for (int16_t c = 0; c <= 6; ++c) {
        if (c == 2) setcolor(w_light_grey);
        if (c == 5) setcolor(w_white);
        outtextxy(x - c, int(y - c), text);
        outtextxy(x - c, int(y - c - 1), text);
    }
}

}  // namespace

void logo() {
    const int32_t logo_x = int32_t(getmaxx() * 0.1);
    const int32_t logo_y = int32_t(getmaxy() * 0.05);
    const int32_t logo_w = int32_t(getmaxx() * 0.8);
    const int32_t logo_h = int32_t(getmaxy() * 0.6);
    const int32_t centre_x = logo_x + logo_w / 2;

    setfillstyle(solid_fill, w_black);
    bar(0, 0, getmaxx(), getmaxy());

    setcolor(w_blue);
    setfillstyle(solid_fill, w_blue);
    bar(logo_x, logo_y, centre_x, logo_y + logo_h / 10);
    pieslice(centre_x, int(logo_y + logo_h * 0.1), 0, 90, int(logo_h * 0.1));
    bar(logo_x + logo_w - logo_w / 2, logo_y + logo_h - logo_h / 10, logo_x + logo_w, logo_y + logo_h);
    // From 270 round to 180: three quarters of a disc, open at the lower left.
    pieslice(centre_x, int(logo_y + logo_h - logo_h * 0.1), 270, 180, int(logo_h * 0.1));
    pieslice(centre_x, logo_y + logo_h / 2, 0, 360, int(logo_h * 0.17 + logo_h * 0.08));

    setcolor(w_black);
    setfillstyle(solid_fill, w_black);
    pieslice(centre_x, logo_y + logo_h / 2, 0, 360, int(logo_h * 0.17));

    // The maker's name ends at the logo's centre line and "Software" starts there.
    settextstyle(small_font, horiz_dir, user_char_size);
    setusercharsize(440, 100, 440, 100);
    settextjustify(right_text, centre_text);
    raised_text(company_name1, centre_x, logo_y + logo_h * 0.17);
    settextjustify(left_text, centre_text);
    raised_text(company_name2, int(logo_x + logo_w * 0.5f), logo_y + logo_h * 0.83);

    setusercharsize(300, 100, 300, 100);
    settextjustify(centre_text, centre_text);
    setcolor(w_white);
    outtextxy(centre_x, int(logo_y + logo_h + logo_h * 0.1), "presents : Tarnwick");
}

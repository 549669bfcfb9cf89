// Stroked text: the fonts, their metrics and the justifications.
//
// The fonts are the Hershey fonts (graphics/font.h), in which a capital stands
// 21 units from its top (y -12) to the baseline (y 9) and descenders reach 7
// units below it. At a scale s (setusercharsize mx/dx across and my/dy down;
// with a fixed size n, s = n / 4) one unit is s / 3 pixels, so at scale 1 a
// capital is 7 pixels high and descenders about 2.
//
//   textwidth(s)  = the glyphs' advances (right - left bound) added up, times
//                   sx / 3, rounded to the nearest pixel.
//   textheight(s) = 28 units (top of the capitals to the bottom of the
//                   descenders) times sy / 3, rounded: one height per font
//                   and size, whatever the string.
//                   Scale 1: 9; 1.7: 16; 2: 19; 2.5: 23; 3: 28.
//
// Justification against the point (x, y):
//   left: the text starts at x; centre: at x - textwidth / 2 (integer
//   division); right: at x - textwidth.
//   top: the top of the capitals lies on y; bottom: the baseline lies on y;
//   centre: the baseline lies textheight / 2 below y, so that capitals stand a
//   little below the point's line and a box sized by textheight holds them
//   whole.
// Strokes are one pixel wide at every scale. Characters without a glyph
// (below 32, 127 and above) draw nothing and take no room.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "graphics/bgi_internal.h"
#include "graphics/font.h"

namespace {

constexpr double units_per_pixel = 3.0;
constexpr int cap_units = 21;     // top of the capitals to the baseline
constexpr int height_units = 28;  // top of the capitals to the bottom of the descenders
constexpr int baseline_y = 9;     // the baseline in glyph coordinates

const stroke_font& current_font() {
    return bgi.font == triplex_font ? triplex_stroke_font : small_stroke_font;
}

double scale_x() {
    if (bgi.char_size > 0) return bgi.char_size / 4.0;
    return double(bgi.mult_x) / double(bgi.div_x);
}

double scale_y() {
    if (bgi.char_size > 0) return bgi.char_size / 4.0;
    return double(bgi.mult_y) / double(bgi.div_y);
}

const font_glyph* glyph_of(unsigned char c) {
    if (c < font_first_char || c >= font_first_char + font_glyph_count - 1) return nullptr;
    return &current_font().glyphs[c - font_first_char];
}

double advance_units(const char* text) {
    double units = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (const font_glyph* g = glyph_of(*p)) units += g->right - g->left;
    return units;
}

long round_px(double v) {
    v = std::floor(v + 0.5);
    return v > 1e15 ? long(1e15) : v < -1e15 ? long(-1e15) : long(v);  // stays in range whatever the input
}

// Draws text with its left edge at x and its baseline at base (pixels,
// viewport-relative).
void draw_text(double x, double base, const char* text) {
    const double sx = scale_x() / units_per_pixel, sy = scale_y() / units_per_pixel;
    const stroke_font& font = current_font();
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const font_glyph* g = glyph_of(*p);
        if (!g) continue;
        bool pen_down = false;
        long px = 0, py = 0;
        for (int i = 0; i < g->pairs; ++i) {
            const int gx = font.points[2 * (g->first + i)], gy = font.points[2 * (g->first + i) + 1];
            if (gx == pen_up) {
                pen_down = false;
                continue;
            }
            const long X = round_px(x + (gx - g->left) * sx), Y = round_px(base + (gy - baseline_y) * sy);
            if (pen_down)
                bgi_line(px, py, X, Y, bgi.colour);
            else
                bgi_put(X, Y, bgi.colour);
            pen_down = true;
            px = X;
            py = Y;
        }
        x += (g->right - g->left) * sx;
    }
    pc::vga_touched();
}

void justified_text(int x, int y, const char* text) {
    const int w = textwidth(text), h = textheight(text);
    long left = x;
    if (bgi.horiz == centre_text) left = long(x) - w / 2;
    if (bgi.horiz == right_text) left = long(x) - w;
    double base = y;
    if (bgi.vert == top_text) base = y + cap_units * scale_y() / units_per_pixel;
    if (bgi.vert == centre_text) base = y + h / 2.0;
    draw_text(left, base, text);
}

}  // namespace

void settextstyle(int font, int direction, int char_size) {
    bgi.font = font == triplex_font ? triplex_font : small_font;
    bgi.direction = direction;
    bgi.char_size = char_size < 0 ? 0 : char_size;
}

void setusercharsize(int mult_x, int div_x, int mult_y, int div_y) {
    bgi.mult_x = mult_x;
    bgi.div_x = div_x == 0 ? 1 : div_x;
    bgi.mult_y = mult_y;
    bgi.div_y = div_y == 0 ? 1 : div_y;
}

void settextjustify(int horiz, int vert) {
    bgi.horiz = horiz;
    bgi.vert = vert;
}

int textwidth(const char* text) {
    if (!text) return 0;
    return int(std::min(round_px(advance_units(text) * scale_x() / units_per_pixel), long(INT_MAX)));
}

int textheight(const char*) {
    return int(std::min(round_px(height_units * scale_y() / units_per_pixel), long(INT_MAX)));
}

void outtext(const char* text) {
    if (!text) return;
    justified_text(bgi.cp_x, bgi.cp_y, text);
    if (bgi.horiz == left_text && bgi.direction == horiz_dir) moverel(textwidth(text), 0);
}

void outtextxy(int x, int y, const char* text) {
    if (!text) return;
    justified_text(x, y, text);
}

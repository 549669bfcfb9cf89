// SPDX-License-Identifier: GPL-3.0-or-later
// Stroked text: fonts, sizes, justification, drawing and measuring.
//
// The rules every screen of the game is laid out with:
//
// Fonts. The small font (2) is the Hershey Roman simplex, the triplex font (1)
// Roman triplex; the default font (0) draws with the small font's glyphs.
// Their data is built into the program (graphics/font_data.h).
//
// Scale. One Hershey unit is a third of a pixel at scale 1. With character
// size 0 (user size) the scale is mult_x/div_x across and mult_y/div_y down,
// as set by setusercharsize; a fixed size n from 1 to 10 is scale n / 4 both
// ways for the stroked fonts (size 4 is their own size) and scale n for the
// default font (size 1, the state graphics starts in, is readable text).
// At scale 1 capitals (21 units) stand 7 pixels above the baseline,
// lower case (14 units) about 4.7, and descenders reach 7 units (about 2.3
// pixels) below it.
//
// textwidth(s): the sum of the advances (right bound - left bound) of the
// characters of s, in units, times the horizontal scale, rounded to the
// nearest pixel (halves up). The advance of "H" is 22 units in the small
// font: 7 pixels at scale 1, 15 at 2, 22 at 3.
//
// textheight(s): one value per font and size, whatever s holds: the height
// from the top of the capitals to the bottom of the descenders, 28 units,
// times the vertical scale, rounded: 9 pixels at scale 1, 16 at 1.7, 19 at 2,
// 28 at 3.
//
// Horizontal justification, against the point x:
//   left:   the text's left bound is at x;
//   centre: the left bound is at x - textwidth(s) / 2 (integer division);
//   right:  the left bound is at x - textwidth(s), so the right bound ends at x.
// Vertical justification, against the point y:
//   top:    the font's tallest ink (the dot of an i, a bracket: y -16 in
//           both fonts, 25 units above the baseline) is at y, so nothing of
//           the text rises above y and the capitals stand 4 units lower;
//   centre: the baseline is textheight(s) / 2 below y (not rounded), so
//           that the capitals stand a little lower than their middle would,
//           and a box of height textheight(s) around y holds them whole;
//   bottom: the baseline is at y.
// Within a string the characters follow each other at their exact scaled
// advances; every stroke end is rounded to the nearest pixel (halves up,
// worked out exactly, so equal layouts give equal pixels) and the strokes
// are one-pixel lines.
//
// outtext draws at the current position and moves it right by textwidth(s)
// only under left justification; outtextxy never moves it.
//
// Text is UTF-8, one glyph a code point (base/utf8.h). Beyond ASCII the
// fonts hold the letters and symbols composed from their own strokes
// (graphics/fontgen/compose.cpp), measured as any other glyph.
// Characters without a glyph never fail: control characters (below 32, 127,
// and U+0080 to U+009F) draw nothing and take no room; any other code point
// the fonts lack, and each byte that is not UTF-8, draws nothing and takes
// the room of a space (as every byte from 128 did when the game knew only
// ASCII, so a file of the old alphabet lays out as it always did).
#include <algorithm>
#include <climits>
#include <cstdint>

#include "base/utf8.h"
#include "graphics/bgi.h"
#include "graphics/bgi_state.h"
#include "graphics/font_data.h"
#include "graphics/glyphs.h"

using bgi::st;

namespace {

constexpr int cap_top = -12;      // Hershey y of the top of the capitals
constexpr int baseline = 9;       // Hershey y of the baseline
constexpr int descender = 16;     // Hershey y of the bottom of the descenders
constexpr int units_per_pixel = 3;

const font_data::font& current_font() {
    return st.font == triplex_font ? font_data::triplex : font_data::simplex;
}

// The scale as fractions: pixels = units * num / den.
struct scale {
    int64_t num_x, den_x, num_y, den_y;
};

scale current_scale() {
    if (st.char_size == 0)
        return {st.mult_x, int64_t(st.div_x) * units_per_pixel, st.mult_y,
                int64_t(st.div_y) * units_per_pixel};
    const int64_t den = st.font == default_font ? units_per_pixel : 4 * units_per_pixel;
    return {st.char_size, den, st.char_size, den};
}

// units * num / den rounded to the nearest integer, halves up, for units >= 0.
int scaled(int64_t units, int64_t num, int64_t den) {
    int64_t v = (2 * units * num + den) / (2 * den);
    return v > INT_MAX ? INT_MAX : int(v);
}

const font_data::glyph* composed_glyph(const font_data::font& f, char32_t c) {
    const font_data::extra_glyph* end = f.extras + f.extra_count;
    const font_data::extra_glyph* e =
        std::lower_bound(f.extras, end, c, [](const font_data::extra_glyph& x, char32_t v) { return x.code < v; });
    return e != end && e->code == c ? &e->g : nullptr;
}

// The advance of code point c in units, and its glyph (null when it has none).
int advance(const font_data::font& f, char32_t c, const font_data::glyph** g) {
    *g = nullptr;
    if (c >= 32 && c < 127)
        *g = &f.glyphs[c - font_data::first_char];
    else if (c >= 0xA0)
        *g = composed_glyph(f, c);
    if (*g) return (*g)->right - (*g)->left;
    if (c >= 0xA0) {
        const font_data::glyph& space = f.glyphs[0];
        return space.right - space.left;
    }
    return 0;
}

int64_t width_units(const char* text) {
    const font_data::font& f = current_font();
    int64_t units = 0;
    const font_data::glyph* g;
    for (const char* p = text; *p;) units += advance(f, next_code_point(p), &g);
    return units;
}

// a / d rounded to the nearest integer, halves up, for d > 0 and any a.
int64_t round_div(int64_t a, int64_t d) {
    int64_t n = 2 * a + d, q = n / (2 * d);
    if (n % (2 * d) != 0 && n < 0) --q;  // floor, also below zero
    return q;
}

int64_t clamp_coord(int64_t v) {
    const int64_t limit = int64_t(1) << 40;
    return v > limit ? limit : v < -limit ? -limit : v;
}

// Draws text with the current justification against (x, y), viewport-relative.
// Every stroke end is placed exactly: its offset from the text's origin in
// units times the scale, rounded half up, so that equal layouts always give
// equal pixels.
void draw(int x, int y, const char* text) {
    if (!text || !*text) return;
    const font_data::font& f = current_font();
    const scale s = current_scale();

    int64_t left = int64_t(st.vp_left) + x;  // absolute x of the text's left bound
    if (st.horiz == centre_text) left -= textwidth(text) / 2;
    else if (st.horiz == right_text) left -= textwidth(text);

    // The baseline below the absolute y, in units of 1 / (2 den_y) pixels.
    const int64_t top = int64_t(st.vp_top) + y;
    int64_t base2 = 0;
    if (st.vert == top_text) base2 = 2 * (baseline - f.ink_top) * s.num_y;
    else if (st.vert == centre_text) base2 = int64_t(textheight(text)) * s.den_y;

    const bgi::rect clip = bgi::clip_rect();
    // A glyph lies within 40 units of its origin: those wholly outside the
    // clip area are skipped.
    const int64_t reach_x = round_div(40 * s.num_x, s.den_x) + 2, reach_y = round_div(40 * s.num_y, s.den_y) + 2;
    const int64_t base_y = top + round_div(base2, 2 * s.den_y);
    if (base_y + reach_y < clip.top || base_y - reach_y > clip.bottom) return;

    int64_t pen = 0;  // units from the text's left bound to this glyph's
    const font_data::glyph* g;
    for (const char* p = text; *p;) {
        const int adv = advance(f, next_code_point(p), &g);
        const int64_t origin = pen - (g ? g->left : 0);  // units to the glyph's x 0
        pen += adv;
        if (!g || g->points == 0) continue;
        const int64_t gx = left + round_div(origin * s.num_x, s.den_x);
        if (gx + reach_x < clip.left) continue;
        if (gx - reach_x > clip.right) break;  // and so is everything after it
        const signed char* c = f.coords + g->first;
        bool have = false;
        int64_t px = 0, py = 0;
        for (int i = 0; i < g->points; ++i, c += 2) {
            if (c[0] == font_data::pen_up) {
                have = false;
                continue;
            }
            const int64_t nx = clamp_coord(left + round_div((origin + c[0]) * s.num_x, s.den_x));
            const int64_t ny =
                clamp_coord(top + round_div(2 * (c[1] - baseline) * s.num_y + base2, 2 * s.den_y));
            if (have) bgi::line(px, py, nx, ny, st.colour);
            else if (i + 1 == g->points || c[2] == font_data::pen_up)
                bgi::put_pixel(nx, ny, st.colour);  // a dot of a single point
            px = nx;
            py = ny;
            have = true;
        }
    }
}

}  // namespace

bool font_draws(char32_t c) {
    if (c >= 32 && c < 127) return true;
    return c >= 0xA0 && composed_glyph(font_data::simplex, c) && composed_glyph(font_data::triplex, c);
}

void settextstyle(int font, int direction, int char_size) {
    if (font < default_font || font > small_font || direction != horiz_dir || char_size < 0 ||
        char_size > 10) {
        st.result = gr_error;
        return;
    }
    st.font = font;
    st.direction = direction;
    st.char_size = char_size;
}

void setusercharsize(int mult_x, int div_x, int mult_y, int div_y) {
    if (mult_x < 0 || div_x <= 0 || mult_y < 0 || div_y <= 0) {
        st.result = gr_error;
        return;
    }
    st.mult_x = mult_x;
    st.div_x = div_x;
    st.mult_y = mult_y;
    st.div_y = div_y;
}

void settextjustify(int horiz, int vert) {
    if (horiz < left_text || horiz > right_text || vert < bottom_text || vert > top_text) {
        st.result = gr_error;
        return;
    }
    st.horiz = horiz;
    st.vert = vert;
}

void outtext(const char* text) {
    if (!text) return;
    draw(st.cp_x, st.cp_y, text);
    if (st.horiz == left_text) {
        int64_t x = int64_t(st.cp_x) + textwidth(text);
        st.cp_x = x > INT_MAX ? INT_MAX : int(x);
    }
}

void outtextxy(int x, int y, const char* text) { draw(x, y, text); }

int textwidth(const char* text) {
    if (!text) return 0;
    scale s = current_scale();
    return scaled(width_units(text), s.num_x, s.den_x);
}

int textheight(const char* text) {
    (void)text;
    scale s = current_scale();
    return scaled(descender - cap_top, s.num_y, s.den_y);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Composing the letters of the Latin alphabets of Europe and the common
// symbols from a font's own glyphs. A mark is made from one of the font's
// strokes (the acute from its slash, the circumflex from its "<" turned on
// end, the diaeresis from its full stop, the cedilla from its comma), sized
// to a band above or below the letter. Above a lower-case letter the band is
// the one the dot of the i stands in; above a capital it is the room
// between the capitals and the font's tallest ink, and the capital stands a
// little shorter to give the mark its room, so that no accented letter rises
// above what top-justified text already reserves, and line spacing holds.
#include "graphics/fontgen/compose.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace fontgen {
namespace {

constexpr double cap_top = -12, x_height = -5, baseline = 9;

struct box {
    double x0, y0, x1, y1;
};

box ink(const shape& s) {
    box b{1e9, 1e9, -1e9, -1e9};
    for (const auto& st : s.strokes)
        for (const point& p : st) {
            b.x0 = std::min(b.x0, p.x);
            b.x1 = std::max(b.x1, p.x);
            b.y0 = std::min(b.y0, p.y);
            b.y1 = std::max(b.y1, p.y);
        }
    return b;
}

double mid_x(const box& b) { return (b.x0 + b.x1) / 2; }

// x' = a x + b y, y' = c x + d y: turns, mirrors and slants; the bounds are
// mirrored with x.
shape mapped(const shape& s, double a, double b, double c, double d) {
    shape r;
    r.left = a < 0 ? -s.right : s.left;
    r.right = a < 0 ? -s.left : s.right;
    for (const auto& st : s.strokes) {
        r.strokes.emplace_back();
        for (const point& p : st) r.strokes.back().push_back({a * p.x + b * p.y, c * p.x + d * p.y});
    }
    return r;
}

shape moved(shape s, double dx, double dy) {
    for (auto& st : s.strokes)
        for (point& p : st) {
            p.x += dx;
            p.y += dy;
        }
    s.left += dx;
    s.right += dx;
    return s;
}

// s with its ink stretched onto the box t (a box of no width or height
// centres the ink on that line).
shape fit(const shape& s, box t) {
    const box b = ink(s);
    const double sx = b.x1 > b.x0 ? (t.x1 - t.x0) / (b.x1 - b.x0) : 0;
    const double sy = b.y1 > b.y0 ? (t.y1 - t.y0) / (b.y1 - b.y0) : 0;
    shape r = s;
    for (auto& st : r.strokes)
        for (point& p : st) {
            p.x = b.x1 > b.x0 ? t.x0 + (p.x - b.x0) * sx : (t.x0 + t.x1) / 2;
            p.y = b.y1 > b.y0 ? t.y0 + (p.y - b.y0) * sy : (t.y0 + t.y1) / 2;
        }
    return r;
}

// s scaled by f about the point (x, y).
shape scaled(const shape& s, double f, double x, double y) {
    shape r = s;
    for (auto& st : r.strokes)
        for (point& p : st) {
            p.x = x + (p.x - x) * f;
            p.y = y + (p.y - y) * f;
        }
    r.left = x + (s.left - x) * f;
    r.right = x + (s.right - x) * f;
    return r;
}

// The strokes of a, then those of b; the bounds of a.
shape with(shape a, const shape& b) {
    a.strokes.insert(a.strokes.end(), b.strokes.begin(), b.strokes.end());
    return a;
}

shape keep(const shape& s, const std::function<bool(const box&)>& wanted) {
    shape r = s;
    r.strokes.clear();
    for (const auto& st : s.strokes) {
        shape one;
        one.strokes.push_back(st);
        if (wanted(ink(one))) r.strokes.push_back(st);
    }
    return r;
}

// The x of a letter's leftmost (or rightmost) upright stem: the middle of
// the long upright strokes within three units of the outermost one (a
// triplex stem is drawn as several).
double stem_x(const shape& s, bool rightmost) {
    std::vector<double> xs;
    for (const auto& st : s.strokes) {
        shape one;
        one.strokes.push_back(st);
        const box b = ink(one);
        if (b.x1 - b.x0 < 1.5 && b.y1 - b.y0 > 10) xs.push_back(mid_x(b));
    }
    if (xs.empty()) {
        const box b = ink(s);
        return rightmost ? b.x1 : b.x0;
    }
    const double outer = rightmost ? *std::max_element(xs.begin(), xs.end()) : *std::min_element(xs.begin(), xs.end());
    double sum = 0;
    int n = 0;
    for (double x : xs)
        if (std::fabs(x - outer) <= 3) {
            sum += x;
            ++n;
        }
    return sum / n;
}

struct font_parts {
    const std::vector<shape>& ascii;
    shape of(char c) const { return ascii[static_cast<unsigned char>(c) - 32]; }
    shape ring() const { return ascii[127 - 32]; }
    // The i and j without their dots.
    shape dotless(char c) const {
        return keep(of(c), [](const box& b) { return b.y1 > x_height - 2; });
    }
};

enum class mark { acute, grave, circumflex, caron, tilde, diaeresis, dot, ring, breve, double_acute };

// A mark centred on x in the band from top to bottom, over a letter of the
// given advance.
shape make_mark(const font_parts& f, mark m, double x, double top, double bottom, double advance) {
    const double h = bottom - top;
    switch (m) {
        case mark::acute: return fit(f.of('/'), {x - 1.5, top, x + 2.5, bottom});
        case mark::grave: return fit(f.of('\\'), {x - 2.5, top, x + 1.5, bottom});
        case mark::circumflex: return fit(mapped(f.of('<'), 0, 1, 1, 0), {x - 3.5, top, x + 3.5, bottom});
        case mark::caron: return fit(mapped(f.of('>'), 0, 1, 1, 0), {x - 3.5, top, x + 3.5, bottom});
        case mark::tilde: return fit(f.of('~'), {x - 4, top + h * 0.25, x + 4, bottom - h * 0.15});
        case mark::breve: return fit(mapped(f.of(')'), 0, 1, 1, 0), {x - 3, top + h * 0.2, x + 3, bottom});
        case mark::ring: return fit(f.ring(), {x - h / 2, top, x + h / 2, bottom});
        case mark::double_acute:
            return with(fit(f.of('/'), {x - 3.5, top, x - 0.5, bottom}), fit(f.of('/'), {x + 1, top, x + 4, bottom}));
        case mark::dot:
        case mark::diaeresis: {
            const shape dot = f.of('.');
            const box d = ink(dot);
            const double cy = bottom - h * 0.35 - (d.y0 + d.y1) / 2;
            if (m == mark::dot) return moved(dot, x - mid_x(d), cy);
            // Over a narrow letter (the i) the dots stand closer, inside its cell.
            const double apart = std::min(3.5, advance / 2 - (d.x1 - d.x0) / 2 - 1);
            return with(moved(dot, x - apart - mid_x(d), cy), moved(dot, x + apart - mid_x(d), cy));
        }
    }
    return {};
}

// base with the mark above it. A letter that reaches above the lower case
// (a capital, an l) stands shorter, its top at this height, to make room.
constexpr double squashed_top = -9.5;

shape above(const font_parts& f, shape base, mark m) {
    const box b = ink(base);
    const bool tall = b.y0 < x_height - 3;
    if (tall) {
        const double k = (baseline - squashed_top) / (baseline - b.y0);
        for (auto& st : base.strokes)
            for (point& p : st) p.y = baseline + (p.y - baseline) * k;
    }
    const double top = tall ? -16 : -13.5, bottom = tall ? -11.5 : -8;
    return with(base, make_mark(f, m, mid_x(b), top, bottom, base.right - base.left));
}

enum class below_mark { cedilla, ogonek, comma };

shape below(const font_parts& f, const shape& base, below_mark m) {
    const box b = ink(base);
    shape comma = f.of(',');
    const box c = ink(comma);
    switch (m) {
        case below_mark::cedilla: return with(base, moved(comma, mid_x(b) - mid_x(c), b.y1 - c.y0 - 0.5));
        case below_mark::comma:
            return with(base, moved(comma, mid_x(b) - mid_x(c), std::min(b.y1 - c.y0 + 0.5, 15 - c.y1)));
        case below_mark::ogonek: {
            shape o = mapped(comma, -1, 0, 0, 1);
            const box ob = ink(o);
            return with(base, moved(o, b.x1 - 1.5 - ob.x1 + (ob.x1 - ob.x0) / 2, b.y1 - ob.y0 - 1));
        }
    }
    return base;
}

// The Czech and Slovak caron of d, l, t, L: an apostrophe beside the stem,
// far enough from it that at the windows' sizes (half a pixel a unit) a
// clear column stays between them; nearer, the two merge into one thick
// stem and the ľ reads as a bold l.
shape with_apostrophe(const font_parts& f, shape base) {
    constexpr double gap = 5;
    const box b = ink(base);
    shape q = f.of('\'');
    const box qb = ink(q);
    q = moved(q, b.x1 + gap - qb.x0, cap_top - qb.y0);
    base.right += qb.x1 - qb.x0 + gap;
    return with(base, q);
}

// A slash or bar across a letter, from its own slash or hyphen.
shape struck(const font_parts& f, const shape& base, box where, char stroke = '/') {
    return with(base, fit(f.of(stroke), where));
}

// a then b, b moved to overlap a by overlap units of ink.
shape joined(const shape& a, const shape& b, double overlap) {
    const box ab = ink(a), bb = ink(b);
    const double dx = ab.x1 - overlap - bb.x0;
    shape r = with(a, moved(b, dx, 0));
    r.right = b.right + dx;
    return r;
}

// s turned half round and moved down by dy (the Spanish opening marks).
shape upside_down(const shape& s, double dy) { return moved(mapped(s, -1, 0, 0, -1), 0, dy); }

// A glyph of no ink with the bounds of width units.
shape blank(double width) {
    shape s;
    s.left = -width / 2;
    s.right = width / 2;
    return s;
}

}  // namespace

std::vector<composed> compose_letters(const std::vector<shape>& ascii) {
    const font_parts f{ascii};
    std::vector<composed> out;
    auto add = [&](char32_t code, const shape& s) { out.push_back({code, s}); };

    // The letters with a mark above, capital and small.
    struct marked {
        char32_t upper, lower;
        char base;
        mark m;
    };
    const marked marks[] = {
        {0xC0, 0xE0, 'a', mark::grave},          {0xC1, 0xE1, 'a', mark::acute},
        {0xC2, 0xE2, 'a', mark::circumflex},     {0xC3, 0xE3, 'a', mark::tilde},
        {0xC4, 0xE4, 'a', mark::diaeresis},      {0xC5, 0xE5, 'a', mark::ring},
        {0xC8, 0xE8, 'e', mark::grave},          {0xC9, 0xE9, 'e', mark::acute},
        {0xCA, 0xEA, 'e', mark::circumflex},     {0xCB, 0xEB, 'e', mark::diaeresis},
        {0xCC, 0xEC, 'i', mark::grave},          {0xCD, 0xED, 'i', mark::acute},
        {0xCE, 0xEE, 'i', mark::circumflex},     {0xCF, 0xEF, 'i', mark::diaeresis},
        {0xD1, 0xF1, 'n', mark::tilde},          {0xD2, 0xF2, 'o', mark::grave},
        {0xD3, 0xF3, 'o', mark::acute},          {0xD4, 0xF4, 'o', mark::circumflex},
        {0xD5, 0xF5, 'o', mark::tilde},          {0xD6, 0xF6, 'o', mark::diaeresis},
        {0xD9, 0xF9, 'u', mark::grave},          {0xDA, 0xFA, 'u', mark::acute},
        {0xDB, 0xFB, 'u', mark::circumflex},     {0xDC, 0xFC, 'u', mark::diaeresis},
        {0xDD, 0xFD, 'y', mark::acute},          {0x178, 0xFF, 'y', mark::diaeresis},
        {0x102, 0x103, 'a', mark::breve},        {0x106, 0x107, 'c', mark::acute},
        {0x10C, 0x10D, 'c', mark::caron},        {0x11A, 0x11B, 'e', mark::caron},
        {0x11E, 0x11F, 'g', mark::breve},        {0x139, 0x13A, 'l', mark::acute},
        {0x143, 0x144, 'n', mark::acute},        {0x147, 0x148, 'n', mark::caron},
        {0x150, 0x151, 'o', mark::double_acute}, {0x154, 0x155, 'r', mark::acute},
        {0x158, 0x159, 'r', mark::caron},        {0x15A, 0x15B, 's', mark::acute},
        {0x160, 0x161, 's', mark::caron},        {0x16E, 0x16F, 'u', mark::ring},
        {0x170, 0x171, 'u', mark::double_acute}, {0x179, 0x17A, 'z', mark::acute},
        {0x17B, 0x17C, 'z', mark::dot},          {0x17D, 0x17E, 'z', mark::caron},
    };
    for (const marked& m : marks) {
        const char upper = static_cast<char>(m.base - 'a' + 'A');
        add(m.upper, above(f, f.of(upper), m.m));
        // The l keeps its acute above its stem; the i and the caron'd
        // letters below have their own forms.
        const shape small = m.base == 'i' ? f.dotless('i') : f.of(m.base);
        add(m.lower, above(f, small, m.m));
    }
    add(0x130, above(f, f.of('I'), mark::dot));  // Turkish dotted capital I
    add(0x131, f.dotless('i'));
    add(0x10E, above(f, f.of('D'), mark::caron));
    add(0x10F, with_apostrophe(f, f.of('d')));
    add(0x13D, with_apostrophe(f, f.of('L')));
    add(0x13E, with_apostrophe(f, f.of('l')));
    add(0x164, above(f, f.of('T'), mark::caron));
    add(0x165, with_apostrophe(f, f.of('t')));

    // The letters with a mark below.
    struct low {
        char32_t upper, lower;
        char base;
        below_mark m;
    };
    const low lows[] = {
        {0xC7, 0xE7, 'c', below_mark::cedilla},   {0x104, 0x105, 'a', below_mark::ogonek},
        {0x118, 0x119, 'e', below_mark::ogonek},  {0x15E, 0x15F, 's', below_mark::cedilla},
        {0x162, 0x163, 't', below_mark::cedilla}, {0x218, 0x219, 's', below_mark::comma},
        {0x21A, 0x21B, 't', below_mark::comma},
    };
    for (const low& l : lows) {
        add(l.upper, below(f, f.of(static_cast<char>(l.base - 'a' + 'A')), l.m));
        add(l.lower, below(f, f.of(l.base), l.m));
    }

    // Struck letters.
    {
        const box o = ink(f.of('O')), s = ink(f.of('o'));
        add(0xD8, struck(f, f.of('O'), {o.x0 - 1, o.y0 - 1, o.x1 + 1, o.y1 + 1}));
        add(0xF8, struck(f, f.of('o'), {s.x0 - 1, s.y0 - 1, s.x1 + 1, s.y1 + 1}));
        const double L = stem_x(f.of('L'), false), l = stem_x(f.of('l'), false);
        add(0x141, struck(f, f.of('L'), {L - 3, -3, L + 3, 1}));
        add(0x142, struck(f, f.of('l'), {l - 3, -5, l + 3, -1}));
        const double D = stem_x(f.of('D'), false), d = stem_x(f.of('d'), true);
        const shape eth = struck(f, f.of('D'), {D - 3, -1.5, D + 3.5, -1.5}, '-');
        add(0xD0, eth);
        add(0x110, eth);
        add(0x111, struck(f, f.of('d'), {d - 3, -9, d + 2.5, -9}, '-'));
    }

    // The ligatures and the letters of their own.
    add(0xE6, joined(f.of('a'), f.of('e'), 1));
    add(0x153, joined(f.of('o'), f.of('e'), 1.5));
    add(0x152, joined(f.of('C'), f.of('E'), 1.5));
    {
        const shape a = f.of('A');
        const box ab = ink(a);
        const double apex = mid_x(ab);
        shape left = keep(a, [apex](const box& b) { return b.x1 <= apex + 1; });
        const shape e = f.of('E');
        const box eb = ink(e);
        shape ae = with(left, moved(e, apex - eb.x0 - 0.5, 0));
        ae = with(ae, fit(f.of('-'), {ab.x0 + (apex - ab.x0) * 0.45, 2, apex, 2}));
        ae.right = e.right + apex - eb.x0 - 0.5;
        add(0xC6, ae);
    }
    {
        // The sharp s: a narrow B whose stem runs down to the descenders.
        const shape b = mapped(f.of('B'), 0.8, 0, 0, 1);
        const double stem = stem_x(b, false);
        add(0xDF, struck(f, b, {stem, baseline, stem, 15}, '|'));
    }
    {
        // The eth: a mirrored six, crossed near its top.
        const shape six = mapped(f.of('6'), -1, 0, 0, 1);
        const box sb = ink(six);
        add(0xF0, struck(f, six, {mid_x(sb) - 2, -11, mid_x(sb) + 4, -7}));
        // The thorn: the stems of b and p on one bowl; the capital, the
        // bowl of a D beside the stem of an I.
        add(0xFE, with(f.of('b'), f.of('p')));
        const shape i = f.of('I');
        const double istem = stem_x(i, false);
        const box db = ink(f.of('D'));
        const double dmid = mid_x(db);
        const shape bowl = keep(f.of('D'), [dmid](const box& b) { return b.x1 > dmid; });
        const box bw = ink(bowl);
        const double w = (bw.x1 - bw.x0) * 0.8;
        shape thorn = with(i, fit(bowl, {istem, -7, istem + w, 4}));
        thorn.right = std::max(thorn.right, istem + w + 3);
        add(0xDE, thorn);
    }

    // Punctuation and symbols.
    {
        const shape bang = f.of('!'), query = f.of('?');
        add(0xA1, upside_down(bang, 4));
        add(0xBF, upside_down(query, 4));
        const shape lt = f.of('<'), gt = f.of('>');
        // A chevron stands on the middle of the x-height, tall and wide
        // enough that at the windows' sizes (half a pixel a unit) each arm
        // still climbs a few pixels: smaller, the lower arm rounds flat
        // into a bar and the point drops to the foot.
        auto chevrons = [&](const shape& c, int n) {
            const double w = 6, h = 11, apart = 6, mid = (x_height + baseline) / 2;
            const double x0 = -(w + apart * (n - 1)) / 2;
            shape s = blank(w + apart * (n - 1) + 4);
            for (int k = 0; k < n; ++k)
                s = with(s, fit(c, {x0 + apart * k, mid - h / 2, x0 + apart * k + w, mid + h / 2}));
            return s;
        };
        add(0xAB, chevrons(lt, 2));
        add(0xBB, chevrons(gt, 2));
        add(0x2039, chevrons(lt, 1));
        add(0x203A, chevrons(gt, 1));

        const shape c = f.of('C');
        const box cb = ink(c);
        shape euro = c;
        for (double y : {-4.0, 0.5})
            euro = with(euro, fit(f.of('-'), {cb.x0 - 2.5, y, cb.x0 + (cb.x1 - cb.x0) * 0.6, y}));
        euro.left -= 2;
        add(0x20AC, euro);

        // The pound: the J turned round, its hook at the top, on a foot.
        const shape j = upside_down(f.of('J'), 0);
        const box jb = ink(j);
        shape pound = moved(j, 0, cap_top - jb.y0);
        const double stem = stem_x(pound, false);
        pound = with(pound, fit(f.of('-'), {stem - 4, -1, stem + 5, -1}));
        pound = with(pound, fit(f.of('-'), {stem - 5, baseline, stem + 9, baseline}));
        pound.left = std::min(pound.left, stem - 7);
        pound.right = std::max(pound.right, stem + 11);
        add(0xA3, pound);

        const shape small_c = f.of('c');
        const box scb = ink(small_c);
        add(0xA2, struck(f, small_c, {mid_x(scb) - 1.5, x_height - 3.5, mid_x(scb) + 1.5, baseline + 3.5}));

        const shape y = f.of('Y');
        const box yb = ink(y);
        shape yen = y;
        for (double yy : {0.5, 4.0}) yen = with(yen, fit(f.of('-'), {mid_x(yb) - 5, yy, mid_x(yb) + 5, yy}));
        add(0xA5, yen);

        add(0xB0, f.ring());

        const shape plus = f.of('+');
        const box pl = ink(plus);
        add(0xB1, with(fit(plus, {pl.x0, pl.y0 - 3, pl.x1, pl.y1 - 6}),
                       fit(f.of('-'), {pl.x0, pl.y1 + 1, pl.x1, pl.y1 + 1})));
        const double r = 0.7071;
        const double pcx = mid_x(pl), pcy = (pl.y0 + pl.y1) / 2;
        shape times = mapped(moved(plus, -pcx, -pcy), r, -r, r, r);
        times = moved(scaled(times, 0.8, 0, 0), pcx, pcy);
        times.left = plus.left;
        times.right = plus.right;
        add(0xD7, times);
        const shape dot = f.of('.');
        const box db = ink(dot);
        shape divide = f.of('-');
        const box hb = ink(divide);
        for (double dy : {-5.5, 5.5})
            divide = with(divide, moved(dot, mid_x(hb) - mid_x(db), (hb.y0 + hb.y1) / 2 + dy - (db.y0 + db.y1) / 2));
        add(0xF7, divide);

        // Raised small figures and the fractions.
        auto raised = [&](char ch, box where) {
            const shape s = f.of(ch);
            return fit(s, where);
        };
        const double fw = 7, fh = 11;
        for (auto p : {std::pair<char32_t, char>{0xB9, '1'}, {0xB2, '2'}, {0xB3, '3'}}) {
            shape s = raised(p.second, {-fw / 2, cap_top, fw / 2, cap_top + fh});
            s.left = -fw / 2 - 2;
            s.right = fw / 2 + 2;
            add(p.first, s);
        }
        for (auto p : {std::pair<char32_t, char>{0xAA, 'a'}, {0xBA, 'o'}}) {
            shape s = with(raised(p.second, {-3.5, cap_top, 3.5, cap_top + 7}),
                           fit(f.of('-'), {-3.5, cap_top + 9.5, 3.5, cap_top + 9.5}));
            s.left = -5.5;
            s.right = 5.5;
            add(p.first, s);
        }
        struct fraction {
            char32_t code;
            char top, bottom;
        };
        for (fraction q : {fraction{0xBC, '1', '4'}, {0xBD, '1', '2'}, {0xBE, '3', '4'}}) {
            shape s = blank(22);
            s = with(s, raised(q.top, {-9, cap_top, -3, cap_top + 10}));
            s = with(s, fit(f.of('/'), {-4, cap_top, 4, baseline}));
            s = with(s, raised(q.bottom, {3, baseline - 10, 9, baseline}));
            add(q.code, s);
        }

        add(0xB7, moved(dot, -mid_x(db), (x_height + baseline) / 2 - 3.5 - (db.y0 + db.y1) / 2));

        const shape S = f.of('S');
        const box sb = ink(S);
        shape section = with(fit(S, {sb.x0 + 2, cap_top, sb.x1 - 2, 1}), fit(S, {sb.x0 + 2, -4, sb.x1 - 2, baseline}));
        section.left = S.left + 2;
        section.right = S.right - 2;
        add(0xA7, section);

        const box lb = ink(lt);
        auto or_equal = [&](const shape& s) {
            return with(fit(s, {lb.x0, lb.y0 - 3, lb.x1, lb.y1 - 5}),
                        fit(f.of('-'), {lb.x0, lb.y1 - 1, lb.x1, lb.y1 - 1}));
        };
        shape le = or_equal(lt), ge = or_equal(gt);
        le.left = lt.left;
        le.right = lt.right;
        ge.left = gt.left;
        ge.right = gt.right;
        add(0x2264, le);
        add(0x2265, ge);
        const shape eq = f.of('=');
        const box eb = ink(eq);
        add(0x2260, struck(f, eq, {mid_x(eb) - 3.5, eb.y0 - 4.5, mid_x(eb) + 3.5, eb.y1 + 4.5}));

        // Quotation marks and dashes, from the font's own quotes and hyphen.
        const shape open = f.of('`'), close = f.of('\''), comma = f.of(',');
        add(0x2018, open);
        add(0x2019, close);
        add(0x201A, comma);
        auto pair_of = [&](const shape& s) {
            const box b = ink(s);
            const double w = b.x1 - b.x0 + 2;
            shape two = with(moved(s, -w / 2, 0), moved(s, w / 2, 0));
            two.left = s.left - w / 2;
            two.right = s.right + w / 2;
            return two;
        };
        add(0x201C, pair_of(open));
        add(0x201D, pair_of(close));
        add(0x201E, pair_of(comma));
        add(0x2013, f.of('-'));
        shape dash = mapped(f.of('-'), 1.9, 0, 0, 1);
        dash.left *= 1.9;
        dash.right *= 1.9;
        add(0x2014, dash);
        shape dots = blank(3 * (f.of('.').right - f.of('.').left));
        for (int k = -1; k <= 1; ++k) dots = with(dots, moved(dot, k * (f.of('.').right - f.of('.').left), 0));
        add(0x2026, dots);
        // The no-break space is a space; a soft hyphen shows nothing.
        add(0xA0, f.of(' '));
        add(0xAD, blank(0));
    }

    std::sort(out.begin(), out.end(), [](const composed& a, const composed& b) { return a.code < b.code; });
    return out;
}

}  // namespace fontgen

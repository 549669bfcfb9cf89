// SPDX-License-Identifier: GPL-3.0-or-later
// Filled shapes: bars and pie slices.
#include <cmath>
#include <initializer_list>

#include "graphics/bgi.h"
#include "graphics/bgi_state.h"
#include "platform/pc.h"

using bgi::st;

namespace {

// The empty pattern fills with the background; every other pattern fills
// solid in the fill colour (the game uses only the solid one).
int fill_colour() { return st.fill_pattern == empty_fill ? 0 : st.fill_colour; }

const double pi = 3.14159265358979323846;

// The angle of the offset (dx, dy) from a centre in degrees, 0 to 360,
// counter-clockwise on the screen (y grows downwards) from three o'clock.
double angle_of(double dx, double dy) {
    double a = std::atan2(-dy, dx) * 180.0 / pi;
    return a < 0 ? a + 360.0 : a;
}

// Whether angle a lies in the sector from start through sweep degrees.
bool in_sector(double a, double start, double sweep) {
    double d = a - start;
    while (d < 0) d += 360.0;
    while (d >= 360.0) d -= 360.0;
    const double slack = 1e-9;
    return d <= sweep + slack || d >= 360.0 - slack;
}

// A pixel at offset (dx, dy) belongs to the disc of radius r when it lies
// within half a pixel outside the ideal circle: the same pixels a midpoint
// circle encloses.
bool in_disc(double dx, double dy, double r) { return dx * dx + dy * dy <= r * r + r; }

}  // namespace

void bar(int left, int top, int right, int bottom) {
    int64_t ox = st.vp_left, oy = st.vp_top;
    bgi::fill_rect(ox + left, oy + top, ox + right, oy + bottom, fill_colour());
}

// Fills the sector from start_angle counter-clockwise to end_angle (wrapping
// past 360 when the end is smaller) in the fill colour, then outlines it in
// the drawing colour: the arc and both radii, or only the circle for a whole
// disc.
void pieslice(int x, int y, int start_angle, int end_angle, int radius) {
    if (radius < 0) return;
    int64_t cx = int64_t(st.vp_left) + x, cy = int64_t(st.vp_top) + y;
    double r = radius;
    bgi::rect clip = bgi::clip_rect();
    if (clip.left > clip.right || clip.top > clip.bottom) return;
    if (cx + radius < clip.left || cx - radius > clip.right || cy + radius < clip.top ||
        cy - radius > clip.bottom)
        return;

    int start = start_angle % 360;
    if (start < 0) start += 360;
    int64_t sweep = int64_t(end_angle) - start_angle;
    bool whole = sweep >= 360 || sweep <= -360;
    if (!whole) {
        sweep %= 360;
        if (sweep < 0) sweep += 360;
        // A slice from an angle back to itself (0 to 360, 90 to 450) is whole;
        // the same start and end (90 to 90) is an empty sector.
    }

    // The fill, row by row over the part of the bounding box that can be seen.
    int64_t top = cy - radius < clip.top ? clip.top : cy - radius;
    int64_t bottom = cy + radius > clip.bottom ? clip.bottom : cy + radius;
    int64_t left = cx - radius < clip.left ? clip.left : cx - radius;
    int64_t right = cx + radius > clip.right ? clip.right : cx + radius;
    uint8_t fc = uint8_t(fill_colour());
    for (int64_t py = top; py <= bottom; ++py) {
        double dy = double(py - cy);
        for (int64_t px = left; px <= right; ++px) {
            double dx = double(px - cx);
            if (!in_disc(dx, dy, r)) continue;
            if (!whole && (dx != 0 || dy != 0) && !in_sector(angle_of(dx, dy), start, double(sweep)))
                continue;
            pc::vga[py][px] = fc;
        }
    }

    // The outline: the circle's boundary pixels within the sector.
    int colour = st.colour;
    if (radius <= 4096) {
        // Midpoint circle, eight octants at a time.
        int64_t ox = radius, oy = 0, err = 1 - radius;
        while (ox >= oy) {
            const int64_t pts[8][2] = {{ox, oy},  {oy, ox},  {-oy, ox},  {-ox, oy},
                                       {-ox, -oy}, {-oy, -ox}, {oy, -ox},  {ox, -oy}};
            for (const auto& p : pts)
                if (whole || in_sector(angle_of(double(p[0]), double(p[1])), start, double(sweep)))
                    bgi::put_pixel(cx + p[0], cy + p[1], colour);
            ++oy;
            if (err < 0) {
                err += 2 * oy + 1;
            } else {
                --ox;
                err += 2 * (oy - ox) + 1;
            }
        }
    } else {
        // A circle too large to walk: its boundary is every disc pixel in
        // view with a neighbour outside the disc.
        for (int64_t py = top; py <= bottom; ++py) {
            double dy = double(py - cy);
            for (int64_t px = left; px <= right; ++px) {
                double dx = double(px - cx);
                if (!in_disc(dx, dy, r)) continue;
                if (in_disc(dx - 1, dy, r) && in_disc(dx + 1, dy, r) && in_disc(dx, dy - 1, r) &&
                    in_disc(dx, dy + 1, r))
                    continue;
                if (whole || in_sector(angle_of(dx, dy), start, double(sweep)))
                    bgi::put_pixel(px, py, colour);
            }
        }
    }
    if (!whole) {
        for (double a : {double(start), double(start + sweep)}) {
            double rad = a * pi / 180.0;
            int64_t ex = cx + int64_t(std::lround(r * std::cos(rad)));
            int64_t ey = cy - int64_t(std::lround(r * std::sin(rad)));
            bgi::line(cx, cy, ex, ey, colour);
        }
    }
    pc::vga_touched();
}

// Filled bars, pie slices and lines.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/bgi_internal.h"

void bgi_fill_rect(long left, long top, long right, long bottom, int c) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (bgi.clip) {
        left = std::max(left, 0L);
        top = std::max(top, 0L);
        right = std::min(right, long(bgi.vp_right) - bgi.vp_left);
        bottom = std::min(bottom, long(bgi.vp_bottom) - bgi.vp_top);
    }
    // To screen coordinates, then within VGA memory.
    long l = left + bgi.vp_left, r = right + bgi.vp_left;
    long t = top + bgi.vp_top, b = bottom + bgi.vp_top;
    l = std::max(l, 0L);
    t = std::max(t, 0L);
    r = std::min(r, long(pc::vga_columns - 1));
    b = std::min(b, long(pc::vga_rows - 1));
    if (l > r || t > b) return;
    for (long y = t; y <= b; ++y) std::memset(&pc::vga[y][l], c & 15, size_t(r - l + 1));
}

void bgi_line(long x0, long y0, long x1, long y1, int c) {
    const long dx = std::labs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const long dy = -std::labs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    long err = dx + dy;
    for (;;) {
        bgi_put(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void bar(int left, int top, int right, int bottom) {
    bgi_fill_rect(left, top, right, bottom, bgi.fill_pattern == empty_fill ? 0 : bgi.fill_colour);
    pc::vga_touched();
}

namespace {

constexpr double pi = 3.14159265358979323846;

// Whether the direction angle (degrees, 0 to 360) lies in the sector from
// start counter-clockwise to end.
bool in_sector(double angle, double start, double end) {
    return (angle >= start && angle <= end) || (angle + 360 >= start && angle + 360 <= end);
}

}  // namespace

// Angles count counter-clockwise from three o'clock as on the display, where
// y grows downwards. An end below the start wraps past 360 degrees.
void pieslice(int x, int y, int start_angle, int end_angle, int radius) {
    if (radius < 0) radius = -radius;
    radius = std::min(radius, 4096);  // far beyond the screen; keeps the loops bounded
    double start = std::fmod(double(start_angle), 360.0);
    if (start < 0) start += 360;
    double end = std::fmod(double(end_angle), 360.0);
    if (end < 0) end += 360;
    const bool full = (end_angle - start_angle) % 360 == 0 && end_angle != start_angle;
    if (end <= start && !full) end += 360;
    if (full) {
        start = 0;
        end = 360;
    }

    const long limit = long(radius) * radius + radius;  // the disc up to the rim's pixels
    const int fill = bgi.fill_pattern == empty_fill ? 0 : bgi.fill_colour;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            if (long(dx) * dx + long(dy) * dy > limit) continue;
            if (!full && !(dx == 0 && dy == 0)) {
                double a = std::atan2(-double(dy), double(dx)) * 180 / pi;
                if (a < 0) a += 360;
                if (!in_sector(a, start, end)) continue;
            }
            bgi_put(long(x) + dx, long(y) + dy, fill);
        }

    // The outline: the arc, and for a slice its two radii.
    const int steps = std::max(16, int(2 * pi * radius * 2));
    const double span = end - start;
    for (int i = 0; i <= steps; ++i) {
        const double a = (start + span * i / steps) * pi / 180;
        bgi_put(long(x) + std::lround(radius * std::cos(a)), long(y) - std::lround(radius * std::sin(a)), bgi.colour);
    }
    if (!full) {
        for (double a : {start, end}) {
            const double r = a * pi / 180;
            bgi_line(x, y, long(x) + std::lround(radius * std::cos(r)), long(y) - std::lround(radius * std::sin(r)),
                     bgi.colour);
        }
    }
    pc::vga_touched();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels, lines and rectangles into VGA memory, clipped so that no
// coordinates, however wild, can write outside it.
#include <cmath>
#include <cstdlib>

#include "graphics/bgi_state.h"
#include "platform/pc.h"

namespace bgi {

namespace {

bool inside(const rect& r, int64_t x, int64_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Bresenham's line from (x0, y0) to (x1, y1), both ends included, plotting
// only what lies in r.
void bresenham(int64_t x0, int64_t y0, int64_t x1, int64_t y1, const rect& r, uint8_t c) {
    int64_t dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
    int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t err = dx + dy;
    for (;;) {
        if (inside(r, x0, y0)) pc::vga[y0][x0] = c;
        if (x0 == x1 && y0 == y1) break;
        int64_t e2 = 2 * err;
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

// Cuts the segment down to the part within r grown by a margin (Liang and
// Barsky); false when nothing of it is left.
bool cut(double& x0, double& y0, double& x1, double& y1, const rect& r) {
    const double m = 2;
    double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
    double p[4] = {-dx, dx, -dy, dy};
    double q[4] = {x0 - (double(r.left) - m), (double(r.right) + m) - x0, y0 - (double(r.top) - m),
                   (double(r.bottom) + m) - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    double ax = x0 + t0 * dx, ay = y0 + t0 * dy, bx = x0 + t1 * dx, by = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    x1 = bx;
    y1 = by;
    return true;
}

}  // namespace

void put_pixel(int64_t x, int64_t y, int colour) {
    rect r = clip_rect();
    if (!inside(r, x, y)) return;
    pc::vga[y][x] = uint8_t(colour & 15);
    pc::vga_touched();
}

void fill_rect(int64_t left, int64_t top, int64_t right, int64_t bottom, int colour) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    rect r = clip_rect();
    if (left < r.left) left = r.left;
    if (top < r.top) top = r.top;
    if (right > r.right) right = r.right;
    if (bottom > r.bottom) bottom = r.bottom;
    if (left > right || top > bottom) return;
    for (int64_t y = top; y <= bottom; ++y)
        for (int64_t x = left; x <= right; ++x) pc::vga[y][x] = uint8_t(colour & 15);
    pc::vga_touched();
}

void line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int colour) {
    rect r = clip_rect();
    if (r.left > r.right || r.top > r.bottom) return;
    if ((x0 < r.left && x1 < r.left) || (x0 > r.right && x1 > r.right) || (y0 < r.top && y1 < r.top) ||
        (y0 > r.bottom && y1 > r.bottom))
        return;
    uint8_t c = uint8_t(colour & 15);
    // Short lines are walked whole, so that a clipped line has exactly the
    // pixels of the unclipped one; long ones are first cut to the clip area.
    const int64_t walk_limit = 1 << 14;
    if (std::llabs(x1 - x0) > walk_limit || std::llabs(y1 - y0) > walk_limit) {
        double ax = double(x0), ay = double(y0), bx = double(x1), by = double(y1);
        if (!cut(ax, ay, bx, by, r)) return;
        x0 = int64_t(std::lround(ax));
        y0 = int64_t(std::lround(ay));
        x1 = int64_t(std::lround(bx));
        y1 = int64_t(std::lround(by));
    }
    bresenham(x0, y0, x1, y1, r, c);
    pc::vga_touched();
}

}  // namespace bgi

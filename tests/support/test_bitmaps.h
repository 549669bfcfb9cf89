// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmaps made in memory for tests of pictures, selectors and the face.
#pragma once

#include <functional>
#include <memory>

#include "graphics/bitmap.h"

// A bitmap whose pixel (x, y) has colour colour_at(x, y); 0 is transparent.
std::unique_ptr<bitmap> make_bitmap(const std::function<int(int x, int y)>& colour_at);
// Opaque everywhere in colour c.
std::unique_ptr<bitmap> solid_bitmap(int c);

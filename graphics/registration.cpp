// SPDX-License-Identifier: GPL-3.0-or-later
// Registering the graphics driver and the fonts, which are linked into the
// program and so always there. Built apart from the graphics library and
// linked into every program but the tests, which link a stand-in that can
// make registering fail (tests/support/faults.cpp).
#include "graphics/bgi.h"

int registerbgidriver(const void* driver) { return linked_driver_number(driver); }

int registerbgifont(const void* font) { return linked_font_number(font); }

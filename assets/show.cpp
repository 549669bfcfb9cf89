// SPDX-License-Identifier: GPL-3.0-or-later
// Showing sprites as pictures.
#include "assets/show.h"

#include <new>

#include "assets/alloc.h"
#include "graphics/picture.h"

picture* show_if_loaded(bitmap* b, int x, int y) {
    if (b == nullptr) return nullptr;
    return new (std::nothrow) picture(b, x, y, picture::in_front, nullptr);
}

picture* show_required(bitmap* b, int x, int y) {
    picture* p = new (std::nothrow) picture(b, x, y, picture::in_front, nullptr);
    check_alloc(p);
    return p;
}

void del_picture::operator()(picture* p) const { del(p); }

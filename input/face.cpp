// SPDX-License-Identifier: GPL-3.0-or-later
// The game's face at the bottom right of the screen, in one of its states.
#include <cstdio>
#include <new>

#include "assets/alloc.h"
#include "assets/assets.h"
#include "graphics/picture.h"
#include "graphics/screen.h"
#include "input/selector.h"

void show_face(const int state) {
    static picture* face = nullptr;
    constexpr int face_x = 490, face_y = 430;

    bitmap* sprite = nullptr;
    switch (state) {
        case -2: sprite = nullptr; break;  // no face
        case -1: sprite = facesad; break;
        case 0: sprite = face0; break;
        case 1: sprite = face1; break;
        case 2: sprite = face2; break;
        case 3: sprite = face3; break;
        case 4: sprite = face4; break;
        default:
            close_screen();
            std::fputs("show_face error ", stderr);
            abnormal_program_termination();
    }

    del(face);
    if (state != -2) {
        face = new (std::nothrow) picture(sprite, face_x, face_y, picture::in_front, nullptr);
        check_alloc(face);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The opening: below the logo a row of four faces changes, one column after
// another, through the five faces into the four fruits of the stages.
#include <new>

#include "assets/alloc.h"
#include "assets/assets.h"
#include "assets/show.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/picture.h"
#include "input/commands.h"
#include "shell/shell.h"
#include "sound/timing.h"

namespace {

const int numb_animate = 4;

}  // namespace

void opening_sequence() {
    command com = None;
    picture* animate[numb_animate] = {nullptr, nullptr, nullptr, nullptr};
    bitmap* const faces[5] = {face0, face1, face2, face3, face4};
    bitmap* const fruits[numb_animate] = {strawberry, plum, banana, pineapple};
    const int animate_y_pos = int(getmaxy() * 0.8);

    setfillstyle(solid_fill, w_black);
    bar(130, animate_y_pos - 20, 510, animate_y_pos + 70);

    // Once a poll has seen a command there are no more waits or polls: the
    // column runs through to its fruit and the row is complete.
    for (int count = 0; count < numb_animate && com == None; ++count) {
        const int x = 150 + 100 * count;
        for (bitmap* face : faces) {
            animate[count] = show_if_loaded(face, x, animate_y_pos);
            if (com == None) {
                vx_delay(300);
                com = get_command(nullptr);
            }
            del(animate[count]);
        }
        animate[count] = show_if_loaded(fruits[count], x, animate_y_pos);
        if (com == None) {
            vx_delay(300);
            com = get_command(nullptr);
        }
    }
    if (com == None) vx_delay(2000);

    for (picture*& p : animate) del(p);

    // The command that skipped the row is not for the menu, nor is any key
    // still waiting.
    flush_commands();
}

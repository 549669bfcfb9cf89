// SPDX-License-Identifier: GPL-3.0-or-later
// The closing display of a stage: its headline and fruit name, and 60 of its
// fruits appearing one by one around the text, then vanishing in the order
// they came. It plays silently and leaves the sound level as it found it.
#include <new>
#include <sstream>
#include <string>

#include "assets/alloc.h"
#include "base/settings.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/picture.h"
#include "input/commands.h"
#include "platform/host.h"
#include "quiz/game_state.h"
#include "sound/timing.h"

namespace {

constexpr int fruits = 60;

}  // namespace

void end_of_stage(game_state& g) {
    flush_commands();

    picture* pattern[fruits];
    for (picture*& p : pattern) p = nullptr;

    cleardevice();
    setusercharsize(300, 100, 300, 100);
    setcolor(w_red);
    settextjustify(centre_text, centre_text);

    // After the last stage the read of the line after its terminator failed.
    std::ostringstream o;
    if (!g.in->fail())
        o << "End of Stage " << g.stage;
    else
        o << "End of Quiz";
    outtextxy(getmaxx() / 2, getmaxy() / 2, o.str().c_str());

    setusercharsize(200, 100, 200, 100);
    outtextxy(getmaxx() / 2, getmaxy() / 2 + 30, stage_fruit_name(g.stage));
    o << ". " << stage_fruit_name(g.stage);
    host::say(o.str().c_str());

    const int16_t save_sound_level = sound_level;
    sound_level = 0;

    bitmap* fruit = stage_fruit(g.stage);
    for (int p = 0; p < fruits; ++p) {
        const int x = static_cast<int>(vxrand(static_cast<float>(getmaxx() - 60)));
        int y = static_cast<int>(vxrand(static_cast<float>(getmaxy() - 60)));
        // Keep clear of the two lines of text.
        if (y > getmaxy() / 2 - 70 && y < getmaxy() / 2 + 50 && x > 150 && x < 490) y += 120;
        if (fruit != nullptr) pattern[p] = new (std::nothrow) picture(fruit, x, y, picture::in_front, nullptr);
        vx_delay(100);
    }
    for (picture*& p : pattern) del(p);

    sound_level = save_sound_level;
}

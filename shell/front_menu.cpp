// SPDX-License-Identifier: GPL-3.0-or-later
// The front menu, the program's main loop: a pointing hand over four choices,
// and the sound icon.
#include <new>

#include "assets/alloc.h"
#include "assets/assets.h"
#include "base/identity.h"
#include "base/settings.h"
#include "graphics/bgi.h"
#include "graphics/bitmap.h"
#include "graphics/colours.h"
#include "graphics/picture.h"
#include "graphics/title.h"
#include "input/commands.h"
#include "input/selector.h"
#include "quiz/game.h"
#include "records/help.h"
#include "records/high_scores.h"
#include "shell/shell.h"

const menu_entry front_menu[4] = {
    {"Start", quiz},
    {"High Scores", high_scores},
    {"Sound", switch_sound},
    {"Help", show_help},
};

void switch_sound() {
    if (sound_level == 2)
        sound_level = 0;
    else
        ++sound_level;
    rewrite_front_screen = 0;  // only the icon changes
}

namespace {

// The sound line's words at each level, as the help names them.
const char* const sound_words[3] = {"Sound: off", "Sound: tunes", "Sound: richer tunes"};

// The names end at x, the first line's top at y, one line every gap pixels.
// Returns where the widest name begins.
int draw_front_screen(const int x, const int y, const int gap) {
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    clearviewport();
    draw_title();

    // The names end at one line on the right, with the hand beside them.
    setusercharsize(220, 100, 220, 100);
    settextjustify(right_text, top_text);
    int widest = 0;
    for (int i = 0; i < 4; ++i) {
        outtextxy(x, y + gap * i, front_menu[i].name);
        const int w = textwidth(front_menu[i].name);
        if (w > widest) widest = w;
    }

    setusercharsize(150, 100, 150, 100);
    settextjustify(centre_text, top_text);
    outtextxy(getmaxx() / 2, getmaxy() - 80,
              "Use up and down arrows to move, return to select and escape to exit.");

    // The notice and the version behind it as one centred line.
    settextjustify(left_text, top_text);
    setcolor(w_mid_green);
    const int wc = textwidth(copyright);
    const int wv = textwidth(version);
    outtextxy((getmaxx() - wc - wv) / 2, getmaxy() - 40, copyright);
    outtextxy((getmaxx() + wc - wv) / 2, getmaxy() - 40, version);
    return x - widest;
}

}  // namespace

void run_front_menu(selector*& front) {
    const int x = 300;
    const int y = 110;
    const int gap = 50;
    // The hand stands 10 pixels right of the names and 15 below each line's top.
    front = new (std::nothrow) selector(x + 10, y + 15, gap, 4);
    check_alloc(front);
    sound_level = 1;
    rewrite_front_screen = 1;

    // Each line is the band from its name to the hand, one gap tall.
    static const char* words[4] = {front_menu[0].name, front_menu[1].name, nullptr, front_menu[3].name};
    front->words = words;
    int names_left = 0;

    command com = None;
    while (com != Exit) {
        if (rewrite_front_screen == 1) names_left = draw_front_screen(x, y, gap);
        rewrite_front_screen = 1;
        front->place_lines(names_left, y, x + 10 + sprite_size - 1, y + gap - 1);
        words[2] = sound_words[sound_level];

        bitmap* const icons[3] = {sound0, sound1, sound2};
        picture* sound_level_pict =
            new (std::nothrow) picture(icons[sound_level], 150, 200, picture::in_front, nullptr);
        check_alloc(sound_level_pict);
        front->point_at(front->selection());

        com = None;
        bool to_settings = false;
        while (com != Enter && com != Exit && !to_settings) {
            char key = 0;
            com = get_command(&key);
            if (com == Up)
                (*front)++;
            else if (com == Down)
                (*front)--;
            // The settings have a key of their own (the gamepad's Y, the
            // page's settings button give it too), so that the menu shows
            // what it always showed.
            to_settings = key == 's' || key == 'S' || last_other_key == settings_key;
        }
        del(sound_level_pict);
        front->hide();
        if (to_settings)
            settings_screen();
        else if (com == Enter)
            front_menu[front->selection() - 1].f();
    }
    front->words = nullptr;
}

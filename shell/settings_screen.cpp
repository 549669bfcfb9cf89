// SPDX-License-Identifier: GPL-3.0-or-later
// The settings screen, in the front menu's look: reading aloud and the time a
// question gives, each a line the hand changes, and a line back to the menu.
// Every change is kept for the player at once.
#include <new>
#include <string>

#include "assets/alloc.h"
#include "base/player_settings.h"
#include "graphics/bgi.h"
#include "graphics/bitmap.h"
#include "graphics/colours.h"
#include "graphics/title.h"
#include "input/commands.h"
#include "input/selector.h"
#include "platform/host.h"
#include "shell/shell.h"

namespace {

const int names_right = 470;  // where the lines end, the hand beside them
const int first_top = 110;
const int gap = 50;
const int lines = 3;
const int back_line = 3;

const char* const read_words[2] = {"Read aloud: off", "Read aloud: on"};
const char* const time_words[3] = {"Time: the game's own", "Time: twice as long", "Time: no limit"};

std::string line_text(int line) {
    if (line == 1) return read_words[chosen_settings.read_aloud ? 1 : 0];
    if (line == 2) return time_words[int(chosen_settings.time)];
    return "Back";
}

// The line's band, from the widest text the line can show to the hand.
void draw_line(int line) {
    const int top = first_top + gap * (line - 1);
    setfillstyle(solid_fill, w_black);
    bar(0, top, names_right, top + gap - 1);
    setusercharsize(220, 100, 220, 100);
    settextjustify(right_text, top_text);
    setcolor(w_white);
    outtextxy(names_right, top, line_text(line).c_str());
    settextjustify(left_text, top_text);
}

void draw_screen(const char* note) {
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    cleardevice();
    draw_title_and_heading("Settings");
    for (int line = 1; line <= lines; ++line) draw_line(line);
    setusercharsize(150, 100, 150, 100);
    settextjustify(centre_text, top_text);
    setcolor(w_white);
    outtextxy(getmaxx() / 2, getmaxy() - 80, "Up and down arrows move, return changes, escape goes back.");
    if (note != nullptr) {
        setcolor(w_yellow);
        outtextxy(getmaxx() / 2, getmaxy() - 50, note);
    }
    settextjustify(left_text, top_text);
}

// One setting moved on (forwards, or back with Left), round its values.
void change(int line, bool back) {
    if (line == 1) {
        chosen_settings.read_aloud = !chosen_settings.read_aloud;
        // Whatever was still being read stops with it.
        if (!chosen_settings.read_aloud) host::stop_speaking();
    } else if (line == 2) {
        chosen_settings.time = time_allowed((int(chosen_settings.time) + (back ? 2 : 1)) % 3);
    }
}

// Keeps the change on the line in the player's file, and nothing else: a
// setting given on the command line holds for this run only, so the file's
// other setting is kept as the file has it, not as this run plays it.
bool keep_change(int line) {
    player_settings kept;
    read_settings(settings_file(), kept);
    if (line == 1) {
        kept.read_aloud = chosen_settings.read_aloud;
    } else {
        kept.time = chosen_settings.time;
    }
    return write_settings(settings_file(), kept);
}

const char* const not_kept = "These settings hold until the game ends: they cannot be kept.";

}  // namespace

void settings_screen() {
    const char* note = nullptr;
    draw_screen(note);
    selector* hand = new (std::nothrow) selector(names_right + 10, first_top + 15, gap, lines);
    check_alloc(hand);
    // Each line is the band from the left of the screen to the hand, one gap tall.
    hand->place_lines(0, first_top, names_right + 10 + sprite_size - 1, first_top + gap - 1);
    std::string texts[lines];
    const char* words[lines];
    const auto name_lines = [&] {
        for (int i = 0; i < lines; ++i) {
            texts[i] = line_text(i + 1) + ".";
            words[i] = texts[i].c_str();
        }
    };
    name_lines();
    hand->words = words;
    host::say("Settings. Up and down arrows move, return changes, escape goes back.");
    hand->point_at(1);

    command com = None;
    while (com != Exit) {
        com = get_command(nullptr);
        const int line = hand->selection();
        if (com == Up) {
            (*hand)++;
        } else if (com == Down) {
            (*hand)--;
        } else if (com == Enter && line == back_line) {
            break;
        } else if (com == Enter || ((com == Left || com == Right) && line != back_line)) {
            change(line, com == Left);
            name_lines();
            if (!keep_change(line) && note == nullptr) {
                note = not_kept;
                hand->words = nullptr;
                hand->hide();
                draw_screen(note);
                hand->point_at(line);
                hand->words = words;
                host::say(note);
            }
            draw_line(line);
            host::say(words[line - 1]);
        }
    }
    hand->words = nullptr;
    delete hand;  // its hand goes with it
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the game for its README, played on the headless host from the
// built game directory: the opening, the front menu, the quiz screen, a
// question turn, the closing display of a stage, the help screen and the
// high-score table.
//
//   tarnwick_screenshots <game dir> <out dir>
//
// Each screen is played as a player would (keys at the moments they would
// press them) and photographed when it shows what it is there to show.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/assets.h"
#include "base/settings.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/picture.h"
#include "graphics/screen.h"
#include "input/commands.h"
#include "input/selector.h"
#include "quiz/game.h"
#include "quiz/game_state.h"
#include "records/help.h"
#include "records/high_scores.h"
#include "shell/shell.h"
#include "sound/timing.h"
#include "tests/support/screen_reading.h"
#include "tests/support/scripted_host.h"

namespace {

std::string out_dir;
bool all_written = true;

void shoot(const char* name) {
    const std::string path = out_dir + "/" + name + ".png";
    if (!headless::write_png(path)) {
        std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        all_written = false;
    } else {
        std::printf("%s\n", path.c_str());
    }
}

// Whether the pointing hand stands with its top left corner at (x, y).
bool hand_at(int x, int y) { return headless::count_colour(x + 20, y, x + 35, y + 10, w_white) > 20; }

int bar_grey() { return screen_reading::bar_grey(); }
int bar_red() { return screen_reading::bar_red(); }

void press(int key) { headless::key_at(headless::now_us(), key); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarnwick_screenshots <game dir> <out dir>\n");
        return 2;
    }
    out_dir = std::filesystem::absolute(argv[2]).string();
    // Played in a copy of the game directory, so that a high score reached
    // on the way never touches the real table.
    std::error_code e;
    char temp_template[] = "/tmp/tarnwick-shots-XXXXXX";
    const char* temp = mkdtemp(temp_template);
    if (!temp) return 2;
    std::filesystem::copy(argv[1], temp, std::filesystem::copy_options::recursive, e);
    if (e || chdir(temp) != 0) {
        std::fprintf(stderr, "%s: cannot be copied to %s\n", argv[1], temp);
        return 2;
    }
    headless::reset();
    load_assets();
    screen* s = new screen;
    randomize();
    flush_commands();
    sound_level = 0;

    // The logo with the row of faces turned into fruits.
    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    cleardevice();
    logo();
    bool shot = false;
    headless::on_poll = [&] {
        // The pineapple's crown in the last column: the row is complete.
        if (!shot && headless::count_colour(450, 383, 499, 400, w_light_green) > 20) {
            shoot("opening");
            shot = true;
        }
    };
    opening_sequence();

    // The front menu with the hand on "Start".
    shot = false;
    selector* front = nullptr;
    headless::on_poll = [&] {
        if (!shot && hand_at(310, 125) && headless::count_colour(150, 200, 199, 249, w_light_grey) > 0) {
            shoot("menu");
            shot = true;
            press(headless::key_escape);
        }
    };
    run_front_menu(front);
    delete front;

    // A game: three answers given at once, then a question with the hand on
    // the second answer and the time bar a quarter gone; Escape ends it.
    sound_level = 1;
    int turn = 0;
    bool at_go = false, answering = false;
    shot = false;
    int64_t last_press = 0;
    bool marks_shot = false;
    bool quiz_chosen = false;
    int64_t tick_seen = -1;
    headless::on_poll = [&] {
        // The first answer marked: a tick beside the right one and, after a
        // wrong choice, crosses beside the others, all shown a second later.
        if (!marks_shot && headless::count_colour(510, 180, 559, 409, w_light_green) > 50) {
            if (tick_seen < 0) tick_seen = headless::now_us();
            if (headless::now_us() - tick_seen > 1000000) {
                shoot("marks");
                marks_shot = true;
            }
        }
        if (shot) {
            // Through a high-score entry, should the three answers earn one.
            if (headless::now_us() - last_press > 200000) {
                last_press = headless::now_us();
                press(headless::key_return);
            }
            return;
        }
        // The quiz screen, where the hand starts beside the game's own quiz
        // at the top: photographed, and that quiz chosen.
        if (!quiz_chosen && hand_at(430, 95)) {
            shoot("quizzes");
            quiz_chosen = true;
            press(headless::key_return);
        } else if (!at_go && hand_at(585, 15)) {
            at_go = true;
            press(headless::key_return);
        } else if (at_go && !answering && bar_red() > 0) {
            answering = true;
            if (turn < 3) press(headless::key_return);
            else press(headless::key_down);
        } else if (answering && bar_red() == 0) {
            at_go = answering = false;
            ++turn;
        } else if (answering && turn >= 3 && bar_grey() > 21 * 58) {
            shoot("question");
            shot = true;
            press(headless::key_escape);
        }
    };
    quiz();

    // The closing display of stage 1, all sixty strawberries out.
    {
        game_state g;
        g.stage = 1;
        g.file.open("qse");
        // As after a stage's last turn, whose windows leave the whole screen
        // as the drawing area.
        setviewport(0, 0, getmaxx(), getmaxy(), 0);
        settextstyle(small_font, horiz_dir, user_char_size);
        shot = false;
        headless::on_poll = [&] {
            if (!shot && picture::num_pict == 60) {
                shoot("stage_end");
                shot = true;
            }
        };
        end_of_stage(g);
    }

    // The help screen and the high-score table, each until a key.
    for (int screen_no = 0; screen_no < 2; ++screen_no) {
        shot = false;
        headless::on_poll = [&] {
            if (!shot) {
                shoot(screen_no == 0 ? "help" : "scores");
                shot = true;
                press(headless::key_return);
            }
        };
        if (screen_no == 0)
            show_help();
        else
            high_scores();
    }

    headless::on_poll = nullptr;
    free_assets();
    delete s;
    std::filesystem::remove_all(temp, e);
    return all_written ? 0 : 1;
}

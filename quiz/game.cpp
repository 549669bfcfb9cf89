// SPDX-License-Identifier: GPL-3.0-or-later
// One game: the stages of the question file in order, each with its screen,
// its questions asked in a random order, and its closing display; then the
// high-score entry.
#include "quiz/game.h"

#include <new>
#include <string>

#include "assets/alloc.h"
#include "assets/assets.h"
#include "assets/show.h"
#include "base/data_file.h"
#include "base/identity.h"
#include "base/quiz_list.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/picture.h"
#include "graphics/title.h"
#include "graphics/win.h"
#include "input/selector.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "quiz/game_state.h"
#include "quiz/quiz_screen.h"
#include "records/high_scores.h"
#include "sound/timing.h"

namespace {

constexpr int questions_per_stage = 15;
constexpr int last_fruit_stage = 4;

win* new_win(float x, float y, float w, float h, w_colours back, w_colours text) {
    win* p = new (std::nothrow) win(x, y, w, h, back, text);
    check_alloc(p);
    return p;
}

void draw_stage_screen(game_state& g) {
    cleardevice();
    draw_title();

    g.win_stage = new_win(300, 0, 50, 20, w_black, w_white);
    g.win_stage->display(g.stage);
    g.win_score = new_win(460, 12, 50, 20, w_black, w_white);
    g.win_score->display(g.score);
    g.win_qs_remaining = new_win(320, 25, 50, 20, w_black, w_white);

    // The labels end where their windows begin; the blank at their end is
    // the gap.
    setcolor(w_light_grey);
    setusercharsize(200, 100, 200, 100);
    settextjustify(right_text, top_text);
    outtextxy(300, 0, "Stage ");
    outtextxy(460, 12, "Score ");
    outtextxy(320, 25, "Questions ");

    settextjustify(left_text, top_text);
    outtextxy(0, 440, "Lives");
    for (int l = 0; l < g.num_lives; ++l) g.lives[l] = show_if_loaded(life, 55 + 30 * l, 430);

    g.num_bonuses = 0;
    outtextxy(233, 440, "Bonus");
    setusercharsize(100, 100, 100, 100);
    outtextxy(233, 460, stage_fruit_name(g.stage));

    g.face_state = 0;
    show_face(0);

    std::string words = "Stage " + std::to_string(g.stage) + ". Score " + std::to_string(g.score) + ". Lives " +
                        std::to_string(g.num_lives) + ".";
    if (stage_fruit(g.stage) != nullptr) words += std::string(" Bonus: ") + stage_fruit_name(g.stage) + ".";
    host::say(words.c_str());

    g.win_q = new_win(0, 70, 610, 100, w_blue_grey, w_white);
    for (int i = 0; i < 4; ++i) g.win_ans[i] = new_win(40, answer_row(i), 470, 50, w_dark_grey, w_white);

    g.pict_go = show_required(go, 550, 0);
    g.pict_button1 = show_required(button1, 560, answer_row(0));
    g.pict_button2 = show_required(button2, 560, answer_row(1));
    g.pict_button3 = show_required(button3, 560, answer_row(2));
    g.pict_button4 = show_required(button4, 560, answer_row(3));
}

// The stage's sprites go; its windows stay on the screen as they are until
// the closing display or the next stage clears it.
void clean_up_stage(game_state& g) {
    while (g.num_bonuses > 0) {
        --g.num_bonuses;
        del(g.bonuses[g.num_bonuses]);
    }
    for (int l = g.num_lives; l > 0;) {
        --l;
        del(g.lives[l]);
    }
    show_face(-2);
    del(g.pict_go);
    del(g.pict_button1);
    del(g.pict_button2);
    del(g.pict_button3);
    del(g.pict_button4);

    delete g.win_stage;
    delete g.win_score;
    delete g.win_qs_remaining;
    delete g.win_q;
    g.win_stage = g.win_score = g.win_qs_remaining = g.win_q = nullptr;
    for (win*& w : g.win_ans) {
        delete w;
        w = nullptr;
    }
}

void play_stage(game_state& g) {
    draw_stage_screen(g);
    const question_stage& stage = g.reader->read_stage();

    shuffle_order(g.q_pos, stage.qs_in_stage);
    g.q_count = stage.qs_in_stage < questions_per_stage ? stage.qs_in_stage : questions_per_stage;
    g.q_index = 0;

    while (g.q_count > 0 && g.com != Exit && g.num_lives > 0) question_turn(g);

    clean_up_stage(g);
    if (g.com != Exit && g.num_lives > 0) end_of_stage(g);
}

}  // namespace

bitmap* stage_fruit(int stage) {
    switch (stage) {
        case 1: return strawberry;
        case 2: return plum;
        case 3: return banana;
        case 4: return pineapple;
        default: return nullptr;
    }
}

int stage_fruit_points(int stage) {
    static const int points[last_fruit_stage + 1] = {0, 10, 15, 20, 25};
    return stage >= 1 && stage <= last_fruit_stage ? points[stage] : 0;
}

const char* stage_fruit_name(int stage) {
    // The table has an empty entry after the last fruit; later stages share it.
    return stage >= 1 && stage <= last_fruit_stage ? bonus_name[stage] : bonus_name[5];
}

int32_t hundredths_now() {
    const uint32_t ticks100 = pc::clock() * 100u;
    return static_cast<int32_t>(static_cast<int32_t>(ticks100) / pc::ticks_per_second);
}

void shuffle_order(int16_t* order, int n) {
    for (int p = 0; p < n; ++p) order[p] = -1;
    for (int i = 0; i < n; ++i) {
        int c = static_cast<int>(vxrand(static_cast<float>(n - i - 0.01)));
        for (int p = 0; p < n; ++p) {
            if (order[p] != -1) continue;
            if (c == 0) order[p] = static_cast<int16_t>(i);
            --c;
        }
    }
}

void quiz() {
    std::string enciphered;
    if (!choose_quiz(enciphered)) return;
    game_state* g = new (std::nothrow) game_state;
    check_alloc(g);
    g->num_lives = 4;
    g->score = 0;
    g->stage = 1;
    host::game_under_way(true);
    if (chosen_quiz.from != quiz_file::own) {
        // Chosen, and so read and found to be a quiz, on the quiz screen.
        g->text.str(enciphered);
        enciphered.clear();
        g->in = &g->text;
    } else if (is_data_file(chosen_quiz.path.c_str())) {
        g->file.open(chosen_quiz.path, std::ios::in);
        if (!g->file.is_open()) check_open_failed();
    } else {
        // Anything but an ordinary file is no question file: the stream
        // stays failed and no stage is played.
        g->file.setstate(std::ios::failbit);
    }
    g->reader.emplace(*g->in);
    g->reader->read_first_line();
    g->com = None;
    while (!g->in->fail() && g->com != Exit && g->num_lives > 0) {
        play_stage(*g);
        ++g->stage;
    }
    const int score = g->score;
    g->file.close();
    delete g;
    high_score_entry(score);
    host::game_under_way(false);
}

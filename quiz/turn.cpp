// One question turn: the go button, the typed-out question, the shuffled
// answers against the 16-second clock, the marks, and what the answer earns
// or costs.
#include <new>

#include "assets/alloc.h"
#include "assets/assets.h"
#include "base/settings.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/picture.h"
#include "graphics/win.h"
#include "input/commands.h"
#include "input/selector.h"
#include "quiz/game_state.h"
#include "sound/noise.h"
#include "sound/timing.h"

namespace {

constexpr int32_t time_limit = 1600;  // hundredths of a second
constexpr int bar_rows = 230;         // the time bar's last row, from its top
constexpr int points_right = 10;
constexpr int pass_line = 5;  // the pass button's line of the hand

void paint_bar(int from_row, int to_row, int colour) {
    setfillstyle(solid_fill, colour);
    bar(0, from_row, 20, to_row);
}

picture* show_unchecked(bitmap* b, int x, int y) {
    if (b == nullptr) return nullptr;
    return new (std::nothrow) picture(b, x, y, picture::in_front, nullptr);
}

void right_answer(game_state& g) {
    g.score += points_right;
    ++g.face_state;
    if (g.face_state > 4) {
        // A bonus. Stages past the fourth have no fruit: the run still ends
        // and starts afresh, but nothing is shown and nothing extra earned.
        bitmap* b = stage_fruit(g.stage);
        if (b != nullptr && g.num_bonuses < 5) {
            g.score += stage_fruit_points(g.stage);
            g.bonuses[g.num_bonuses] =
                new (std::nothrow) picture(b, 310 + 30 * g.num_bonuses, 430, picture::in_front, nullptr);
            check_alloc(g.bonuses[g.num_bonuses]);
            ++g.num_bonuses;
        }
        g.face_state = 0;
    }
    g.win_score->display(g.score);
    show_face(g.face_state);
    vx_delay(1500);
}

void wrong_answer(game_state& g, selector& sel, int time_out) {
    if (time_out == 1) sel.hide();
    if (g.face_state > -1)
        g.face_state = -1;
    else
        --g.face_state;
    if (g.face_state < -1) {
        noise* tune = sound_level == 1 ? loose_life1 : sound_level == 2 ? loose_life2 : nullptr;
        if (tune != nullptr) tune->play();
        --g.num_lives;
        del(g.lives[g.num_lives]);
        g.face_state = 0;
    }
    show_face(g.face_state);
    vx_delay(2300);
}

selector* new_selector(int x, int y, int gap, int lines) {
    selector* s = new (std::nothrow) selector(x, y, gap, lines);
    check_alloc(s);
    return s;
}

}  // namespace

void question_turn(game_state& g) {
    const question& qn = qs[g.q_pos[g.q_index]];

    g.win_qs_remaining->display(g.q_count);

    // The go button. What was typed before it (during the pause after the
    // last answer, say) is read here: a Return starts the question at once.
    selector* sel = new_selector(585, 15, 0, 1);
    sel->point_at(1);
    g.com = None;
    while (g.com != Enter && g.com != Exit) g.com = get_command(nullptr);
    delete sel;
    if (g.com == Exit) return;

    // Nothing typed before the question is shown may answer it.
    flush_commands();

    const int16_t pass_available = vxrand(100.0f) > 80.0f ? 1 : 0;
    picture* pass_button = nullptr;
    if (pass_available == 1) pass_button = show_unchecked(pass, 560, 420);

    g.win_q->display(qn.q, 1);
    vx_delay(1000);

    int16_t ans_pos[4];
    shuffle_order(ans_pos, 4);
    for (int w = 0; w < 4; ++w) g.win_ans[w]->display(qn.ans[ans_pos[w]], 1);

    const int32_t start = hundredths_now();
    int32_t previous = start;
    int16_t time_out = 0;

    setviewport(0, answer_top, 20, answer_top + bar_rows, 1);
    paint_bar(0, bar_rows, w_red);

    sel = new_selector(585, answer_row(0) + 15, answer_gap, 4 + pass_available);
    sel->point_at(1);

    g.com = None;
    while (g.com != Exit && g.com != Enter && time_out == 0) {
        const int32_t now = hundredths_now();
        if (now - start > time_limit) time_out = 1;
        const int from = (previous - start) * bar_rows / time_limit;
        const int to = time_out == 1 ? bar_rows : (now - start) * bar_rows / time_limit;
        paint_bar(from, to, w_dark_grey);
        previous = now;
        g.com = get_command(nullptr);
        if (g.com == Up)
            (*sel)++;
        else if (g.com == Down)
            (*sel)--;
    }

    setviewport(0, answer_top, 20, answer_top + bar_rows, 0);
    clearviewport();

    if (g.com == Exit) {
        if (pass_button != nullptr) del(pass_button);
        delete sel;
        return;
    }

    // The right answer always gets its tick; the others get crosses after a
    // wrong choice or a time-out, and nothing after a right choice or a pass.
    const int s = sel->selection();
    const bool chose_wrong = s >= 1 && s <= 4 && ans_pos[s - 1] != 0;
    picture* m[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int w = 0; w < 4; ++w) {
        if (ans_pos[w] == 0)
            m[w] = show_unchecked(tick, 510, answer_row(w));
        else if (time_out == 1 || chose_wrong)
            m[w] = show_unchecked(cross, 510, answer_row(w));
    }

    if (time_out == 0 && s == pass_line) {
        ++g.q_count;  // the decrease below leaves the count as it was
        sel->hide();
        vx_delay(1000);
    } else if (time_out == 0 && !chose_wrong) {
        right_answer(g);
    } else {
        wrong_answer(g, *sel, time_out);
    }

    for (picture*& mark : m) del(mark);
    for (win* w : g.win_ans) w->clear();
    g.win_q->clear();
    if (pass_available == 1) del(pass_button);
    ++g.q_index;
    if (g.q_index >= qs_in_stage) g.q_index = 0;
    --g.q_count;
    delete sel;
}

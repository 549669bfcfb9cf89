// SPDX-License-Identifier: GPL-3.0-or-later
// One question turn: the go button, the typed-out question, the shuffled
// answers against the 16-second clock, the marks, and what the answer earns
// or costs.
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "assets/alloc.h"
#include "assets/assets.h"
#include "assets/show.h"
#include "base/player_settings.h"
#include "base/quiz_list.h"
#include "base/settings.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/picture.h"
#include "graphics/win.h"
#include "input/commands.h"
#include "input/selector.h"
#include "platform/host.h"
#include "quiz/game_state.h"
#include "sound/noise.h"
#include "sound/timing.h"

namespace {

constexpr int32_t time_limit = 1600;  // hundredths of a second: the game's own
constexpr int bar_rows = 230;         // the time bar's last row, from its top
constexpr int points_right = 10;
constexpr int pass_line = 5;  // the pass button's line of the hand
// The bar waits for the reading aloud at most this long (hundredths), so
// that a host whose speech never ends cannot hold the time back for ever.
constexpr int32_t longest_reading = 6000;

using owned_selector = std::unique_ptr<selector>;

// The time a question gives, by the player's setting: the game's own, twice
// as long, or none (0: no limit, and no bar).
int32_t question_time() {
    switch (chosen_settings.time) {
        case time_allowed::more: return 2 * time_limit;
        case time_allowed::none: return 0;
        case time_allowed::own: break;
    }
    return time_limit;
}

// Words read aloud, when the player has reading aloud on, in the quiz's
// language.
void read_aloud(const std::string& words) {
    if (!chosen_settings.read_aloud) return;
    host::speak(words.c_str(), quiz_language(chosen_quiz.path).c_str());
}

// Whatever is still being read aloud stops: the player has chosen, or left.
void stop_reading() {
    if (chosen_settings.read_aloud) host::stop_speaking();
}

void paint_bar(int from_row, int to_row, int colour) {
    setfillstyle(solid_fill, colour);
    bar(0, from_row, 20, to_row);
}

owned_selector new_selector(int x, int y, int gap, int lines) {
    selector* s = new (std::nothrow) selector(x, y, gap, lines);
    check_alloc(s);
    return owned_selector(s);
}

// The go button. What was typed before it (during the pause after the last
// answer, say) is read here: a Return starts the question at once. False
// when the player left instead.
bool wait_at_go(game_state& g) {
    owned_selector sel = new_selector(585, 15, 0, 1);
    sel->place_lines(550, 0, 634, 64);  // the button and the hand beside it
    const std::string go_words = "Go. Questions " + std::to_string(g.q_count) + ".";
    const char* const words[1] = {go_words.c_str()};
    sel->words = words;
    sel->point_at(1);
    sel->words = nullptr;
    g.com = None;
    while (g.com != Enter && g.com != Exit) g.com = get_command(nullptr);
    return g.com != Exit;
}

// The question typed out and, after a pause to read it, the four answers in
// a shuffled order: ans_pos[w] is the index in ans of the answer that window
// w shows, 0 the right one. Each is read aloud as it appears, an answer with
// the number of its button, as line_words has it.
void show_question(game_state& g, const question& qn, int16_t ans_pos[4], std::string line_words[4],
                   bool pass_available) {
    read_aloud(qn.q);
    g.win_q->display(qn.q, 1);
    vx_delay(1000);

    shuffle_order(ans_pos, 4);
    for (int w = 0; w < 4; ++w) {
        line_words[w] = std::to_string(w + 1) + ": " + qn.ans[ans_pos[w]] + ".";
        read_aloud(line_words[w]);
        g.win_ans[w]->display(qn.ans[ans_pos[w]], 1);
    }
    // The pass button, shown since the question began, named last.
    if (pass_available) read_aloud("Or pass.");
}

struct countdown_end {
    owned_selector sel;  // the hand, still at the line chosen
    bool time_out;
};

// The time left, in the live words, for a player who cannot see the bar: at
// half time and five seconds before the end.
void say_time_left(int32_t limit, int32_t used, int& said) {
    const int32_t marks[2] = {limit / 2, limit - 500};
    int passed = said;
    while (passed < 2 && used >= marks[passed]) ++passed;
    if (passed == said) return;
    said = passed;  // both passed at once (a long tune, say): only the later is said
    const std::string words = std::to_string((limit - marks[passed - 1]) / 100) + " seconds left.";
    host::say(words.c_str());
}

// The countdown: the red bar turns grey from the top while the hand moves
// over the answers (and the pass button, when there is one), until a choice,
// Exit or the time limit. The keys 1 to 4 choose the answer of that number,
// 5 or P the pass. While the question is still read aloud the bar stands
// full: its time begins when the reading ends. g.com holds the last command
// read.
countdown_end countdown(game_state& g, int lines, const char* const* words) {
    const int32_t limit = question_time();
    const int32_t began = hundredths_now();
    int32_t start = began;
    int32_t previous = start;
    bool time_out = false;
    bool reading = chosen_settings.read_aloud;
    int time_said = 0;

    setviewport(0, answer_top, 20, answer_top + bar_rows, 1);
    if (limit > 0) paint_bar(0, bar_rows, w_red);

    owned_selector sel = new_selector(585, answer_row(0) + 15, answer_gap, lines);
    // An answer's line is its window, its button and the hand; the pass
    // line is its button and the hand.
    sel->place_lines(40, answer_row(0), 634, answer_row(0) + answer_gap - 11);
    sel->place_line(pass_line, 560, answer_row(4), 634, 479);
    sel->point_at(1);
    sel->words = words;  // the question's words have just named the first

    g.com = None;
    while (g.com != Exit && g.com != Enter && !time_out) {
        const int32_t now = hundredths_now();
        if (reading) {
            reading = host::speaking() && now - began < longest_reading;
            start = previous = now;
        }
        if (limit > 0) {
            if (now - start > limit) time_out = true;
            const int from = (previous - start) * bar_rows / limit;
            const int to = time_out ? bar_rows : (now - start) * bar_rows / limit;
            paint_bar(from, to, w_dark_grey);
            if (!time_out) say_time_left(limit, now - start, time_said);
        }
        previous = now;
        char key = 0;
        g.com = get_command(&key);
        if (g.com == Up) {
            (*sel)++;
        } else if (g.com == Down) {
            (*sel)--;
        } else if (key >= '1' && key <= '4') {
            sel->point_at(key - '0');
            g.com = Enter;
        } else if ((key == '5' || key == 'p' || key == 'P') && lines == pass_line) {
            sel->point_at(pass_line);
            g.com = Enter;
        }
    }
    stop_reading();

    setviewport(0, answer_top, 20, answer_top + bar_rows, 0);
    clearviewport();
    sel->words = nullptr;
    return {std::move(sel), time_out};
}

enum class outcome { passed, right, wrong };

// The right answer always gets its tick; the others get crosses after a
// wrong choice or a time-out, and nothing after a right choice or a pass.
outcome mark_answers(const int16_t ans_pos[4], int chosen, bool time_out, owned_picture marks[4]) {
    const bool chose_wrong = chosen >= 1 && chosen <= 4 && ans_pos[chosen - 1] != 0;
    for (int w = 0; w < 4; ++w) {
        if (ans_pos[w] == 0)
            marks[w].reset(show_if_loaded(tick, 510, answer_row(w)));
        else if (time_out || chose_wrong)
            marks[w].reset(show_if_loaded(cross, 510, answer_row(w)));
    }
    if (time_out || chose_wrong) return outcome::wrong;
    return chosen == pass_line ? outcome::passed : outcome::right;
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
            g.bonuses[g.num_bonuses] = show_required(b, 310 + 30 * g.num_bonuses, 430);
            ++g.num_bonuses;
        }
        g.face_state = 0;
    }
    g.win_score->display(g.score);
    show_face(g.face_state);
    const std::string words = "Right. Score " + std::to_string(g.score) + ".";
    host::say(words.c_str());
    read_aloud(words + " Lives " + std::to_string(g.num_lives) + ".");
    vx_delay(1500);
}

// A wrong answer or a time-out; two in a row cost a life. After a time-out
// the hand goes; after a wrong choice it stays at the chosen button.
void wrong_answer(game_state& g, selector& sel, bool time_out, const std::string& right_words) {
    if (time_out) sel.hide();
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
    const std::string result = std::string(time_out ? "Time is up." : "Wrong.") + " The answer was " + right_words;
    const std::string lives = " Lives " + std::to_string(g.num_lives) + ".";
    host::say((result + lives).c_str());
    read_aloud(result + " Score " + std::to_string(g.score) + "." + lives);
    vx_delay(2300);
}

// A pass leaves score, face and lives as they were, and the count of
// questions too: the decrease at the turn's end is made good here.
void pass_question(game_state& g, selector& sel) {
    ++g.q_count;
    sel.hide();
    host::say("Passed.");
    read_aloud("Passed.");
    vx_delay(1000);
}

}  // namespace

void question_turn(game_state& g) {
    const question& qn = g.reader->stage.qs[g.q_pos[g.q_index]];

    g.win_qs_remaining->display(g.q_count);
    if (!wait_at_go(g)) {
        stop_reading();
        return;
    }

    // Nothing typed before the question is shown may answer it, and the
    // last result, if it is still being read, gives way to the question.
    flush_commands();
    stop_reading();

    // The pass line is offered by the draw, even when its picture is missing.
    const bool pass_available = vxrand(100.0f) > 80.0f;
    owned_picture pass_button;
    if (pass_available) pass_button.reset(show_if_loaded(pass, 560, 420));

    int16_t ans_pos[4];
    std::string line_words[pass_line], right_words;
    show_question(g, qn, ans_pos, line_words, pass_available);

    // In words: the question, and each answer with its button's number in
    // the order shown, then the pass button when there is one, with its key;
    // at a game's first question, how the keys answer.
    std::string question_words = std::string("Question: ") + qn.q;
    for (int w = 0; w < 4; ++w) {
        question_words += " " + line_words[w];
        if (ans_pos[w] == 0) right_words = line_words[w];
    }
    line_words[pass_line - 1] = "Pass.";
    if (pass_available) question_words += " Or pass: key 5 or P.";
    host::say(question_words.c_str());
    if (!g.keys_said) {
        host::say("The keys 1 to 4 choose the answer with that number.");
        g.keys_said = true;
    }
    const char* const words[pass_line] = {line_words[0].c_str(), line_words[1].c_str(), line_words[2].c_str(),
                                          line_words[3].c_str(), line_words[4].c_str()};

    countdown_end end = countdown(g, pass_available ? pass_line : pass_line - 1, words);
    if (g.com == Exit) {
        // The windows keep the question and its answers for the stage's end.
        pass_button.reset();
        return;
    }

    owned_picture marks[4];
    switch (mark_answers(ans_pos, end.sel->selection(), end.time_out, marks)) {
        case outcome::passed: pass_question(g, *end.sel); break;
        case outcome::right: right_answer(g); break;
        case outcome::wrong: wrong_answer(g, *end.sel, end.time_out, right_words); break;
    }

    for (owned_picture& mark : marks) mark.reset();
    for (win* w : g.win_ans) w->clear();
    g.win_q->clear();
    pass_button.reset();
    ++g.q_index;
    if (g.q_index >= g.reader->stage.qs_in_stage) g.q_index = 0;
    --g.q_count;
}

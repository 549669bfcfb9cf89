// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game of four stages of 15 questions on the headless host: how long
// it takes in real time beside how long it lasts in game time. Played twice:
// by a lean player that looks at the screen only to find the go button and
// the right answer (the game and the host alone), and by the scenario tests'
// own player, which also looks at the time bar, the marks and the windows at
// every poll (what the tests pay).
//   build/bench/headless_game_bench [games]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "base/settings.h"
#include "graphics/colours.h"
#include "platform/pc.h"
#include "quiz/game.h"
#include "tests/support/quiz_driver.h"
#include "tests/support/screen_reading.h"
#include "tests/support/scripted_host.h"

using namespace quiz_driver;

namespace {

// Right answers, and every other question left to run out of time: never
// two misses in a row, so all four stages are played.
act act_of_turn(int i) { return i % 2 ? act::time_out : act::right; }

void push(int code) {
    if (code & 0x100)
        pc::push_extended_key(code & 0xFF);
    else
        pc::push_key(code);
}

// The lean player: Return at each go button; when the answers are shown,
// the hand moved to the right one (its window has the most white), to the
// first wrong one, or nothing at all. Escape for the high-score entry.
struct lean_player {
    int turns = 0;
    bool answered = true;
    int64_t last_go_us = 0;
    void on_poll() {
        const int64_t now = headless::now_us();
        if (answered && screen_reading::hand_at_go()) {
            if (turns == 60) {
                if (now - last_go_us > 100000) push(headless::key_escape);
                last_go_us = now;
                return;
            }
            push(headless::key_return);
            answered = false;
            last_go_us = now;
            return;
        }
        // A Return that something before the go button took: press again.
        if (!answered && now - last_go_us > 1000000 && screen_reading::hand_at_go()) {
            push(headless::key_return);
            last_go_us = now;
            return;
        }
        if (!answered && screen_reading::answers_up()) {
            const int right = screen_reading::widest_answer();
            const act a = act_of_turn(turns++);
            const int line = a == act::right ? right + 1 : a == act::wrong ? (right == 0 ? 2 : 1) : 0;
            for (int i = 1; i < line; ++i) push(headless::key_down);
            if (line) push(headless::key_return);
            answered = true;
            last_go_us = now;
            return;
        }
        // After the last stage: Escape the high-score entry and its table.
        // (After a lost game too, which no script here should bring about;
        // a stage's closing display keeps the go button away for a while.)
        const int64_t patience_us = turns == 60 ? 30000000 : 90000000;
        if (now - last_go_us > patience_us && !pc::kbhit()) {
            push(headless::key_escape);
            last_go_us = now - patience_us + 100000;
        }
    }
};

struct result {
    double best_s = 1e300, game_minutes = 0;
    int turns = 0;
};

result play(int games, bool lean) {
    result r;
    for (int g = 0; g < games; ++g) {
        fixture fx(quiz_lines({15, 15, 15, 15}));
        start_game_system();
        sound_level = 1;
        std::remove("scores");
        lean_player lp;
        player p;
        if (lean) {
            headless::on_poll = [&] { lp.on_poll(); };
        } else {
            for (int i = 0; i < 60; ++i) p.script.push_back(act_of_turn(i));
            p.install();
        }
        const auto a = std::chrono::steady_clock::now();
        quiz();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        headless::on_poll = nullptr;
        stop_game_system();
        if (s < r.best_s) r.best_s = s;
        r.game_minutes = headless::now_us() / 60e6;
        r.turns = lean ? lp.turns : int(p.turns.size());
    }
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const result lean = play(games, true);
    std::printf("%-44s %6.3f s for %.1f minutes of game time (%d questions, best of %d)   goal < 0.5 s  %s\n",
                "headless four-stage game", lean.best_s, lean.game_minutes, lean.turns, games,
                lean.best_s < 0.5 ? "MET" : "MISSED");
    const result tests = play(games, false);
    std::printf("%-44s %6.3f s for %.1f minutes of game time (%d questions)   goal < 0.5 s  %s\n",
                "  the same, by the scenario tests' player", tests.best_s, tests.game_minutes, tests.turns,
                tests.best_s < 0.5 ? "MET" : "MISSED");
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a player meets it: the stage screen, the order of asking, the
// rules of a question turn, and the closing display of a stage. Each game is
// played through quiz() on the headless host by the scripted player.
#include "quiz/game.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <utility>

#include "assets/assets.h"
#include "base/settings.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/picture.h"
#include "platform/pc.h"
#include "quiz/cipher.h"
#include "quiz/game_state.h"
#include "tests/support/golden.h"
#include "tests/support/quiz_driver.h"
#include "tests/support/screen_reading.h"
#include "tests/support/scripted_host.h"

using namespace quiz_driver;

namespace {

// The closing display's two lines as the test draws them afresh, on a cleared
// screen, to compare with what the game drew.
void draw_closing_text(const char* headline, const char* fruit) {
    cleardevice();
    setcolor(w_red);
    settextjustify(centre_text, centre_text);
    setusercharsize(300, 100, 300, 100);
    outtextxy(319, 239, headline);
    setusercharsize(200, 100, 200, 100);
    outtextxy(319, 269, fruit);
}

struct Game : ::testing::Test {
    fixture* fx = nullptr;
    void start(const std::vector<int>& stages) {
        fx = new fixture(quiz_lines(stages));
        start_game_system();
        sound_level = 0;
    }
    void TearDown() override {
        player::uninstall();
        stop_game_system();
        delete fx;
    }
    // Plays one game with the script; returns what the player saw.
    player play(const std::vector<act>& script) {
        std::remove("scores");
        player p;
        p.script = script;
        p.install();
        quiz();
        player::uninstall();
        return p;
    }
};

// The first n draws of the generator after seeding it.
std::vector<int> draws(unsigned seed, int n) {
    pc::srand(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(pc::rand());
    return out;
}

bool offers_pass(int r) { return float(r) / 32767.0f * 100.0f > 80.0f; }

}  // namespace

TEST_F(Game, StageScreenElementsAtTheirPlacesAndColours) {
    start({10});
    bool checked = false;
    player p;
    p.script = {act::exit_at_go};
    p.also = [&] {
        if (checked || !screen_reading::hand_at_go()) return;
        checked = true;
        // Title, 3 times, white, at the top left.
        EXPECT_GT(headless::count_colour(0, 0, 150, 40, w_white), 50);
        // The labels end where their windows begin.
        EXPECT_GT(headless::count_colour(220, 0, 299, 11, w_light_grey), 10);  // "Stage "
        EXPECT_GT(headless::count_colour(380, 12, 459, 24, w_light_grey), 10);  // "Score "
        EXPECT_GT(headless::count_colour(200, 25, 319, 45, w_light_grey), 10);  // "Questions "
        EXPECT_EQ(headless::count_colour(300, 0, 350, 11, w_light_grey), 0);
        EXPECT_EQ(headless::count_colour(460, 12, 639, 69, w_light_grey), 0);
        EXPECT_EQ(headless::count_colour(320, 25, 370, 69, w_light_grey), 0);
        EXPECT_TRUE(window_shows_number(window_pixels(300, 0, 50, 20), 300, 0, 50, 20, 1));
        EXPECT_TRUE(window_shows_number(window_pixels(460, 12, 50, 20), 460, 12, 50, 20, 0));
        EXPECT_TRUE(window_shows_number(window_pixels(320, 25, 50, 20), 320, 25, 50, 20, 10));
        // The question and answer windows, empty, in their backgrounds.
        EXPECT_EQ(headless::count_colour(0, 70, 610, 170, w_blue_grey), 611 * 101);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(headless::count_colour(40, 180 + 60 * i, 510, 230 + 60 * i, w_dark_grey), 471 * 51) << i;
        EXPECT_EQ(headless::pixel(39, 200), 0);
        // Go button, answer buttons, no pass button and no time bar yet.
        EXPECT_EQ(sprite_at(550, 0), s_go);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite_at(560, 180 + 60 * i), s_button1 + i);
        EXPECT_EQ(sprite_at(560, 420), -1);
        EXPECT_EQ(screen_reading::bar_red(), 0);
        // "Lives" and four lives at x 55, 85, 115 and 145.
        EXPECT_GT(headless::count_colour(0, 440, 54, 460, w_light_grey), 10);
        for (int l = 0; l < 4; ++l) EXPECT_EQ(sprite_at(55 + 30 * l, 430), s_life) << l;
        EXPECT_EQ(sprite_at(175, 430), -1);
        // "Bonus", the fruit's name under it at the font's own size, the face.
        EXPECT_GT(headless::count_colour(233, 440, 300, 459, w_light_grey), 10);
        EXPECT_GT(headless::count_colour(233, 460, 305, 479, w_light_grey), 10);
        EXPECT_EQ(sprite_at(310, 430), -1);
        EXPECT_EQ(sprite_at(490, 430), s_face0);
        EXPECT_SCREEN_MATCHES_GOLDEN("stage_screen");
    };
    p.install();
    quiz();
    EXPECT_TRUE(checked);
    // Leaving removed every sprite of the stage.
    EXPECT_EQ(picture::num_pict, 0);
}

// A seed whose first draw is 32767, the top of the generator's range, which
// vxrand turns into exactly the number it was given.
unsigned seed_drawing_the_top() {
    for (unsigned s = 0;; ++s) {
        pc::srand(s);
        if (pc::rand() == 32767) return s;
    }
}

TEST_F(Game, OrderOfAskingIsAPermutation) {
    const unsigned top = seed_drawing_the_top();
    for (int n : {1, 2, 3, 10, 199, 200}) {
        for (unsigned seed : {1u, 7u, 12345u, top}) {
            pc::srand(seed);
            int16_t order[200];
            shuffle_order(order, n);
            std::set<int> seen(order, order + n);
            EXPECT_EQ(int(seen.size()), n);
            EXPECT_EQ(*seen.begin(), 0);
            EXPECT_EQ(*seen.rbegin(), n - 1);
        }
    }
}

TEST_F(Game, TenQuestionsAskTenAndFortyAskFifteen) {
    start({10, 40});
    pc::srand(3);
    // Passes would add turns; answer every one, passes or not.
    const player p = play(std::vector<act>(25, act::right));
    ASSERT_EQ(p.turns.size(), 25u);
    std::set<int> stage1;
    for (int i = 0; i < 10; ++i) stage1.insert(p.turns[i].question_white);
    EXPECT_EQ(stage1.size(), 10u);  // no question of stage 1 came twice
    EXPECT_TRUE(remaining_is(p.turns[0], 10));
    EXPECT_TRUE(remaining_is(p.turns[9], 1));
    EXPECT_TRUE(remaining_is(p.turns[10], 15));
    EXPECT_TRUE(remaining_is(p.turns[24], 1));
    EXPECT_EQ(stored_score(), 250 + 10 + 10 + 15 + 15 + 15);  // five bonuses: 2 strawberries, 3 plums
}

TEST_F(Game, TurnRules) {
    start({15});
    const act R = act::right, W = act::wrong, T = act::time_out;
    struct case_t {
        const char* what;
        std::vector<int> stages;
        std::vector<act> script;
        int final_score;
        std::vector<int> faces;  // the face at each go button
        std::vector<int> lives;  // lives shown at each go button
        std::vector<int> last_bonuses;
    };
    const std::vector<case_t> cases = {
        {"five right from the start of stage 3", {1, 1, 15}, {R, R, R, R, R, R, R},
         90, {s_face0, s_face0, s_face0, s_face1, s_face2, s_face3, s_face4, s_face0}, {4, 4, 4, 4, 4, 4, 4, 4},
         {s_banana}},
        {"wrong, then six right", {15}, {W, R, R, R, R, R, R}, 70,
         {s_face0, s_facesad, s_face0, s_face1, s_face2, s_face3, s_face4, s_face0}, {4, 4, 4, 4, 4, 4, 4, 4},
         {s_strawberry}},
        {"two wrong cost a life", {15}, {W, W, R}, 10, {s_face0, s_facesad, s_face0, s_face1}, {4, 4, 3, 3}, {}},
        {"wrong, right, wrong cost none", {15}, {W, R, W}, 10, {s_face0, s_facesad, s_face0, s_facesad},
         {4, 4, 4, 4}, {}},
        {"a time-out counts as wrong", {15}, {T, W}, 0, {s_face0, s_facesad, s_face0}, {4, 4, 3}, {}},
        {"a time-out with Return in the same poll counts as a time-out", {15}, {act::time_out_return, W}, 0,
         {s_face0, s_facesad, s_face0}, {4, 4, 3}, {}},
        {"ten right, two bonuses", {15}, std::vector<act>(10, R), 120,
         {s_face0, s_face1, s_face2, s_face3, s_face4, s_face0, s_face1, s_face2, s_face3, s_face4, s_face0},
         std::vector<int>(11, 4), {s_strawberry, s_strawberry}},
        {"a run of five in a sixth stage ends without fruit or extra points", {1, 1, 1, 1, 1, 6},
         std::vector<act>(10, R), 100,
         {s_face0, s_face0, s_face0, s_face0, s_face0, s_face0, s_face1, s_face2, s_face3, s_face4, s_face0},
         std::vector<int>(11, 4), {}},
        {"Exit at the go button", {15}, {R, act::exit_at_go}, 10, {s_face0, s_face1}, {4, 4}, {}},
        {"Exit while answering", {15}, {R, act::exit_answering}, 10, {s_face0, s_face1}, {4, 4}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fx->write_quiz(quiz_lines(c.stages));
        const player p = play(c.script);
        EXPECT_EQ(stored_score(), c.final_score);
        ASSERT_EQ(p.turns.size(), c.faces.size());
        for (std::size_t i = 0; i < p.turns.size(); ++i) {
            EXPECT_EQ(p.turns[i].face, c.faces[i]) << "at go " << i;
            EXPECT_EQ(p.turns[i].lives, c.lives[i]) << "at go " << i;
        }
        EXPECT_EQ(p.turns.back().bonuses, c.last_bonuses);
        // The score window agrees with the score at every go button.
        EXPECT_TRUE(score_is(p.turns.back(), c.final_score));
        // After a right choice only the tick; after a wrong one or a
        // time-out the tick and three crosses.
        for (std::size_t i = 0; i < c.script.size() && i + 1 < p.turns.size(); ++i) {
            const turn_seen& seen = p.turns[i];
            for (int w = 0; w < 4; ++w) {
                const int expected = w == seen.right_window ? s_tick : c.script[i] == R ? -1 : s_cross;
                EXPECT_EQ(seen.marks[w], expected) << "turn " << i << " window " << w;
            }
            EXPECT_EQ(seen.hand_shown, c.script[i] == R || c.script[i] == W) << "turn " << i;
        }
        EXPECT_EQ(picture::num_pict, 0);
    }
}

TEST_F(Game, AWrongAnswerMarkedWithTickAndCrosses) {
    start({15});
    pc::srand(5);
    bool shot = false;
    player p;
    p.script = {act::wrong};
    p.also = [&] {
        if (shot || p.turns.empty()) return;
        for (int w = 0; w < 4; ++w)
            if (sprite_at(510, 180 + 60 * w) == s_cross) {
                shot = true;
                EXPECT_SCREEN_MATCHES_GOLDEN("wrong_answer");
                return;
            }
    };
    p.install();
    quiz();
    EXPECT_TRUE(shot);
}

TEST_F(Game, TimeOutAfterSixteenSecondsWithTheBarWhollyGrey) {
    start({15});
    const player p = play({act::time_out});
    ASSERT_GE(p.turns.size(), 1u);
    const turn_seen& seen = p.turns[0];
    EXPECT_GE(seen.marked_us - seen.answers_us, 16000000);
    EXPECT_LT(seen.marked_us - seen.answers_us, 16200000);
    EXPECT_EQ(seen.bar_red, 0);
    EXPECT_EQ(seen.bar_grey, 21 * 231);
    EXPECT_FALSE(seen.hand_shown);
    // The bar is gone afterwards.
    EXPECT_EQ(screen_reading::bar_grey(), 0);
}

// How long the marks stay before the windows clear: the turn's pause after
// each outcome, timed on the clock from the first poll that shows the tick
// to the first that no longer does (within a tick of the clock).
TEST_F(Game, ThePauseAfterEachOutcomeIsItsOwn) {
    start({15});
    const struct {
        const char* what;
        act outcome;
        int64_t pause_us;
    } cases[] = {
        {"a right answer", act::right, 1500000},
        {"a wrong answer", act::wrong, 2300000},
        {"a time-out", act::time_out, 2300000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int64_t shown = -1, gone = -1;
        player p;
        p.script = {c.outcome};
        p.also = [&] {
            bool marked = false;
            for (int w = 0; w < 4; ++w) marked = marked || sprite_at(510, 180 + 60 * w) == s_tick;
            if (marked && shown < 0) shown = headless::now_us();
            if (!marked && shown >= 0 && gone < 0) gone = headless::now_us();
        };
        std::remove("scores");
        p.install();
        quiz();
        player::uninstall();
        ASSERT_GE(shown, 0);
        ASSERT_GE(gone, 0);
        EXPECT_NEAR(double(gone - shown), double(c.pause_us), 55000.0);
    }
}

TEST_F(Game, LostLifePlaysTheTuneOfTheSoundLevel) {
    start({15});
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        sound_level = int16_t(level);
        headless::speaker_log.clear();
        const player p = play({act::wrong, act::wrong});
        std::set<unsigned> tones;
        for (auto& c : headless::speaker_log) tones.insert(c.frequency);
        EXPECT_EQ(tones.count(440), level == 1 ? 1u : 0u);
        EXPECT_EQ(tones.count(880), level == 2 ? 1u : 0u);
        EXPECT_EQ(p.turns.back().lives, 3);
        EXPECT_EQ(pc::speaker_tone(), 0u);
    }
}

TEST_F(Game, PassChangesNothingAndTheNextQuestionFollows) {
    // A seed whose first question offers a pass: the order of a stage of 15
    // takes 15 draws, then the turn draws for its pass.
    unsigned seed = 1;
    while (!offers_pass(draws(seed, 16)[15])) ++seed;
    start({15});
    pc::srand(seed);
    const player p = play({act::pass, act::right});
    ASSERT_EQ(p.turns.size(), 3u);
    EXPECT_TRUE(p.turns[0].pass_offered);
    EXPECT_EQ(p.turns[1].face, s_face0);
    EXPECT_EQ(p.turns[1].lives, 4);
    EXPECT_TRUE(score_is(p.turns[1], 0));
    EXPECT_TRUE(remaining_is(p.turns[1], 15));
    EXPECT_TRUE(remaining_is(p.turns[2], 14));
    EXPECT_NE(p.turns[1].question_white, p.turns[0].question_white);
    // After a pass the right answer gets its tick, the others nothing.
    for (int w = 0; w < 4; ++w) EXPECT_EQ(p.turns[0].marks[w], w == p.turns[0].right_window ? s_tick : -1);
    EXPECT_FALSE(p.turns[0].hand_shown);
    EXPECT_EQ(stored_score(), 10);
}

TEST_F(Game, AfterAPassTheOrderComesRoundAgain) {
    // Three questions, a pass on the first: the fourth turn asks the first
    // question of the order again, and the stage still counts three answers.
    unsigned seed = 1;
    while (!offers_pass(draws(seed, 4)[3])) ++seed;
    start({3});
    pc::srand(seed);
    const player p = play({act::pass, act::right, act::right, act::right});
    ASSERT_EQ(p.turns.size(), 4u);
    EXPECT_TRUE(p.turns[0].pass_offered);
    EXPECT_EQ(p.turns[3].question_white, p.turns[0].question_white);
    EXPECT_NE(p.turns[1].question_white, p.turns[0].question_white);
    EXPECT_NE(p.turns[2].question_white, p.turns[0].question_white);
    EXPECT_EQ(stored_score(), 30);
}

TEST_F(Game, ReturnTypedDuringThePauseStartsTheNextQuestion) {
    start({15});
    const player p = play({act::right_then_return, act::right});
    ASSERT_EQ(p.turns.size(), 3u);
    EXPECT_TRUE(p.turns[0].go_pressed_by_player);
    EXPECT_FALSE(p.turns[1].go_pressed_by_player);
    EXPECT_GT(p.turns[1].answers_us, 0);
    EXPECT_EQ(stored_score(), 20);
}

TEST_F(Game, LosingTheLastLifeInStageTwoEndsTheGame) {
    start({1, 15, 1});
    bool closing_after_stage_1 = false, closing_after_stage_2 = false;
    player p;
    p.script = {act::right};
    for (int i = 0; i < 8; ++i) p.script.push_back(act::wrong);
    p.also = [&] {
        // The closing display's headline is red in the middle of the screen.
        if (sprite_at(550, 0) != s_go && headless::count_colour(200, 239, 440, 239, w_red) > 0) {
            if (p.turns.empty() || p.turns.back().stage == 1) closing_after_stage_1 = true;
            else closing_after_stage_2 = true;
        }
    };
    std::remove("scores");
    const auto t0 = std::chrono::steady_clock::now();
    p.install();
    quiz();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(p.turns.size(), 9u);
    EXPECT_EQ(p.turns.back().lives, 1);
    EXPECT_TRUE(closing_after_stage_1);
    EXPECT_FALSE(closing_after_stage_2);
    EXPECT_EQ(stored_score(), 10);
    EXPECT_EQ(picture::num_pict, 0);
    RecordProperty("real_seconds", std::to_string(seconds));
    std::printf("a game lost in stage 2 took %.3f s of real time\n", seconds);
}

namespace {

// Watches a closing display: the fruits shown, the tones sounded meanwhile.
struct closing_watch {
    bitmap* fruit = nullptr;
    bool on = false, seen = false;
    int most = 0;
    std::set<std::pair<int, int>> corners;
    int64_t began_us = 0, ended_us = 0;
    std::size_t log_at_start = 0, log_at_end = 0;
    std::vector<uint8_t> text;  // the middle of the screen at its height
    std::function<bool()> now_showing;
    const char* golden = nullptr;  // the screen with all 60 fruits

    void poll() {
        const bool showing = now_showing();
        if (showing && !on) {
            on = seen = true;
            began_us = headless::now_us();
            log_at_start = headless::speaker_log.size();
        }
        if (!showing && on) {
            on = false;
            ended_us = headless::now_us();
            log_at_end = headless::speaker_log.size();
        }
        if (!on) return;
        int count = 0;
        for (int i = 0; i < picture::num_pict; ++i) {
            const auto& e = picture::pict_stack[i];
            if (fruit && e.pict_ptr->bitmap_ptr == fruit) {
                ++count;
                corners.insert({e.left, e.top});
            }
        }
        if (count > most) {
            most = count;
            text = window_pixels(200, 219, 240, 69);
            if (most == 60 && golden) {
                EXPECT_SCREEN_MATCHES_GOLDEN(golden);
            }
        }
    }
};

}  // namespace

TEST_F(Game, ClosingDisplayOfStageTwo) {
    start({1, 1, 1, 1});
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        // The fixture's plum has tunes: the closing display must not play them.
        sound_level = int16_t(level);
        headless::speaker_log.clear();
        pc::srand(11);
        closing_watch watch;
        watch.fruit = plum;
        if (level == 1) watch.golden = "closing_display";
        player p;
        watch.now_showing = [&] {
            return !p.turns.empty() && p.turns.back().stage == 2 && sprite_at(550, 0) != s_go && headless::count_colour(200, 239, 440, 239, w_red) > 0;
        };
        p.script = {act::right, act::right, act::right, act::right};
        p.also = [&] { watch.poll(); };
        std::remove("scores");
        p.install();
        quiz();
        player::uninstall();
        EXPECT_TRUE(watch.seen);
        EXPECT_EQ(watch.most, 60);
        for (auto [x, y] : watch.corners) {
            EXPECT_TRUE(x >= 0 && x <= 579 && y >= 0 && y <= 419) << x << "," << y;
            EXPECT_FALSE(x >= 151 && x <= 489 && y >= 170 && y <= 288) << x << "," << y;
        }
        EXPECT_EQ(watch.log_at_end, watch.log_at_start);  // silent
        EXPECT_EQ(sound_level, level);                   // and the level restored
        EXPECT_GE(watch.ended_us - watch.began_us, 60 * 100000);
        // The headline and the fruit name, as drawn afresh for comparison.
        draw_closing_text("End of Stage 2", "Plum");
        EXPECT_EQ(window_pixels(200, 219, 240, 69), watch.text);
        EXPECT_EQ(stored_score(), 40);
    }
}

TEST_F(Game, EndOfQuizAfterTheLastStageAndAFifthStageWithoutFruit) {
    start({1, 1, 1, 1, 1});
    std::vector<uint8_t> last_headline;  // as the display began
    closing_watch watch;
    player p;
    watch.now_showing = [&] {
        return !p.turns.empty() && p.turns.back().stage == 5 && sprite_at(550, 0) != s_go && headless::count_colour(150, 239, 490, 239, w_red) > 0;
    };
    int most_pictures = 0;
    p.script = std::vector<act>(5, act::right);
    p.also = [&] {
        watch.poll();
        if (watch.on) {
            most_pictures = std::max<int>(most_pictures, picture::num_pict);
            if (last_headline.empty()) last_headline = window_pixels(100, 215, 440, 70);
        }
    };
    p.install();
    quiz();
    EXPECT_TRUE(watch.seen);
    ASSERT_EQ(p.turns.size(), 5u);
    EXPECT_EQ(p.turns[4].stage, 5);
    EXPECT_EQ(p.turns[4].stage_fruit_name_pixels, 0);
    EXPECT_GT(p.turns[3].stage_fruit_name_pixels, 0);
    EXPECT_EQ(most_pictures, 0);
    const int64_t lasted = watch.ended_us - watch.began_us;
    EXPECT_GE(lasted, 60 * 100000);
    EXPECT_LE(lasted, 60 * 110000 + 200000);
    cleardevice();
    setcolor(w_red);
    settextjustify(centre_text, centre_text);
    setusercharsize(300, 100, 300, 100);
    outtextxy(319, 239, "End of Quiz");
    EXPECT_EQ(window_pixels(100, 215, 440, 70), last_headline);
    EXPECT_EQ(stored_score(), 50);
}

namespace {

// The closing displays of one game, each by the headline it began with.
std::vector<std::vector<uint8_t>> headlines_of_a_game(player& p, int answers) {
    std::vector<std::vector<uint8_t>> headlines;
    bool on = false;
    p.script = std::vector<act>(answers, act::right);
    p.also = [&] {
        const bool showing = sprite_at(550, 0) != s_go && headless::count_colour(150, 239, 490, 239, w_red) > 0;
        if (showing && !on) headlines.push_back(window_pixels(100, 215, 440, 70));
        on = showing;
    };
    std::remove("scores");
    p.install();
    quiz();
    player::uninstall();
    return headlines;
}

}  // namespace

// What old editors leave after the last stage (blank lines, a DOS end-of-file
// mark with more after it, a line of text that makes no question) plays no
// stage: the last real one closes with "End of Quiz".
TEST_F(Game, TheLastRealStageEndsTheQuizWhateverFollowsIt) {
    start({1, 1});
    std::string quiz_file;
    for (const std::string& l : quiz_lines({1, 1})) quiz_file += encipher(l) + "\r\n";
    const std::string tails[] = {"\r\n   \r\n\r\n", "\x1a" + encipher("More") + "\r\n", encipher("Thanks for playing!") + "\r\n",
                                 encipher("Q") + "\n" + encipher("a") + "\n" + encipher("b") + "\n"};
    std::vector<std::vector<std::vector<uint8_t>>> games;
    for (const std::string& tail : tails) {
        SCOPED_TRACE(::testing::PrintToString(tail));
        fx->dir.write("qse", quiz_file + tail);
        player p;
        games.push_back(headlines_of_a_game(p, 2));
        EXPECT_EQ(p.turns.size(), 2u);
    }
    draw_closing_text("End of Quiz", "Plum");
    const std::vector<uint8_t> end_of_quiz = window_pixels(100, 215, 440, 70);
    for (const auto& headlines : games) {
        ASSERT_EQ(headlines.size(), 2u);
        EXPECT_NE(headlines[0], end_of_quiz);
        EXPECT_EQ(headlines[1], end_of_quiz);
    }
}

namespace {

// A player who taps what they mean (an answer, the pass button, the go
// button) plays the game the keys play.
TEST_F(Game, TappingAnAnswerOrPassChoosesIt) {
    unsigned seed = 1;
    while (!offers_pass(draws(seed, 16)[15])) ++seed;
    start({15});
    pc::srand(seed);
    player p;
    p.taps = true;
    p.script = {act::pass, act::wrong, act::right, act::wrong, act::wrong};
    std::remove("scores");
    p.install();
    quiz();
    player::uninstall();
    ASSERT_EQ(p.turns.size(), 6u);
    EXPECT_TRUE(p.turns[0].pass_offered);
    for (int w = 0; w < 4; ++w) EXPECT_EQ(p.turns[0].marks[w], w == p.turns[0].right_window ? s_tick : -1);
    EXPECT_EQ(p.turns[2].face, s_facesad);
    EXPECT_EQ(p.turns[3].face, s_face0);
    // Chosen, not timed out: the hand stays at the answer tapped.
    for (int t : {1, 2, 3, 4}) EXPECT_TRUE(p.turns[size_t(t)].hand_shown) << t;
    EXPECT_EQ(p.turns[5].lives, 3);
    EXPECT_TRUE(remaining_is(p.turns[1], 15));
    EXPECT_EQ(stored_score(), 10);
}

// The words for a screen reader: the stage, each question with its answers
// numbered in the order their windows show them, and what the choice earned.
TEST_F(Game, TheWordsSayTheQuestionItsAnswersInTheirOrderAndTheResult) {
    start({15});
    pc::srand(3);
    headless::said.clear();
    const player p = play({act::wrong, act::right});
    ASSERT_GE(p.turns.size(), 2u);
    std::vector<std::string> questions, results;
    for (const std::string& w : headless::said) {
        if (w.rfind("Question: ", 0) == 0) questions.push_back(w);
        if (w.rfind("Right.", 0) == 0 || w.rfind("Wrong.", 0) == 0) results.push_back(w);
    }
    EXPECT_EQ(headless::said.front(), "Stage 1. Score 0. Lives 4. Bonus: Strawberry.");
    ASSERT_EQ(questions.size(), 2u);
    const std::vector<std::string> lines = question_lines(1, 0);
    for (int t = 0; t < 2; ++t) {
        const std::string& q = questions[size_t(t)];
        SCOPED_TRACE(q);
        EXPECT_EQ(q.rfind("Question: Question 1 M", 0), 0u);
        // Each answer once, with its window's number; the right one at the
        // window that shows it.
        for (const std::string& a : {lines[1], lines[2], lines[3], lines[4]})
            EXPECT_NE(q.find(": " + a + "."), std::string::npos);
        const std::string right = std::to_string(p.turns[size_t(t)].right_window + 1) + ": " + lines[1] + ".";
        EXPECT_NE(q.find(" " + right), std::string::npos);
        if (t == 0) {
            EXPECT_EQ(results[0], "Wrong. The answer was " + right + " Lives 4.");
        }
    }
    EXPECT_EQ(results[1], "Right. Score 10.");
    EXPECT_FALSE(headless::game_running);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Every player: the questions read aloud with the bar waiting for the
// reading, the keys 1 to 4 and P, the time left in words, and more time or
// none. Each game is played through quiz() by the scripted player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/player_settings.h"
#include "base/quiz_list.h"
#include "base/settings.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "quiz/game.h"
#include "tests/support/quiz_driver.h"
#include "tests/support/screen_reading.h"
#include "tests/support/scripted_host.h"

using namespace quiz_driver;

namespace {

struct EveryPlayer : ::testing::Test {
    fixture* fx = nullptr;
    void SetUp() override {
        fx = new fixture(quiz_lines({15}));
        start_game_system();
        sound_level = 0;
        chosen_settings = player_settings();
    }
    void TearDown() override {
        player::uninstall();
        stop_game_system();
        delete fx;
        fx = nullptr;
        chosen_settings = player_settings();
    }
    // The player is played in place, so that its hooks may read what it saw.
    bool keep_scores = false;
    void play(player& p) {
        if (!keep_scores) std::remove("scores");
        p.install();
        quiz();
        player::uninstall();
    }
    player play(const std::vector<act>& script) {
        player p;
        p.script = script;
        play(p);
        return p;
    }
};

std::vector<std::string> spoken_words() {
    std::vector<std::string> out;
    for (const auto& c : headless::speech_log)
        if (!c.stop) out.push_back(c.words);
    return out;
}

bool said(const std::string& words) {
    for (const auto& w : headless::said)
        if (w == words) return true;
    return false;
}

TEST_F(EveryPlayer, ReadAloudSpeaksTheQuestionItsNumberedAnswersAndTheResultInOrder) {
    chosen_settings.read_aloud = true;
    pc::srand(3);
    const player p = play({act::wrong, act::right, act::time_out});
    ASSERT_GE(p.turns.size(), 3u);
    const std::vector<std::string> lines = question_lines(1, 0);
    const std::vector<std::string> spoken = spoken_words();
    // Each turn: the question, its four answers with their numbers in the
    // order shown, the result with the score and the lives.
    ASSERT_EQ(spoken.size(), 18u);
    const char* const results[3] = {"Wrong.", "Right.", "Time is up."};
    for (size_t t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(spoken[6 * t].rfind("Question 1 M", 0), 0u);
        int right_at = -1;
        for (int w = 0; w < 4; ++w) {
            const std::string& a = spoken[6 * t + 1 + size_t(w)];
            EXPECT_EQ(a.rfind(std::to_string(w + 1) + ": ", 0), 0u) << a;
            if (a == std::to_string(w + 1) + ": " + lines[1] + ".") right_at = w;
        }
        EXPECT_EQ(right_at, p.turns[t].right_window);
        EXPECT_EQ(spoken[6 * t + 5].rfind(results[t], 0), 0u) << spoken[6 * t + 5];
    }
    const std::string right = std::to_string(p.turns[0].right_window + 1) + ": " + lines[1] + ".";
    EXPECT_EQ(spoken[5], "Wrong. The answer was " + right + " Score 0. Lives 4.");
    EXPECT_EQ(spoken[11], "Right. Score 10. Lives 4.");
    EXPECT_EQ(spoken[17].substr(spoken[17].size() - 19), " Score 10. Lives 4.");
    // Every word in the quiz's language, English for the game's own.
    for (const auto& c : headless::speech_log) {
        if (!c.stop) {
            EXPECT_EQ(c.language, "en");
        }
    }
    // A choice made while the answers are still read stops the reading, and
    // a result still being read gives way to the next question.
    const auto& log = headless::speech_log;
    ASSERT_GE(log.size(), 10u);
    EXPECT_TRUE(log[0].stop);
    EXPECT_EQ(log[1].words.rfind("Question 1 M", 0), 0u);
    EXPECT_TRUE(log[6].stop);
    EXPECT_EQ(log[7].words.rfind("Wrong.", 0), 0u);
    EXPECT_TRUE(log[8].stop);
    EXPECT_EQ(log[9].words.rfind("Question 1 M", 0), 0u);
}

TEST_F(EveryPlayer, TheBarWaitsFullWhileTheQuestionIsReadAloud) {
    chosen_settings.read_aloud = true;
    int grey_while_reading = 0, polls_reading = 0;
    int64_t reading_ended_us = 0;
    player p;
    p.script = {act::time_out};
    p.also = [&] {
        if (!screen_reading::hand_at_answer(1) || screen_reading::mark_at(0) >= 0) return;
        if (host::speaking()) {
            ++polls_reading;
            grey_while_reading = std::max(grey_while_reading, screen_reading::bar_grey());
            reading_ended_us = headless::speech_ends_us;
        }
    };
    play(p);
    ASSERT_GE(p.turns.size(), 1u);
    EXPECT_GT(polls_reading, 1000);     // the answers were still being read for a while
    EXPECT_LE(grey_while_reading, 21);  // its top row, as at the first poll of every countdown
    // The 16 seconds begin when the reading ends.
    const int64_t after_reading = p.turns[0].marked_us - reading_ended_us;
    EXPECT_GT(after_reading, 16000000);
    EXPECT_LT(after_reading, 16300000);
}

TEST_F(EveryPlayer, SpeechThatNeverEndsHoldsTheBarAMinuteAtMost) {
    chosen_settings.read_aloud = true;
    player p;
    p.script = {act::time_out};
    p.also = [] { headless::speech_us_per_byte = 10000000; };  // ten seconds a letter
    play(p);
    ASSERT_GE(p.turns.size(), 1u);
    const int64_t answering = p.turns[0].marked_us - p.turns[0].answers_us;
    EXPECT_GT(answering, 60000000);
    EXPECT_LT(answering, 60000000 + 16500000);
}

TEST_F(EveryPlayer, WithReadingAloudOffNothingIsSpokenAndTheClockStartsAtOnce) {
    const player p = play({act::time_out, act::right});
    EXPECT_TRUE(headless::speech_log.empty());
    ASSERT_GE(p.turns.size(), 1u);
    const int64_t answering = p.turns[0].marked_us - p.turns[0].answers_us;
    EXPECT_GT(answering, 16000000);
    EXPECT_LT(answering, 16300000);
}

TEST_F(EveryPlayer, TheNumberKeysChooseTheAnswerOfThatNumberAndPPasses) {
    // Seed 1 offers a pass at the first question (the game tests' seeds).
    for (unsigned seed = 1; seed < 40; ++seed) {
        pc::srand(seed);
        if (float(pc::rand()) / 32767.0f * 100.0f > 80.0f) {
            pc::srand(seed);
            break;
        }
    }
    chosen_settings.read_aloud = true;
    player p;
    p.number_keys = true;
    p.script = {act::pass, act::right, act::wrong, act::right};
    play(p);
    ASSERT_EQ(p.turns.size(), 5u);
    EXPECT_TRUE(p.turns[0].pass_offered);
    EXPECT_TRUE(remaining_is(p.turns[1], 15));  // the pass counts nothing
    EXPECT_TRUE(score_is(p.turns[2], 10));
    EXPECT_EQ(p.turns[3].face, s_facesad);
    EXPECT_TRUE(score_is(p.turns[4], 20));
    for (int w = 0; w < 4; ++w) EXPECT_EQ(p.turns[1].marks[w], w == p.turns[1].right_window ? s_tick : -1);
    EXPECT_TRUE(said("The keys 1 to 4 choose the answer with that number."));
    bool pass_how = false;
    for (const auto& w : headless::said)
        if (w.rfind("Question: ", 0) == 0 && w.size() > 21 && w.substr(w.size() - 21) == " Or pass: key 5 or P.")
            pass_how = true;
    EXPECT_TRUE(pass_how);
    // Read aloud, the pass is named after the four answers.
    const std::vector<std::string> spoken = spoken_words();
    ASSERT_GE(spoken.size(), 7u);
    EXPECT_EQ(spoken[4].rfind("4: ", 0), 0u);
    EXPECT_EQ(spoken[5], "Or pass.");
    EXPECT_EQ(spoken[6], "Passed.");
}

TEST_F(EveryPlayer, TheTimeLeftIsSaidAtHalfTimeAndFiveSecondsBeforeTheEnd) {
    const struct {
        time_allowed time;
        const char* half;
        int64_t limit_us;
    } cases[] = {{time_allowed::own, "8 seconds left.", 16000000}, {time_allowed::more, "16 seconds left.", 32000000}};
    for (const auto& c : cases) {
        if (c.time != cases[0].time) {
            TearDown();
            SetUp();
        }
        chosen_settings.time = c.time;
        const player p = play({act::time_out});
        std::vector<std::string> words;
        for (const auto& w : headless::said)
            if (w.find("seconds left.") != std::string::npos || w.rfind("Time is up.", 0) == 0) words.push_back(w);
        ASSERT_EQ(words.size(), 3u);
        EXPECT_EQ(words[0], c.half);
        EXPECT_EQ(words[1], "5 seconds left.");
        ASSERT_GE(p.turns.size(), 1u);
        const int64_t answering = p.turns[0].marked_us - p.turns[0].answers_us;
        EXPECT_GT(answering, c.limit_us);
        EXPECT_LT(answering, c.limit_us + 300000);
    }
}

TEST_F(EveryPlayer, WithNoTimeLimitThereIsNoBarAndTheQuestionWaitsForTheChoice) {
    chosen_settings.time = time_allowed::none;
    player p;
    p.script = {act::time_out};  // waits, and then chooses below
    p.also = [&] {
        if (!p.turns.empty() && p.turns[0].answers_us > 0 && headless::now_us() == p.turns[0].answers_us + 100000000)
            pc::push_key('1');
    };
    play(p);
    ASSERT_GE(p.turns.size(), 1u);
    EXPECT_GE(p.turns[0].marked_us - p.turns[0].answers_us, 100000000);
    EXPECT_EQ(p.turns[0].bar_red + p.turns[0].bar_grey, 0);
    for (const auto& w : headless::said) EXPECT_EQ(w.find("seconds left"), std::string::npos);
}

TEST_F(EveryPlayer, AGameWithMoreTimeOrNoneKeepsItsTableApartAndItsScreenSaysWhich) {
    const struct {
        time_allowed time;
        const char* table;
        const char* words;
    } cases[] = {
        {time_allowed::more, "scores+more-time.scores", "High Scores, With more time. 1: *** 10."},
        {time_allowed::none, "scores+no-limit.scores", "High Scores, With no time limit. 1: *** 10."},
    };
    for (const auto& c : cases) {
        if (c.time != cases[0].time) {
            TearDown();
            SetUp();
        }
        chosen_settings.time = c.time;
        fx->dir.write("scores", "AAA 900\r\n");
        keep_scores = true;
        player p;
        p.script = {act::right};
        if (c.time == time_allowed::none) p.number_keys = true;
        play(p);
        // The game's own table as it was; the new entry in the table apart.
        EXPECT_EQ(fx->dir.read("scores"), "AAA 900\r\n");
        EXPECT_EQ(fx->dir.read(c.table), "*** 10\r\n");
        EXPECT_TRUE(said(c.words)) << c.words;
    }
}

}  // namespace

namespace {

TEST(QuizLanguage, FromTheTagBeforeTheExtensionElseEnglish) {
    const struct {
        const char* file;
        const char* language;
        const char* name;
    } cases[] = {
        {"qse", "en", "Qse"},
        {"quizzes/young-ones.qse", "en", "Young ones"},
        {"/q/les-fruits.fr.qse", "fr", "Les fruits"},
        {"frutas.pt-BR.qse", "pt-BR", "Frutas"},
        {"frutas.es-419.qse", "es-419", "Frutas"},
        {"maths.ks2.qse", "en", "Maths.ks2"},  // no language: a digit
        {"a.b.qse", "en", "A.b"},              // one letter is no language
        {"big.quiz.qse", "en", "Big.quiz"},    // four letters neither
        {"odd.fr-x.qse", "en", "Odd.fr x"},    // nor a region of one letter
        {".fr.qse", "en", ".fr"},              // a hidden name is no tag
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quiz_language(c.file), c.language) << c.file;
        EXPECT_EQ(quiz_name_from_file(c.file), c.name) << c.file;
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Tune files and playing them on the virtual clock.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "sound/noise.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<int> steps_of(const noise& n) {
    return std::vector<int>(n.frequency, n.frequency + n.duration);
}

std::vector<int> tune_from(const std::string& contents) {
    temp_dir dir;
    dir.write("tune.no1", contents);
    noise n(dir.file("tune.no1").c_str());
    return steps_of(n);
}

std::string numbers(int count, int first) {
    std::string s;
    for (int i = 0; i < count; ++i) s += std::to_string(first + i) + (i % 10 == 9 ? "\n" : " ");
    return s;
}

std::vector<int> range(int count, int first) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(first + i);
    return v;
}

struct file_case {
    const char* what;
    std::string contents;
    std::vector<int> steps;
};

}  // namespace

TEST(NoiseFile, ReadsStepsUpToTheFirstTextThatIsNoNumber) {
    const file_case cases[] = {
        {"empty file", "", {}},
        {"only white space", " \n\t\r\n ", {}},
        {"two lines", "440 0 880\n440\n", {440, 0, 880, 440}},
        {"no line end after the last number", "100 200", {100, 200}},
        {"a word ends the tune", "100 200 word 300", {100, 200}},
        {"zeros are silent steps", "0 0 523 0", {0, 0, 523, 0}},
        {"signs", "+300 -1 -0", {300, -1, 0}},
        {"low 16 bits of a 32-bit value", "65536 65977 40000 -32769 2147483647 -2147483648",
         {0, 441, 40000 - 65536, 32767, -1, 0}},
        {"a value beyond 32 bits ends the tune", "100 4294967296 200", {100}},
        {"a number runs into letters", "100 200x 300", {100, 200}},
        {"a decimal point ends the tune", "100 2.5 300", {100, 2}},
        {"a lone sign ends the tune", "100 - 300", {100}},
        {"tabs and form feeds separate", "1\t2\v3\f4\r5", {1, 2, 3, 4, 5}},
        {"600 values keep the first 550", numbers(600, 1000), range(550, 1000)},
        {"exactly 550 values", numbers(550, 20), range(550, 20)},
    };
    for (const auto& c : cases) EXPECT_EQ(tune_from(c.contents), c.steps) << c.what;
}

// The game has always read these files with formatted input of int values;
// the reader must take from every file just what that did.
TEST(NoiseFile, TakesWhatFormattedInputTakes) {
    const char* files[] = {"1 2 3", "  7\n\n8  ", "-12 +13 14-15", "08 009 1e3", "12345678901 5",
                           "3 ++4", "\x01 5", "42\x80 43", "-2147483649 1", "0x20 1"};
    for (const char* text : files) {
        std::istringstream in(text);
        std::vector<int> expected;
        int32_t f;
        in >> f;
        while (expected.size() < 550 && in) {
            expected.push_back(int16_t(uint16_t(uint32_t(f))));
            in >> f;
        }
        EXPECT_EQ(tune_from(text), expected) << text;
    }
}

TEST(NoiseFile, MissingOrNotAFileGivesAnEmptyTune) {
    temp_dir dir;
    EXPECT_EQ(noise(dir.file("absent.no1").c_str()).duration, 0);
    EXPECT_EQ(noise(dir.path.c_str()).duration, 0);  // a directory
    ASSERT_EQ(mkfifo(dir.file("pipe.no1").c_str(), 0600), 0);
    EXPECT_EQ(noise(dir.file("pipe.no1").c_str()).duration, 0);  // would wait for a writer
    EXPECT_EQ(noise("/dev/zero").duration, 0);                     // never ends
}

TEST(NoiseFile, EndlessDigitsFailAtOnce) {
    temp_dir dir;
    dir.write("digits.no1", "100 " + std::string(1 << 20, '9'));
    EXPECT_EQ(steps_of(noise(dir.file("digits.no1").c_str())), std::vector<int>{100});
}

namespace {

struct play_test : ::testing::Test {
    temp_dir dir;
    void SetUp() override {
        headless::reset();
        headless::poll_step_us = 100;
    }
    noise* load(const std::string& contents) {
        dir.write("tune.no1", contents);
        return new noise(dir.file("tune.no1").c_str());
    }
};

const int64_t tick_us = 54945;  // one tick of 1/18.2 s, rounded down

}  // namespace

TEST_F(play_test, EveryStepAfterTheFirstLastsOneTickAndTheSpeakerEndsOff) {
    noise* n = load("440 880 0 660 990");
    headless::set_now_us(headless::tick_start_us(10) + 20000);  // well into a tick
    n->play();
    const auto& log = headless::speaker_log;
    ASSERT_EQ(log.size(), 6u);
    const unsigned tones[] = {440, 880, 0, 660, 990, 0};
    for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].frequency, tones[i]) << i;
    // The first step runs to the next tick, every other one a whole tick.
    EXPECT_LT(log[1].t_us - log[0].t_us, tick_us - 20000 + 200);
    for (size_t i = 2; i < log.size(); ++i) {
        EXPECT_GE(log[i].t_us - log[i - 1].t_us, tick_us - 200) << i;
        EXPECT_LE(log[i].t_us - log[i - 1].t_us, tick_us + 200) << i;
    }
    EXPECT_EQ(pc::speaker_tone(), 0u);
    // Playing leaves the tune as it was, so it plays the same again.
    EXPECT_EQ(steps_of(*n), (std::vector<int>{440, 880, 0, 660, 990}));
    delete n;
}

TEST_F(play_test, EighteenStepsLastAboutASecond) {
    noise* n = load("440 880 440 880 440 880 440 880 440 880 440 880 440 880 440 880 440 880");
    headless::set_now_us(headless::tick_start_us(3) + 1000);
    const int64_t start = headless::now_us();
    n->play();
    const int64_t length = headless::now_us() - start;
    EXPECT_GT(length, 17 * tick_us);
    EXPECT_LE(length, 18 * tick_us + 1000);
    EXPECT_NEAR(double(length), 1e6, 60000);
    delete n;
}

TEST_F(play_test, RepeatedAndTooLowStepsKeepTheSpeakerAsItWas) {
    noise* n = load("440 440 5 0 18 700");
    headless::set_now_us(headless::tick_start_us(1) + 1000);
    n->play();
    const auto& log = headless::speaker_log;
    ASSERT_EQ(log.size(), 4u);  // 440 for three steps, silence for two, 700, then off
    EXPECT_EQ(log[0].frequency, 440u);
    EXPECT_EQ(log[1].frequency, 0u);
    EXPECT_NEAR(double(log[1].t_us - log[0].t_us), 3.0 * tick_us, 3000);
    EXPECT_EQ(log[2].frequency, 700u);
    EXPECT_NEAR(double(log[2].t_us - log[1].t_us), 2.0 * tick_us, 3000);
    EXPECT_EQ(log[3].frequency, 0u);
    delete n;
}

TEST_F(play_test, AnEmptyTuneOnlyStopsTheSpeaker) {
    pc::sound(500);
    noise* n = load("");
    const int64_t start = headless::now_us();
    n->play();
    EXPECT_EQ(pc::speaker_tone(), 0u);
    EXPECT_LT(headless::now_us() - start, 1000);
    delete n;
}

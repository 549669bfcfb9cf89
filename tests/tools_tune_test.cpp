// SPDX-License-Identifier: GPL-3.0-or-later
// The tune tool: it reads a tune file as the game does, finds what an author
// would not hear as written, and renders what the game's speaker plays.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sound/noise.h"
#include "tests/support/temp_dir.h"
#include "tools/tune/tune_tool.h"

namespace {

uint32_t le(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Rising zero crossings a second between two samples.
double measured_frequency(const std::vector<int16_t>& s, size_t from, size_t to, int rate) {
    size_t first = 0, last = 0;
    int crossings = -1;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings < 0) first = i;
            last = i;
            ++crossings;
        }
    if (crossings <= 0) return 0;
    return crossings * static_cast<double>(rate) / static_cast<double>(last - first);
}

}  // namespace

TEST(TuneTool, ATwoStepTuneRendersToTwoTicksAtItsTwoFrequencies) {
    temp_dir dir;
    dir.write("two.no1", "440 1000");
    const noise tune(dir.file("two.no1").c_str());
    const int rate = 48000;
    const std::string wav = wav_file(render_tune(tune, rate), rate);

    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.compare(0, 4, "RIFF"), 0);
    EXPECT_EQ(wav.compare(8, 8, "WAVEfmt "), 0);
    EXPECT_EQ(le(wav, 20, 2), 1u);   // PCM
    EXPECT_EQ(le(wav, 22, 2), 1u);   // mono
    EXPECT_EQ(le(wav, 24, 4), 48000u);
    EXPECT_EQ(le(wav, 34, 2), 16u);
    EXPECT_EQ(wav.compare(36, 4, "data"), 0);
    const uint32_t frames = le(wav, 40, 4) / 2;
    EXPECT_EQ(wav.size(), 44u + frames * 2);
    // Two ticks of 1/18.2 s.
    EXPECT_NEAR(frames, 2 * rate / 18.2, 1.0);

    std::vector<int16_t> s(frames);
    for (uint32_t i = 0; i < frames; ++i) s[i] = static_cast<int16_t>(le(wav, 44 + 2 * i, 2));
    const size_t tick = frames / 2;
    EXPECT_NEAR(measured_frequency(s, 0, tick, rate), 440, 440 * 0.02);
    EXPECT_NEAR(measured_frequency(s, tick, frames, rate), 1000, 1000 * 0.02);
    int16_t peak = 0;
    for (int16_t v : s) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(v)));
    EXPECT_GT(peak, 1000);  // heard, not silence
}

TEST(TuneTool, SilentAndIgnoredStepsKeepTheirTick) {
    // 0 is a tick of silence; 12 Hz leaves the tone of the step before.
    temp_dir dir;
    dir.write("t.no1", "0 500 12 0");
    const noise tune(dir.file("t.no1").c_str());
    const int rate = 48000;
    const std::vector<float> f = render_tune(tune, rate);
    const size_t tick = static_cast<size_t>(rate / 18.2);
    ASSERT_NEAR(f.size(), 4 * rate / 18.2, 1.0);
    std::vector<int16_t> s;
    for (float v : f) s.push_back(static_cast<int16_t>(v * 32767));
    auto loud = [&](size_t from, size_t to) {
        float m = 0;
        for (size_t i = from; i < to; ++i) m = std::max(m, std::abs(f[i]));
        return m;
    };
    EXPECT_LT(loud(0, tick), 0.001f);
    EXPECT_NEAR(measured_frequency(s, tick, 3 * tick, rate), 500, 10);
    EXPECT_LT(loud(3 * tick + tick / 4, f.size()), 0.001f);
}

TEST(TuneTool, CheckFindsEachFaultOnItsLineAndReadsAsTheGameDoes) {
    std::string six_hundred;
    for (int i = 0; i < 600; ++i) six_hundred += (i % 10 == 9) ? "440\n" : "440 ";
    struct fixture {
        const char* name;
        std::string text;
        size_t steps;                       // as the game reads them
        std::vector<std::pair<int, const char*>> problems;
    } cases[] = {
        {"sound", "440 0 880\n660\n", 4, {}},
        {"no line end", "440 880", 2, {}},
        {"past 550", six_hundred, 550, {{56, "step 551 and any after it are ignored"}}},
        {"a word", "100 200\nword 300\n", 2, {{2, "\"word\" is not a number: the tune ends here, after 2 steps"}}},
        {"glued", "100\n200x 300\n", 2, {{2, "\"x\" is not a number"}}},
        {"too big", "100\n\n99999999999\n", 1, {{3, "too big a number"}}},
        {"below 19", "440\n12 440\n", 3, {{2, "step 2: 12 Hz does nothing"}}},
        {"negative", "-440\n", 1, {{1, "-440 is negative; the speaker takes it as 65096 Hz"}}},
        {"low 16 bits", "70000\n65541\n", 2, {{1, "kept as its low 16 bits, 4464 Hz"}, {2, "step 2: 65541 Hz does nothing"}}},
        {"empty", " \n\n", 0, {{1, "holds no steps"}}},
    };
    temp_dir dir;
    for (const fixture& c : cases) {
        const tune_scan scan = scan_tune(c.text);
        std::string got;
        for (const tune_problem& p : scan.problems) got += std::to_string(p.line) + ": " + p.message + "\n";
        ASSERT_EQ(scan.problems.size(), c.problems.size()) << c.name << "\n" << got;
        for (size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_EQ(scan.problems[i].line, c.problems[i].first) << c.name << "\n" << got;
            EXPECT_NE(scan.problems[i].message.find(c.problems[i].second), std::string::npos) << c.name << "\n" << got;
        }
        // The steps found are exactly the ones the game's reader takes.
        dir.write("t.no1", c.text);
        const noise tune(dir.file("t.no1").c_str());
        ASSERT_EQ(static_cast<size_t>(tune.duration), c.steps) << c.name;
        ASSERT_EQ(scan.steps.size(), c.steps) << c.name;
        for (size_t i = 0; i < c.steps; ++i)
            EXPECT_EQ(tune.frequency[i], static_cast<int16_t>(scan.steps[i].value)) << c.name << " step " << i;
    }
}

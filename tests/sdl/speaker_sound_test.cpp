// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker through the real host's audio, written to a file by SDL's disk
// audio driver and measured from the samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/sdl/sdl_parts.h"
#include "platform/speaker_wave.h"

namespace {

constexpr double rate = 48000;
constexpr double tick_s = 1.0 / pc::ticks_per_second;

void wait_ticks(uint32_t n) {
    uint32_t start = pc::clock();
    while (pc::clock() < start + n) {
    }
}

std::vector<float> read_samples(const std::string& path) {
    std::vector<float> s;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return s;
    float buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, sizeof(float), 4096, f)) > 0) s.insert(s.end(), buffer, buffer + n);
    std::fclose(f);
    return s;
}

TEST(speaker_sound, a_tune_comes_out_at_its_tones_and_lengths_without_clicks) {
    std::string path = ::testing::TempDir() + "tarnwick_speaker_" + std::to_string(getpid()) + ".raw";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);

    // The frames the device had been given at each change of tone: where
    // the change must show in the samples, within one buffer.
    ASSERT_TRUE(host::open_display());
    wait_ticks(2);
    pc::sound(440);
    uint64_t at_440 = sdl_host::audio_frames();
    int64_t t_440 = host::now_us();
    wait_ticks(9);
    pc::sound(880);
    uint64_t at_880 = sdl_host::audio_frames();
    int64_t t_880 = host::now_us();
    wait_ticks(9);
    pc::nosound();
    uint64_t at_stop = sdl_host::audio_frames();
    int64_t t_stop = host::now_us();
    wait_ticks(4);
    host::close_display();
    std::vector<float> s = read_samples(path);
    std::remove(path.c_str());
    ASSERT_GT(s.size(), size_t(rate * 0.5));

    const float quiet = 0.002f;
    size_t onset = 0, end = s.size();
    while (onset < s.size() && std::fabs(s[onset]) < quiet) ++onset;
    while (end > onset && std::fabs(s[end - 1]) < quiet) --end;
    ASSERT_LT(onset, end) << "no sound at all";

    // Upward zero crossings and the periods between them.
    std::vector<size_t> up;
    for (size_t i = onset + 1; i < end; ++i)
        if (s[i - 1] <= 0 && s[i] > 0) up.push_back(i);
    ASSERT_GT(up.size(), 100u);
    std::vector<double> low, high;
    size_t change = 0;
    for (size_t i = 1; i < up.size(); ++i) {
        double period = double(up[i] - up[i - 1]);
        if (period < 81.8) {  // between the two tones' periods of 109.1 and 54.5
            if (!change) change = up[i - 1];
            high.push_back(period);
        } else {
            EXPECT_EQ(change, 0u) << "440 Hz again after 880 Hz, at sample " << up[i];
            low.push_back(period);
        }
    }
    ASSERT_GT(low.size(), 50u);
    ASSERT_GT(high.size(), 100u);
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    EXPECT_NEAR(rate / median(low), 440.0, 440.0 * 0.01);
    EXPECT_NEAR(rate / median(high), 880.0, 880.0 * 0.01);

    // Each tone begins and ends in the samples where the game set it, within
    // one buffer of 256 frames (a change made while the device fills a buffer
    // shows in the next); the stop fades out over 2.5 ms after that.
    const double buffer = 256 + 8;
    // The change to 880 Hz is found as the first short period, which may
    // begin up to a period of 440 Hz before the change within it.
    auto near_frame = [&](size_t sample, uint64_t frame, double before, double after) {
        return double(sample) >= double(frame) - 8 - before && double(sample) <= double(frame) + buffer + after;
    };
    EXPECT_TRUE(near_frame(onset, at_440, 0, 0)) << "440 Hz starts at sample " << onset << ", set at " << at_440;
    EXPECT_TRUE(near_frame(change, at_880, 110, 110)) << "880 Hz starts at " << change << ", set at " << at_880;
    EXPECT_TRUE(near_frame(end, at_stop, 0, 2.5 * rate / 1000))
        << "the sound ends at " << end << ", stopped at " << at_stop;
    // The disk driver paces itself only roughly, so in real time the lengths
    // are only printed: nine ticks, 0.4945 s each.
    RecordProperty("tone_440_s", std::to_string(double(t_880 - t_440) / 1e6));
    RecordProperty("tone_880_s", std::to_string(double(t_stop - t_880) / 1e6));
    RecordProperty("tone_440_samples", std::to_string(change - onset));
    RecordProperty("tone_880_samples", std::to_string(end - change));

    // The wave starts and ends by fading, not with a jump; its steepest step
    // anywhere is an edge of the steady wave.
    float peak = 0, steepest_steady = 0, steepest = 0;
    for (size_t i = onset; i < end; ++i) peak = std::max(peak, std::fabs(s[i]));
    for (size_t i = onset + 4800; i < change - 480; ++i)
        steepest_steady = std::max(steepest_steady, std::fabs(s[i] - s[i - 1]));
    for (size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(peak, 0.5f) << "well below full scale";
    EXPECT_LE(steepest, steepest_steady * 1.001f);
    for (size_t i = onset; i < onset + 24; ++i) EXPECT_LT(std::fabs(s[i]), peak * 0.5f) << "start, sample " << i;
    for (size_t i = end - 24; i < end; ++i) EXPECT_LT(std::fabs(s[i]), peak * 0.5f) << "stop, sample " << i;
}

TEST(speaker_sound, without_an_audio_device_the_game_plays_on_silently) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    ASSERT_TRUE(host::open_display());
    pc::sound(440);
    wait_ticks(1);
    pc::nosound();
    host::close_display();
    EXPECT_FALSE(host::display_open());
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Reading aloud through the real host: the speech library's words mixed into
// the sound stream, written to a file by SDL's disk audio driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/sdl/sdl_parts.h"

namespace {

constexpr double rate = 48000;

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

// The loud samples of s: those of a voice, not of silence.
size_t loud(const std::vector<float>& s, size_t from = 0) {
    size_t n = 0;
    for (size_t i = from; i < s.size(); ++i) n += std::fabs(s[i]) > 0.01f;
    return n;
}

struct speech_run {
    std::string path = ::testing::TempDir() + "tarnwick_speech_" + std::to_string(getpid()) + ".raw";
    speech_run(const char* audio = "disk") {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", audio, 1);
        setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
        host::open_display();
        // The device opens at the first wait on the clock after the display.
        const uint32_t start = pc::clock();
        while (pc::clock() < start + 2) {
        }
    }
    ~speech_run() { std::remove(path.c_str()); }
    static void wait_us(int64_t us) {
        const int64_t end = host::now_us() + us;
        while (host::now_us() < end) host::poll();
    }
    // Waits until nothing is spoken any more, at most limit_us; how long that was.
    static int64_t wait_spoken(int64_t limit_us) {
        const int64_t start = host::now_us();
        while (host::speaking() && host::now_us() - start < limit_us) host::poll();
        return host::now_us() - start;
    }
};

TEST(speech_sound, words_are_spoken_into_the_stream_and_speaking_lasts_as_long_as_they_do) {
    speech_run run;
    ASSERT_TRUE(sdl_host::audio_is_open());
    host::speak("What is the capital of France?", "en");
    host::speak("1: Paris.", "en");
    EXPECT_TRUE(host::speaking());
    const int64_t took = speech_run::wait_spoken(20000000);
    EXPECT_FALSE(host::speaking());
    EXPECT_GT(took, 1000000) << "a sentence and an answer take more than a second to say";
    EXPECT_LT(took, 10000000);
    speech_run::wait_us(100000);
    host::close_display();
    const std::vector<float> s = read_samples(run.path);
    EXPECT_GT(loud(s), size_t(rate * 0.5)) << "half a second of voice at least";
    EXPECT_GE(sdl_host::speech_latency_us(), 0);
    EXPECT_LT(sdl_host::speech_latency_us(), 1000000);
}

TEST(speech_sound, a_stop_ends_the_words_at_once_and_another_language_is_spoken_too) {
    speech_run run;
    host::speak("Quelle est la capitale de la France? Une ville sur la Seine, avec une tour.", "fr");
    // Until the voice is heard.
    const int64_t start = host::now_us();
    while (sdl_host::speech_latency_us() < 0 && host::now_us() - start < 5000000) host::poll();
    ASSERT_GE(sdl_host::speech_latency_us(), 0) << "the French words were never heard";
    speech_run::wait_us(300000);
    host::stop_speaking();
    EXPECT_FALSE(host::speaking());
    const uint64_t stopped_at = sdl_host::audio_frames();
    speech_run::wait_us(500000);
    // A language the library has no voice for is read in English.
    host::speak("Hello.", "xx-YY");
    EXPECT_TRUE(host::speaking());
    EXPECT_LT(speech_run::wait_spoken(10000000), 10000000);
    host::close_display();
    const std::vector<float> s = read_samples(run.path);
    ASSERT_GT(s.size(), stopped_at + 24000);
    // Within a buffer or two of the stop, silence until the next words.
    size_t quiet_from = size_t(stopped_at) + 2048;
    size_t loud_after_stop = 0;
    for (size_t i = quiet_from; i < quiet_from + 12000 && i < s.size(); ++i) loud_after_stop += std::fabs(s[i]) > 0.01f;
    EXPECT_EQ(loud_after_stop, 0u);
    EXPECT_GT(loud(s, quiet_from + 12000), size_t(rate * 0.1)) << "the English hello";
}

TEST(speech_sound, without_a_sound_device_nothing_is_spoken_and_the_game_goes_on) {
    speech_run run("no_such_driver");
    EXPECT_FALSE(sdl_host::audio_is_open());
    host::speak("Nobody hears this.", "en");
    EXPECT_FALSE(host::speaking());
    host::stop_speaking();
    host::close_display();
}

}  // namespace

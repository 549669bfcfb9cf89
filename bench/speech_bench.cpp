// SPDX-License-Identifier: GPL-3.0-or-later
// Reading aloud on the real host: from an answer's words asked for (as its
// window begins to show it) to their first sample in the sound stream, with
// the voice idle. The first words of a run start the speech library and load
// its voice; a change of language loads another. SDL's disk driver stands in
// for a sound card, at the device's own pace of one buffer at a time.
//
//   speech_bench [runs]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/sdl/sdl_parts.h"

namespace {

void wait_us(int64_t us) {
    const int64_t end = host::now_us() + us;
    while (host::now_us() < end) host::poll();
}

// The words asked for now; the wait until their first sample, in
// microseconds (-1: never heard within five seconds). Waits until they are
// spoken, and a little more, so that the next words find the voice idle.
int64_t heard_after(const std::string& words, const char* language) {
    host::speak(words.c_str(), language);
    const int64_t asked = host::now_us();
    int64_t latency = -1;
    while (host::speaking() && host::now_us() - asked < 5000000) {
        host::poll();
        if (latency < 0) latency = sdl_host::speech_latency_us();
    }
    if (latency < 0) latency = sdl_host::speech_latency_us();
    host::stop_speaking();
    wait_us(50000);
    return latency;
}

void print(const char* what, std::vector<int64_t> us, double goal_ms) {
    std::sort(us.begin(), us.end());
    const auto ms = [&](size_t i) { return double(us[i]) / 1000.0; };
    std::printf("%-44s median %6.1f ms, 90th %6.1f ms, worst %6.1f ms (goal: under %.0f ms)\n", what, ms(us.size() / 2),
                ms(us.size() * 9 / 10), ms(us.size() - 1), goal_ms);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "disk", 0);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    if (!host::open_display()) {
        std::printf("speech_bench: no display\n");
        return 77;
    }
    const uint32_t start = pc::clock();
    while (pc::clock() < start + 2) {
    }
    if (!sdl_host::audio_is_open()) {
        std::printf("speech_bench: no sound device\n");
        return 77;
    }
    const int64_t cold = heard_after("1: Apples.", "en");
    if (cold < 0) {
        std::printf("speech_bench: nothing was spoken (no speech library or voice)\n");
        return 77;
    }
    static const char* const answers[4] = {"1: Apples.", "2: Potatoes.", "3: A very long answer indeed.", "4: Nine."};
    std::vector<int64_t> warm, switched;
    for (int i = 0; i < runs; ++i) warm.push_back(heard_after(answers[i % 4], "en"));
    for (int i = 0; i < std::max(3, runs / 4); ++i) {
        switched.push_back(heard_after("1: Des pommes.", "fr"));
        heard_after("1: Apples.", "en");
    }
    std::printf("%-44s %6.1f ms (goal: under 500 ms)\n",
                "first words of a run (the library starts):", double(cold) / 1000.0);
    print("an answer's words, the voice idle:", warm, 100);
    print("an answer's words in another language:", switched, 250);
    host::close_display();
    return 0;
}

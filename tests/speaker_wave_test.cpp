// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's samples: level, steadiness across buffers, and no clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/speaker_wave.h"

namespace {

std::vector<float> render(speaker_wave& w, unsigned tone, int frames) {
    std::vector<float> out(size_t(frames), 99.0f);
    speaker_wave_render(w, tone, out.data(), frames);
    return out;
}

float largest_step(const std::vector<float>& s) {
    float m = 0;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

TEST(speaker_wave, silence_is_exactly_zero_and_a_tone_stays_well_below_full_scale) {
    speaker_wave w;
    speaker_wave_init(w, 48000);
    for (float s : render(w, 0, 1000)) EXPECT_EQ(s, 0.0f);

    for (unsigned tone : {19u, 440u, 1000u, 5000u, 20000u, 65535u}) {
        speaker_wave_init(w, 48000);
        std::vector<float> s = render(w, tone, 48000);
        float peak = 0;
        double sum = 0;
        for (float v : s) {
            peak = std::max(peak, std::fabs(v));
            sum += v;
        }
        EXPECT_LE(peak, speaker_wave_volume * 1.01f) << tone;
        EXPECT_LT(std::fabs(sum / s.size()), 0.01) << tone << " Hz: no lasting offset";
        if (tone <= 1000) {
            EXPECT_GT(peak, speaker_wave_volume * 0.9f) << tone;
        }
    }
}

TEST(speaker_wave, buffers_of_any_size_give_the_same_wave) {
    speaker_wave whole, pieces;
    speaker_wave_init(whole, 48000);
    speaker_wave_init(pieces, 48000);
    // A tune: a tone, another, silence, the first again.
    const unsigned tones[] = {440, 880, 0, 440};
    std::vector<float> a, b;
    for (unsigned t : tones) {
        std::vector<float> s = render(whole, t, 2000);
        a.insert(a.end(), s.begin(), s.end());
        for (int done = 0, size = 1; done < 2000; done += size, size = size * 3 % 257 + 1) {
            std::vector<float> p = render(pieces, t, std::min(size, 2000 - done));
            b.insert(b.end(), p.begin(), p.end());
        }
    }
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-6) << "sample " << i;
}

TEST(speaker_wave, starts_stops_and_changes_of_tone_never_jump) {
    // The steepest step the steady wave itself takes, at its edges.
    speaker_wave w;
    speaker_wave_init(w, 48000);
    render(w, 440, 4800);
    float edge = largest_step(render(w, 440, 4800));
    ASSERT_GT(edge, 0.0f);

    // Tone steps of one clock tick (2637 samples) and of odd lengths, with
    // silences and restarts in the middle of a fade.
    struct step {
        unsigned tone;
        int frames;
    };
    const step tune[] = {{0, 100},  {440, 2637}, {880, 2637}, {0, 2637}, {440, 50}, {0, 30},
                         {1000, 7}, {0, 1},      {440, 2637}, {220, 500}, {0, 4000}};
    speaker_wave_init(w, 48000);
    std::vector<float> s;
    for (const step& t : tune) {
        std::vector<float> p = render(w, t.tone, t.frames);
        s.insert(s.end(), p.begin(), p.end());
    }
    EXPECT_LE(largest_step(s), edge * 1.001f);

    // A start rises over the fade and a stop falls over it: the first and
    // last half-millisecond stay well under the full level.
    speaker_wave_init(w, 48000);
    std::vector<float> start = render(w, 440, 24);
    for (float v : start) EXPECT_LT(std::fabs(v), speaker_wave_volume * 0.4f);
    render(w, 440, 4800);
    std::vector<float> stop = render(w, 0, 480);
    for (size_t i = stop.size() - 24; i < stop.size(); ++i) EXPECT_LT(std::fabs(stop[i]), speaker_wave_volume * 0.05f);
    EXPECT_EQ(render(w, 0, 4800).back(), 0.0f);
}

}  // namespace

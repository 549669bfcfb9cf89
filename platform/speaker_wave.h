// SPDX-License-Identifier: GPL-3.0-or-later
// The sound of the PC speaker as samples: a square wave at the current tone,
// well below full scale and with softened edges, so that it is comfortable in
// headphones. The SDL host plays it; the tune tool renders it to WAV files,
// so that authors hear exactly what the game plays.
#pragma once

#include <cstdint>

struct speaker_wave {
    int sample_rate = 48000;
    double phase = 0;        // position in the current period, 0 to 1
    float level = 0;         // the filtered output
    float envelope = 0;      // fades in and out at tone changes, against clicks
    unsigned tone = 0;       // hertz now sounding (through a fade-out too), 0 silent
    float smoothing = 0;     // the low-pass filter's coefficient for this rate
    float fade_step = 0;     // envelope change per sample
};

// Peak level of the steady wave, as a share of full scale.
constexpr float speaker_wave_volume = 0.2f;
// Length of the fade at a start or a stop of the tone.
constexpr float speaker_wave_fade_ms = 2.5f;

void speaker_wave_init(speaker_wave& w, int sample_rate);
// Fills frames mono samples (-1 to 1) at the given tone (0 = silence).
void speaker_wave_render(speaker_wave& w, unsigned tone, float* out, int frames);

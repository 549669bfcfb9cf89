// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker as samples. Each sample is the square wave averaged over the
// sample's own span of time, which keeps high tones from folding back into
// audible noise; a one-pole low-pass then rounds the edges the way the
// speaker's cone did. Starts and stops fade over a few milliseconds, and a
// change from one tone to another keeps the wave's phase, so nothing clicks.
#include "platform/speaker_wave.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double cutoff_hz = 5000;

// Integral of the square wave (+1 for the first half period, -1 for the
// second) from the start of a period to position f (0 to 1) in it.
double square_integral(double f) { return f < 0.5 ? f : 1.0 - f; }

// The square wave's mean over [p, p + step) in periods; whole periods add
// nothing, so only the fractional ends count.
double square_mean(double p, double step) {
    if (step <= 0) return p - std::floor(p) < 0.5 ? 1.0 : -1.0;
    double a = p - std::floor(p);
    double b = p + step;
    b -= std::floor(b);
    return (square_integral(b) - square_integral(a)) / step;
}

}  // namespace

void speaker_wave_init(speaker_wave& w, int sample_rate) {
    w = speaker_wave();
    w.sample_rate = sample_rate > 0 ? sample_rate : 48000;
    w.smoothing = float(1.0 - std::exp(-2.0 * pi * cutoff_hz / w.sample_rate));
    w.fade_step = float(1000.0 / (speaker_wave_fade_ms * w.sample_rate));
}

void speaker_wave_render(speaker_wave& w, unsigned tone, float* out, int frames) {
    if (w.smoothing == 0) speaker_wave_init(w, w.sample_rate);
    if (tone != 0) {
        // From silence the wave starts at the beginning of a period; from
        // another tone it carries on where it is.
        if (w.tone == 0) w.phase = 0;
        w.tone = tone;
    }
    for (int i = 0; i < frames; ++i) {
        if (tone != 0) {
            w.envelope = std::fmin(1.0f, w.envelope + w.fade_step);
        } else if (w.tone != 0) {
            // Fading out at the tone that was sounding.
            w.envelope = std::fmax(0.0f, w.envelope - w.fade_step);
            if (w.envelope == 0) w.tone = 0;
        }
        double value = 0;
        if (w.tone != 0) {
            double step = double(w.tone) / w.sample_rate;
            value = square_mean(w.phase, step);
            w.phase += step;
            w.phase -= std::floor(w.phase);
        }
        float target = float(value) * w.envelope * speaker_wave_volume;
        w.level += (target - w.level) * w.smoothing;
        if (std::fabs(w.level) < 1e-9f) w.level = 0;  // no denormals in the silence
        out[i] = w.level;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The tune tool's logic: the steps of a tune file with the lines they stand
// on, the faults an author would hear (or not hear), and the tune rendered to
// samples with the speaker wave and step length the game plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc.h"

class noise;

struct tune_step {
    int line;       // 1 for the file's first line
    long value;     // as written
};

struct tune_problem {
    int line;
    std::string message;
};

// Reads a tune file's text as the game reads it (white-space separated whole
// numbers, at most 550, ending at the first text that is not one) and notes
// where each step stands.
struct tune_scan {
    std::vector<tune_step> steps;
    std::vector<tune_problem> problems;  // in line order
};
tune_scan scan_tune(const std::string& text);

// One tick of the PC's clock, the length of every step: 1/18.2 s.
constexpr double step_seconds = 1.0 / pc::ticks_per_second;

// The frequency the speaker gets for a step's value: the step keeps the low
// 16 bits of what was read, and the speaker takes them as unsigned.
unsigned speaker_frequency(long value);

// Renders a tune as mono samples (-1 to 1): each step one tick, each tone
// through the game's own speaker rules (below 19 Hz ignored) and wave.
std::vector<float> render_tune(const noise& tune, int sample_rate);

// A 16-bit mono PCM WAV file of the samples.
std::string wav_file(const std::vector<float>& samples, int sample_rate);

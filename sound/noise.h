// SPDX-License-Identifier: GPL-3.0-or-later
// A short speaker tune, read once from a tune file and played step by step,
// one clock tick a step.
#pragma once

#include <cstdint>

class noise {
public:
    // The most steps a tune holds: a tune file's values past them are not read.
    static constexpr int max_steps = 550;

    int16_t duration;                // steps in the tune, 0 to max_steps
    int16_t frequency[max_steps];    // 0 silent, else hertz; from duration on unset

    explicit noise(const char* file_name);
    void play();  // the whole tune, then the speaker off
    ~noise();
};

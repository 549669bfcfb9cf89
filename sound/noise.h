// A short speaker tune, read once from a tune file and played step by step,
// one clock tick a step.
#pragma once

#include <cstdint>

class noise {
public:
    int16_t duration;          // steps in the tune, 0 to 550
    int16_t frequency[550];    // 0 silent, else hertz; from duration on unset

    explicit noise(const char* file_name);
    void play();  // the whole tune, then the speaker off
    ~noise();
};

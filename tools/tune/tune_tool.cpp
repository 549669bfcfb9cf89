// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tune/tune_tool.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/pc.h"
#include "platform/speaker_wave.h"
#include "sound/noise.h"

namespace {

constexpr int max_steps = noise::max_steps;
constexpr int lowest_tone = 19;  // the speaker ignores anything lower

bool is_white(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The text from p up to the next white space, for a message.
std::string word_at(const std::string& text, size_t p) {
    size_t e = p;
    while (e < text.size() && !is_white(text[e]) && e - p < 40) ++e;
    return text.substr(p, e - p);
}

void put_le(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

unsigned speaker_frequency(long value) {
    return static_cast<uint16_t>(static_cast<unsigned long>(value) & 0xFFFFu);
}

tune_scan scan_tune(const std::string& text) {
    tune_scan scan;
    size_t p = 0;
    int line = 1;
    auto report = [&](int at, const std::string& m) { scan.problems.push_back({at, m}); };
    while (static_cast<int>(scan.steps.size()) <= max_steps) {
        while (p < text.size() && is_white(text[p])) {
            if (text[p] == '\n') ++line;
            ++p;
        }
        if (p >= text.size()) break;
        // A whole number with an optional sign, as formatted input reads one
        // into a 32-bit integer; anything else, or a number too big for 32
        // bits, fails the read and ends the tune.
        size_t q = p;
        if (text[q] == '+' || text[q] == '-') ++q;
        const size_t digits = q;
        while (q < text.size() && std::isdigit(static_cast<unsigned char>(text[q]))) ++q;
        errno = 0;
        const long long value = q > digits ? std::strtoll(text.substr(p, q - p).c_str(), nullptr, 10) : 0;
        if (q == digits || errno == ERANGE || value > INT32_MAX || value < INT32_MIN) {
            const std::string word = word_at(text, p);
            report(line, "\"" + word + "\" is " + (q == digits ? "not a number" : "too big a number") +
                             ": the tune ends here, after " + std::to_string(scan.steps.size()) +
                             " steps, and the rest of the file is ignored");
            break;
        }
        if (static_cast<int>(scan.steps.size()) == max_steps) {
            report(line, "step " + std::to_string(max_steps + 1) + " and any after it are ignored: a tune holds " +
                             std::to_string(max_steps) + " steps");
            break;
        }
        scan.steps.push_back({line, static_cast<long>(value)});
        const int number = static_cast<int>(scan.steps.size());
        const unsigned heard = speaker_frequency(static_cast<long>(value));
        if (value != 0 && heard < lowest_tone)
            report(line, "step " + std::to_string(number) + ": " + std::to_string(value) +
                             " Hz does nothing (the speaker ignores tones below " +
                             std::to_string(lowest_tone) + " Hz and goes on with the step before)");
        else if (value < 0)
            report(line, "step " + std::to_string(number) + ": " + std::to_string(value) +
                             " is negative; the speaker takes it as " + std::to_string(heard) + " Hz");
        else if (value != static_cast<long long>(heard) && value != 0)
            report(line, "step " + std::to_string(number) + ": " + std::to_string(value) +
                             " is kept as its low 16 bits, " + std::to_string(heard) + " Hz");
        p = q;
    }
    if (scan.steps.empty() && scan.problems.empty()) report(1, "the file holds no steps: the tune is silent");
    return scan;
}

std::vector<float> render_tune(const noise& tune, int sample_rate) {
    speaker_wave wave;
    speaker_wave_init(wave, sample_rate);
    std::vector<float> samples;
    pc::nosound();
    // Each step starts on a tick of the clock, as the game's steps after the
    // first do; the sample where tick i begins is rounded from its time.
    auto tick_sample = [&](int i) { return static_cast<long>(std::llround(i * step_seconds * sample_rate)); };
    for (int t = 0; t < tune.duration; ++t) {
        if (tune.frequency[t] == 0)
            pc::nosound();
        else
            pc::sound(speaker_frequency(tune.frequency[t]));
        const long frames = tick_sample(t + 1) - tick_sample(t);
        const size_t at = samples.size();
        samples.resize(at + frames);
        speaker_wave_render(wave, pc::speaker_tone(), samples.data() + at, static_cast<int>(frames));
    }
    pc::nosound();
    return samples;
}

std::string wav_file(const std::vector<float>& samples, int sample_rate) {
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    put_le(out, 36 + data_bytes, 4);
    out += "WAVEfmt ";
    put_le(out, 16, 4);           // the format chunk's size
    put_le(out, 1, 2);            // PCM
    put_le(out, 1, 2);            // mono
    put_le(out, sample_rate, 4);
    put_le(out, sample_rate * 2, 4);  // bytes a second
    put_le(out, 2, 2);            // bytes a frame
    put_le(out, 16, 2);           // bits a sample
    out += "data";
    put_le(out, data_bytes, 4);
    for (float s : samples) {
        const float clamped = s < -1 ? -1 : s > 1 ? 1 : s;
        put_le(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(clamped * 32767))), 2);
    }
    return out;
}

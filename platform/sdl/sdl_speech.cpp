// SPDX-License-Identifier: GPL-3.0-or-later
// Reading aloud on the desktop: libespeak-ng makes the words into samples on
// a thread of the host's own, so that the game never waits for it, and the
// sound callback mixes them into the speaker's stream. Where the library,
// its voices or the sound device are missing, nothing is spoken, speaking()
// is false, and the game plays on.
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/sdl/sdl_parts.h"

#ifdef TARNWICK_SPEECH
#include <espeak-ng/speak_lib.h>
#endif

namespace sdl_host {

namespace {

// Speech over the speaker's tunes: the tunes are a square wave at 0.2 of
// full scale, the voice a little louder, and the sum kept within the stream.
constexpr float speech_gain = 0.7f;
constexpr int audible = 330;  // about -40 dB of full scale

struct words_job {
    std::string words, language;
};

// Shared between the game's thread (speak, speaking, stop), the speech
// thread and the sound callback; everything under m.
struct speech_state {
    std::mutex m;
    std::condition_variable wake;
    std::deque<words_job> jobs;
    std::vector<int16_t> samples;  // at the library's rate, not yet played
    size_t played = 0;             // of samples
    double between = 0;            // the stream's place between two samples
    bool synthesizing = false;
    uint64_t synthesizing_generation = 0;  // of the words being made
    uint64_t generation = 0;  // moved on by every stop: older samples are dropped
    int rate = 0;             // the library's sample rate; -1 when it cannot speak
    bool thread_started = false;
    int64_t progress_us = 0;  // when the words last moved on (asked, made or played)
    int64_t asked_us = -1;    // when speech was asked for while none sounded
    int64_t started_us = -1;  // when its first sample went into the stream
    int64_t latency_us = -1;  // the last such wait, for the benchmark
};

// Made once and never freed: the speech thread may still be inside the
// library when the program ends, and must find its state standing.
speech_state* state() {
    static speech_state* s = new (std::nothrow) speech_state;
    return s;
}

// A sound device that stops taking samples (a sound server gone) must not
// hold the game's bar for ever: words that have not moved on for this long
// count as spoken.
constexpr int64_t stalled_us = 3000000;

bool any_waiting(const speech_state& s) {
    // Words being made that a stop has dropped are no longer waiting: the
    // library gives them up at its next buffer.
    const bool making = s.synthesizing && s.synthesizing_generation == s.generation;
    if (s.jobs.empty() && !making && s.played >= s.samples.size()) return false;
    return host::now_us() - s.progress_us < stalled_us;
}

#ifdef TARNWICK_SPEECH

std::atomic<uint64_t> synth_generation{0};

int take_samples(short* wav, int count, espeak_EVENT*) {
    speech_state* s = state();
    std::lock_guard<std::mutex> lock(s->m);
    // Stopped while this was being made: the library is told to give up.
    if (s->generation != synth_generation.load()) return 1;
    if (wav != nullptr && count > 0) {
        if (s->played == s->samples.size()) {
            s->samples.clear();
            s->played = 0;
        }
        s->samples.insert(s->samples.end(), wav, wav + count);
        s->progress_us = host::now_us();
    }
    return 0;
}

// The voice of the language, by the library's own choice among its voices
// for it ("pt-BR" is its "pt-br"); English where it has none.
void choose_voice(const std::string& language) {
    std::string tag = language;
    for (char& c : tag)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    espeak_VOICE want;
    std::memset(&want, 0, sizeof want);
    want.languages = tag.c_str();
    if (espeak_SetVoiceByProperties(&want) == EE_OK) return;
    const size_t hyphen = tag.find('-');
    if (hyphen != std::string::npos) {
        const std::string bare = tag.substr(0, hyphen);
        want.languages = bare.c_str();
        if (espeak_SetVoiceByProperties(&want) == EE_OK) return;
    }
    want.languages = "en";
    espeak_SetVoiceByProperties(&want);
}

void* speech_thread(void* arg) {
    speech_state* s = static_cast<speech_state*>(arg);
    // Short buffers, so that the first words sound soon after they are asked for.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 40, nullptr, espeakINITIALIZE_DONT_EXIT);
    {
        std::lock_guard<std::mutex> lock(s->m);
        s->rate = rate > 0 ? rate : -1;
        if (s->rate < 0) s->jobs.clear();
    }
    if (rate <= 0) return nullptr;
    espeak_SetSynthCallback(take_samples);
    // A little slower than the library's own pace, for young readers.
    espeak_SetParameter(espeakRATE, 160, 0);
    std::string voice;
    for (;;) {
        words_job job;
        {
            std::unique_lock<std::mutex> lock(s->m);
            s->wake.wait(lock, [s] { return !s->jobs.empty(); });
            job = std::move(s->jobs.front());
            s->jobs.pop_front();
            s->synthesizing = true;
            s->synthesizing_generation = s->generation;
            synth_generation.store(s->generation);
        }
        if (job.language != voice) {
            choose_voice(job.language);
            voice = job.language;
        }
        espeak_Synth(job.words.c_str(), job.words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        std::lock_guard<std::mutex> lock(s->m);
        s->synthesizing = false;
    }
}

#endif

}  // namespace

void speech_mix(float* stream, int frames, int stream_rate) {
    speech_state* s = state();
    if (s == nullptr) return;
    std::lock_guard<std::mutex> lock(s->m);
    if (s->rate <= 0 || s->played >= s->samples.size()) return;
    // From the library's rate to the stream's, each sample of the stream
    // between the two samples it falls between.
    const double step = double(s->rate) / stream_rate;
    const size_t n = s->samples.size();
    s->progress_us = host::now_us();
    for (int i = 0; i < frames && s->played < n; ++i) {
        // The words are heard from their first sample above the voice's
        // own near-silence before its first sound.
        if (s->started_us < 0 && s->asked_us >= 0 && std::abs(int(s->samples[s->played])) > audible) {
            s->started_us = host::now_us();
            s->latency_us = s->started_us - s->asked_us;
        }
        const float a = s->samples[s->played] / 32768.0f;
        const float b = s->played + 1 < n ? s->samples[s->played + 1] / 32768.0f : a;
        float v = stream[i] + speech_gain * float(a + (b - a) * s->between);
        stream[i] = v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v;
        s->between += step;
        while (s->between >= 1.0) {
            s->between -= 1.0;
            ++s->played;
        }
    }
    if (s->played >= n) {
        s->samples.clear();
        s->played = 0;
        s->asked_us = s->started_us = -1;
    }
}

void speech_stop() {
    speech_state* s = state();
    if (s == nullptr) return;
    std::lock_guard<std::mutex> lock(s->m);
    ++s->generation;
    s->jobs.clear();
    s->samples.clear();
    s->played = 0;
    s->between = 0;
    s->asked_us = s->started_us = -1;
}

int64_t speech_latency_us() {
    speech_state* s = state();
    if (s == nullptr) return -1;
    std::lock_guard<std::mutex> lock(s->m);
    return s->latency_us;
}

}  // namespace sdl_host

namespace host {

void speak(const char* words, const char* language) {
#ifdef TARNWICK_SPEECH
    sdl_host::speech_state* s = sdl_host::state();
    // Without a sound device the words would never be heard, and speaking()
    // would wait for them for ever.
    if (s == nullptr || !sdl_host::audio_is_open() || words == nullptr || words[0] == 0) return;
    std::lock_guard<std::mutex> lock(s->m);
    if (s->rate < 0) return;
    if (!s->thread_started) {
        s->thread_started = true;
        pthread_t thread;
        if (pthread_create(&thread, nullptr, sdl_host::speech_thread, s) != 0) {
            s->rate = -1;  // no thread to be had: nothing is spoken
            return;
        }
        pthread_detach(thread);
    }
    if (!sdl_host::any_waiting(*s)) {
        s->asked_us = now_us();
        s->started_us = s->latency_us = -1;
    }
    s->jobs.push_back({words, language != nullptr && language[0] ? language : "en"});
    s->progress_us = now_us();
    s->wake.notify_one();
#else
    (void)words;
    (void)language;
#endif
}

bool speaking() {
    sdl_host::speech_state* s = sdl_host::state();
    if (s == nullptr) return false;
    std::lock_guard<std::mutex> lock(s->m);
    return s->rate >= 0 && sdl_host::audio_is_open() && sdl_host::any_waiting(*s);
}

void stop_speaking() { sdl_host::speech_stop(); }

}  // namespace host

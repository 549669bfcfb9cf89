// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker through SDL audio: 48 kHz mono with a buffer of 256 frames
// (about 5 ms), filled by a callback that reads the current tone. Without an
// audio device the game plays on in silence.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

#include "platform/sdl/sdl_parts.h"
#include "platform/speaker_wave.h"

namespace sdl_host {

namespace {

std::atomic<unsigned> tone{0};
std::atomic<uint64_t> frames_made{0};
SDL_AudioDeviceID device = 0;
speaker_wave wave;  // touched only by the callback while the device is open
int stream_rate = 48000;

void fill(void*, Uint8* stream, int len) {
    int frames = len / int(sizeof(float));
    float* out = reinterpret_cast<float*>(stream);
    speaker_wave_render(wave, tone.load(std::memory_order_relaxed), out, frames);
    speech_mix(out, frames, stream_rate);
    frames_made.fetch_add(uint64_t(frames));
}


// Sound libraries report a missing sound card on the standard error stream;
// the game plays on silently then, so their words are not passed on.
struct quiet_stderr {
    int saved = dup(STDERR_FILENO);
    quiet_stderr() {
        int null = open("/dev/null", O_WRONLY);
        if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~quiet_stderr() {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
};

bool open_device() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want = {}, have = {};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 256;
    want.callback = fill;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    speaker_wave_init(wave, have.freq);
    stream_rate = have.freq;
    frames_made = 0;
    return true;
}

}  // namespace

void audio_open() {
    if (device) return;
    bool opened;
    {
        quiet_stderr quiet;
        opened = open_device();
    }
    if (opened) SDL_PauseAudioDevice(device, 0);
}

void audio_close() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    speech_stop();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint64_t audio_frames() { return frames_made.load(); }

bool audio_is_open() { return device != 0; }

void audio_set_tone(unsigned frequency) { tone.store(frequency, std::memory_order_relaxed); }

}  // namespace sdl_host

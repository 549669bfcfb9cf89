// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker through Web Audio. The game's tone changes are kept with their
// moments on the game's clock; the page's audio callback asks for samples,
// which the speaker wave all hosts share (platform/speaker_wave.h) renders
// with each change at its own sample. The stream runs a little behind the
// game's clock, so that every change is known before its samples are made.
//
// Browsers start sound only after a gesture: until the page has its audio
// context, the changes are only noted, and the stream starts from the tone
// sounding then.
#include <emscripten.h>

#include "platform/host.h"
#include "platform/speaker_wave.h"
#include "platform/web/page_contract.h"
#include "platform/web/web_parts.h"

namespace {

struct change {
    int64_t moment_us;
    unsigned frequency;
};

constexpr int max_changes = 512;
change changes[max_changes];
int first_change = 0, change_count = 0;
int64_t last_moment_us = 0;

speaker_wave wave;
int wave_rate = 0;
unsigned sounding = 0;       // the tone at the stream's position
bool streaming = false;
double stream_us = 0;        // the game's moment of the next sample

void drop_first() {
    sounding = changes[first_change].frequency;
    first_change = (first_change + 1) % max_changes;
    --change_count;
}

}  // namespace

namespace web_host {

void audio_tone(int64_t moment_us, unsigned frequency) {
    if (moment_us < last_moment_us) moment_us = last_moment_us;
    last_moment_us = moment_us;
    if (change_count == max_changes) drop_first();
    changes[(first_change + change_count++) % max_changes] = {moment_us, frequency};
    page_note_tone(double(moment_us) / 1000.0, int(frequency));
}

}  // namespace web_host

extern "C" {

// Fills frames samples at the given rate; lag_ms is how far the stream runs
// behind the game's clock.
EMSCRIPTEN_KEEPALIVE void web_audio_render(float* out, int frames, int rate, double lag_ms) {
    if (rate != wave_rate) {
        speaker_wave_init(wave, rate);
        wave_rate = rate;
    }
    const double sample_us = 1e6 / rate;
    const double lag_us = lag_ms * 1000.0;
    const double wanted = double(host::now_us()) - lag_us;
    // The first buffer, or a stream that has drifted far from the clock (the
    // tab slept, the callbacks stalled): it starts again where it should be.
    if (!streaming || stream_us < wanted - 2 * lag_us || stream_us > wanted + lag_us) {
        stream_us = wanted;
        streaming = true;
    }
    int done = 0;
    while (done < frames) {
        while (change_count > 0 && double(changes[first_change].moment_us) <= stream_us) drop_first();
        int n = frames - done;
        if (change_count > 0) {
            double until = (double(changes[first_change].moment_us) - stream_us) / sample_us;
            int k = int(until) + 1;
            if (k < n) n = k;
        }
        speaker_wave_render(wave, sounding, out + done, n);
        done += n;
        stream_us += n * sample_us;
    }
}

}  // extern "C"

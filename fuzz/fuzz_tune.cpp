// SPDX-License-Identifier: GPL-3.0-or-later
// Tune files, read and played.
#include "fuzz/fuzz_support.h"
#include "tests/support/scripted_host.h"
#include "sound/noise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_work_dir();
    // Every input plays on a clock of its own: the tunes of a long run would
    // otherwise add up past the test host's limit of virtual time.
    headless::set_now_us(0);
    fuzz_write_file("tune.no1", data, size);
    noise n("tune.no1");
    if (n.duration < 0 || n.duration > 550) __builtin_trap();
    n.play();
    headless::speaker_log.clear();
    return 0;
}

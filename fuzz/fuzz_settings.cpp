// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings file, read as start-up reads it and written back as
// the settings screen writes it: whatever it held, what is written reads
// back the same.
#include <cstdlib>

#include "base/player_settings.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_work_dir();
    fuzz_write_file("settings", data, size);
    player_settings s;
    read_settings("settings", s);
    if (!write_settings("kept/settings", s)) std::abort();
    player_settings back;
    if (!read_settings("kept/settings", back) || back.read_aloud != s.read_aloud || back.time != s.time) std::abort();
    return 0;
}

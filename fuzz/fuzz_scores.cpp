// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score file through both of its readers: the high-score screen and
// the entry at the end of a game, which also writes it back.
#include "fuzz/fuzz_support.h"
#include "records/high_scores.h"
#include "records/score_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_work_dir();
    fuzz_write_file("scores", data, size);
    fuzz_open_screen();
    score_entry table[10];
    const int n = read_score_table("scores", table, 10);
    if (n < 0 || n > 10) __builtin_trap();
    high_scores();
    high_score_entry(size % 2 ? 32767 : -32768);
    return 0;
}

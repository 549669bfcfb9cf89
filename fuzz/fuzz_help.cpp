// SPDX-License-Identifier: GPL-3.0-or-later
// The help text, shown as the help screen shows it.
#include "fuzz/fuzz_support.h"
#include "records/help.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_enter_work_dir();
    fuzz_write_file("help.txt", data, size);
    fuzz_open_screen();
    show_help();
    return 0;
}

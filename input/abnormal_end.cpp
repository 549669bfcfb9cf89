// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program after an internal error, as the old run-time
// library's abort ended it: one line on the error output and exit code 3.
#include <cstdio>
#include <cstdlib>

#include "base/exit_codes.h"
#include "input/selector.h"

void abnormal_program_termination() {
    std::fputs("Abnormal program termination\n", stderr);
    std::fflush(stderr);
    std::exit(exit_abnormal);
}

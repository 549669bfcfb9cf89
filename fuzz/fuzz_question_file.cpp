// SPDX-License-Identifier: GPL-3.0-or-later
// The question file, read stage by stage as a game reads it.
#include <sstream>
#include <string>

#include "quiz/question_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    question_reader reader(in);
    reader.read_first_line();
    for (int stage = 0; stage < 1000 && !in.fail(); ++stage) {
        const question_stage& read = reader.read_stage();
        for (int i = 0; i < read.qs_in_stage; ++i) {
            if (!read.qs[i].q) __builtin_trap();
            for (char* a : read.qs[i].ans)
                if (!a) __builtin_trap();
        }
    }
    return 0;
}

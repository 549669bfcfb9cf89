// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "graphics/bgi.h"
#include "graphics/screen.h"
#include "tests/support/scripted_host.h"
#include "platform/pc.h"

void fuzz_enter_work_dir() {
    static bool done = false;
    if (done) return;
    done = true;
    char dir[] = "/tmp/tarnwick-fuzz-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) {
        std::perror("fuzz: work directory");
        std::abort();
    }
}

void fuzz_write_file(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void fuzz_open_screen() {
    static screen* s = nullptr;
    if (!s) {
        headless::reset();
        s = new screen;
    }
    static long polls = 0;
    headless::on_poll = [] {
        if (++polls % 64 == 0) pc::push_key(13);
    };
    settextstyle(small_font, horiz_dir, user_char_size);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The plain headless host, which the quiz authors' tools run on: nothing is
// scripted, a poll only moves the virtual clock on, and the program is told
// its real path and environment. It never waits for a key.
#include <sys/auxv.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/headless.h"
#include "platform/host.h"

namespace host {

void poll() { headless::set_now_us(headless::now_us() + headless::poll_step_us); }

const char* program_path() {
    static std::string path;
    if (path.empty()) {
        char buff[4096];
        ssize_t n = readlink("/proc/self/exe", buff, sizeof buff - 1);
        path.assign(buff, n > 0 ? size_t(n) : 0);
    }
    return path.c_str();
}

const char* executed_file() { return reinterpret_cast<const char*>(getauxval(AT_EXECFN)); }

const char* environment(const char* name) { return std::getenv(name); }

int text_mode_getch() { return 0; }

void fatal_path_begun(int) {}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program after noting the moment on the standard error stream
// against the monotonic clock ("probe launch <ns>"), so that a benchmark can
// measure the program's start-up from its very start.
//   bench_launch PROGRAM [ARGUMENTS...]
#include <unistd.h>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_launch PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::fprintf(stderr, "probe launch %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    std::fflush(stderr);
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the whole game on the headless host with keys typed at given moments
// of virtual time and prints every change of the speaker up to a moment, one
// line each: the microsecond and the frequency (0 silent). The browser tests
// compare what the page sent to Web Audio with it.
//
//   web_speaker_log <game directory> <seconds> [key@seconds ...]
//
// Keys: up, down, left, right, return, escape, or a single character.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/scripted_host.h"
#include "shell/shell.h"

namespace {

int64_t end_us = 0;

void print_and_end() {
    for (const headless::tone_change& c : headless::speaker_log)
        std::printf("%lld %u\n", (long long)c.t_us, c.frequency);
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: web_speaker_log <game directory> <seconds> [key@seconds ...]\n");
        return 2;
    }
    end_us = int64_t(std::atof(argv[2]) * 1e6);
    headless::reset();
    headless::set_mouse(true);  // the page always has one
    // Each poll costs virtual time; at the usual millisecond the few polls
    // between a tick and the game's answer to it would move that answer by
    // milliseconds, where on a real machine it takes microseconds.
    headless::poll_step_us = 10;
    headless::set_program_path(std::string(argv[1]) + "/tarnwick");
    for (int i = 3; i < argc; ++i) {
        std::string a = argv[i];
        size_t at = a.find('@');
        std::string name = at == std::string::npos ? "" : a.substr(0, at);
        int code = headless::key_named(name);
        if (code < 0) {
            std::fprintf(stderr, "web_speaker_log: not key@seconds: %s\n", argv[i]);
            return 2;
        }
        headless::key_at(int64_t(std::atof(a.c_str() + at + 1) * 1e6), code);
    }
    headless::on_poll = [] {
        if (headless::now_us() >= end_us) print_and_end();
    };
    char name[] = "tarnwick";
    char* game_argv[] = {name, nullptr};
    tarnwick_main(1, game_argv);
    print_and_end();
}

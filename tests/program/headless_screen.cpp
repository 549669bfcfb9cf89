// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the whole game on the headless host without any input and writes the
// screen as it stands at a given moment of virtual time to a PNG file, for
// comparison with a screenshot of the real window at the same moment.
//
//   headless_screen <game directory> <seconds> <screen.png> [key@seconds ...]
//
// Keys are typed at the virtual times given: up, down, left, right, return,
// escape, or a single character; point:X,Y is the page's pointer coming to
// screen pixel (X, Y) and choose:X,Y a tap or click there.
//
// Exit codes: 0 written; 3 the game ended before that moment; 2 bad usage.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/shell.h"
#include "tests/support/scripted_host.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: headless_screen <game directory> <seconds> <screen.png> [key@seconds ...]\n");
        return 2;
    }
    static std::string png = argv[3];
    static int64_t moment_us = int64_t(std::atof(argv[2]) * 1e6);
    headless::reset();
    headless::set_program_path(std::string(argv[1]) + "/tarnwick");
    for (int i = 4; i < argc; ++i) {
        std::string a = argv[i];
        size_t at = a.find('@');
        if (at == std::string::npos || at == 0) {
            std::fprintf(stderr, "headless_screen: not key@seconds: %s\n", argv[i]);
            return 2;
        }
        std::string name = a.substr(0, at);
        const int64_t t_us = int64_t(std::atof(a.c_str() + at + 1) * 1e6);
        int px = 0, py = 0;
        if (std::sscanf(name.c_str(), "point:%d,%d", &px, &py) == 2) {
            headless::point_at(t_us, px, py);
            continue;
        }
        if (std::sscanf(name.c_str(), "choose:%d,%d", &px, &py) == 2) {
            headless::choose_at(t_us, px, py);
            continue;
        }
        int code = headless::key_named(name);
        if (code < 0) {
            std::fprintf(stderr, "headless_screen: unknown key %s\n", name.c_str());
            return 2;
        }
        headless::key_at(t_us, code);
    }
    headless::on_poll = [] {
        if (headless::now_us() < moment_us) return;
        bool written = headless::write_png(png);
        std::fflush(nullptr);
        _exit(written ? 0 : 1);
    };
    char name[] = "tarnwick";
    char* game_argv[] = {name, nullptr};
    int code = tarnwick_main(1, game_argv);
    std::fprintf(stderr, "headless_screen: the game ended (exit code %d) before %s s\n", code, argv[2]);
    return 3;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A whole run of the game on the headless host, for valgrind: start-up, the
// opening skipped, "Start" on the front menu, a four-stage game played to
// its end with right and wrong answers, initials typed into the high-score
// entry, the table shown, and Escape on the menu. No X server is needed.
// Exits 0 when the run ended normally and "scores" holds the new entry.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "graphics/colours.h"
#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "shell/shell.h"
#include "tests/support/quiz_driver.h"

int main() {
    using namespace quiz_driver;
    fixture f(quiz_lines({2, 2, 2, 2}));
    headless::reset();
    pc::vga_reset();
    headless::set_program_path(f.dir.file("tarnwick"));
    headless::key_at(100000, headless::key_escape);  // skips the opening
    headless::key_at(1000000, headless::key_return);  // "Start"

    player p;
    p.script = {act::right, act::wrong, act::right, act::right,
                act::time_out, act::right, act::right, act::right};
    // The congratulation screen: initials typed and Return, instead of the
    // player's Escape.
    bool typed = false;
    p.also = [&] {
        if (typed || headless::pixel(221, 301) != w_blue_grey) return;
        if (headless::pixel(250, 409) != w_white) return;  // the cursor's underline not drawn yet
        typed = true;
        for (char c : std::string("vgd")) pc::push_key(c);
        pc::push_key(headless::key_return);
    };
    p.install();
    char program[] = "tarnwick";
    char* argv[] = {program, nullptr};
    const int result = tarnwick_main(1, argv);
    player::uninstall();

    std::ifstream scores(f.dir.file("scores"));
    std::string line;
    bool stored = false;
    while (std::getline(scores, line))
        if (line.compare(0, 4, "VGD ") == 0) stored = true;
    std::printf("exit code %d, %zu turns played, initials %s, entry %s\n", result, p.turns.size(),
                typed ? "typed" : "not typed", stored ? "stored" : "missing");
    return result == 0 && typed && stored && p.turns.size() >= 8 ? 0 : 1;
}

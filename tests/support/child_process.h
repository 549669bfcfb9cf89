// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test in a child process of its own, so that a crash, a
// hang or an exit of the program under test is seen from outside and the
// test goes on with the next case.
#pragma once

#include <functional>
#include <string>

struct child_outcome {
    int exit_code = -1;  // -1: it did not exit by itself
    int signal = 0;      // the signal that ended it, 0 when none
    bool timed_out = false;  // killed after the time allowed
    long max_rss_kb = 0;     // its peak memory
    std::string err;         // its standard error; "graphics <opened> <left>" is its last line
    int opens = 0, closes = 0;  // how often graphics mode was entered and left
};

// Runs f in a child with its standard output thrown away and its standard
// error collected; f's result is the child's exit code. A child that runs
// longer than seconds (real time) is killed. When the child ends through
// exit() it adds the line "graphics <opened> <left>" to its error output.
// Whatever it writes through stderr while graphics mode is on is marked
// "[in graphics mode] ".
child_outcome in_child(const std::function<int()>& f, unsigned seconds = 60);

// From now on, every write through stderr made while graphics mode is on
// starts with "[in graphics mode] ": in a death test, an expected message
// without the mark shows that graphics mode was left before it was written.
void mark_writes_in_graphics_mode();

// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the game on the headless host, from start-up to the end, in a
// game directory of their own with the data files a test wants, and with
// scripted keys and mouse. Each test case runs in its own process (ctest), so
// the game's global state is fresh for every scenario.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// The colours of the test sprites: each sprite of the asset set is a square
// of its own colour, so that a probe pixel tells which one is shown.
namespace test_colour {
constexpr int strawberry = 9, plum = 5, banana = 11, pineapple = 10;
// face0 to face4, each its own, so that a face shown in another's place is seen.
constexpr int face[5] = {3, 6, 7, 8, 15};
constexpr int hand = 13;
constexpr int sound0 = 1, sound1 = 2, sound2 = 4;
constexpr int other = 14;  // the game's buttons, marks, lives and the sad face
}  // namespace test_colour

struct scenario {
    temp_dir dir;  // the game directory; the program believes it lives here

    // Resets the headless host and VGA memory and points the program's path
    // into dir.
    scenario();
    ~scenario();

    // A 50 x 50 sprite file name.bmp, one colour all over (0: transparent).
    void sprite(const std::string& name, int colour);
    // Every sprite of the asset set in its test colour, each with a tune.
    void test_sprites();
    void write(const std::string& name, const std::string& contents) { dir.write(name, contents); }
    std::string read(const std::string& name) { return dir.read(name); }

    // Runs f at the first poll at or after virtual time t_us.
    void at(int64_t t_us, std::function<void()> f);
    // Runs f once, at the first poll at which cond holds.
    void once(std::function<bool()> cond, std::function<void()> f);
    // Runs f at every poll.
    void every_poll(std::function<void()> f);

    // Keys at t_us, t_us + gap_us, ...
    void keys(int64_t t_us, int64_t gap_us, const std::vector<int>& codes);

    // Starts the program (tarnwick_main) with these parameters and returns
    // its exit code. The current directory is put back afterwards.
    int run(const std::vector<std::string>& parameters = {});

    // Writes the screen as a PNG beside the test's output, for looking at.
    void screenshot(const std::string& name);

    struct timed {
        int64_t t_us;
        std::function<bool()> cond;
        std::function<void()> f;
        bool done;
    };
    std::vector<timed> actions;
    std::vector<std::function<void()>> watchers;
};

// One screen of the game on its own, without the rest of the program: the
// headless host and VGA memory reset, graphics open, the small font
// selected, commands flushed, and a fresh directory made current for the
// screen's data files. The old current directory comes back at the end.
struct game_screen {
    temp_dir dir;
    std::string old_dir;
    class screen* the_screen;

    game_screen();
    ~game_screen();
    // Keys from now on, gap_us apart, the first after gap_us.
    void keys(int64_t gap_us, const std::vector<int>& codes);
};

// Whether the 50 x 50 square at (x, y) is all colour c.
bool square_is(int x, int y, int c);

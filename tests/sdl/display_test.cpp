// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and closing the real host's display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/host.h"
#include "platform/pc.h"

namespace {

TEST(sdl_display, without_a_display_graphics_cannot_start) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(host::open_display());
    EXPECT_FALSE(host::display_open());
    host::close_display();  // closing what never opened does nothing
}

TEST(sdl_display, opens_closes_and_opens_again_with_a_mouse) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(host::open_display());
    EXPECT_TRUE(host::display_open());
    EXPECT_NE(pc::mouse_vector(), nullptr);
    pc::vga[10][10] = 15;
    pc::vga_touched();
    for (int i = 0; i < 30; ++i) host::poll();  // shows the screen
    host::close_display();
    EXPECT_FALSE(host::display_open());
    ASSERT_TRUE(host::open_display());
    host::poll();
    host::close_display();
}

TEST(sdl_display, text_mode_key_read_does_not_wait_without_a_terminal) {
    // ctest gives the test no terminal; with one, run it as
    // "tarnwick_sdl_tests < /dev/null".
    if (isatty(0)) GTEST_SKIP() << "standard input is a terminal";
    int64_t before = host::now_us();
    EXPECT_EQ(host::text_mode_getch(), 0);
    EXPECT_EQ(pc::getch(), 0);  // no graphics: the key wait goes to the terminal
    EXPECT_LT(host::now_us() - before, 1000000);
}

// On a terminal the key wait takes one key as it is pressed, without a line
// end and without echo, and leaves the terminal as it found it.
TEST(sdl_display, text_mode_key_read_takes_one_key_from_a_terminal) {
    int master;
    pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        termios before, after;
        tcgetattr(0, &before);
        int key = host::text_mode_getch();
        tcgetattr(0, &after);
        bool restored = before.c_lflag == after.c_lflag;
        _exit(key == 'x' && restored ? 0 : 1);
    }
    usleep(200000);
    ASSERT_EQ(write(master, "x", 1), 1);  // no line end follows
    int status = 0;
    for (int i = 0; i < 500 && waitpid(child, &status, WNOHANG) == 0; ++i) usleep(10000);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the key read waited for more than one key";
    }
    char echo[16];
    ssize_t echoed = 0;
    fd_set r;
    FD_ZERO(&r);
    FD_SET(master, &r);
    timeval none = {0, 0};
    if (select(master + 1, &r, nullptr, nullptr, &none) > 0) echoed = read(master, echo, sizeof echo);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wrong key, or the terminal left changed";
    EXPECT_LE(echoed, 0) << "the key was echoed";
}

TEST(sdl_display, clock_moves_at_eighteen_ticks_a_second) {
    uint32_t start = pc::clock();
    int64_t t0 = host::now_us();
    while (pc::clock() < start + 3) {
    }
    double seconds = double(host::now_us() - t0) / 1e6;
    EXPECT_GT(seconds, 2 / 18.2);
    EXPECT_LT(seconds, 3 / 18.2 + 0.5);  // generous: shared machines stall
    EXPECT_NEAR(double(pc::time()), double(std::time(nullptr)), 2.0);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Events of the real host into the emulated PC's keys and mouse, fed to the
// host as SDL events on SDL's offscreen video driver.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/sdl/sdl_parts.h"

namespace {

struct sdl_input : ::testing::Test {
    void SetUp() override {
        // The host runs SDL's threads (audio), which a forked child would
        // lack: death tests start the test afresh instead.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(host::open_display());
        host::poll();  // the window's own first events
        pc::clear_keys();
        pc::mouse_clear();
        window = SDL_GetWindowID(sdl_host::video_window());
    }
    void TearDown() override { host::close_display(); }

    Uint32 window = 0;

    void key(SDL_Scancode sc, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e = {};
        e.type = SDL_KEYDOWN;
        e.key.windowID = window;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void text(const char* t) {
        SDL_Event e = {};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window;
        std::strncpy(e.text.text, t, sizeof e.text.text - 1);
        SDL_PushEvent(&e);
    }
    void window_event(SDL_WindowEventID id) {
        SDL_Event e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window;
        e.window.event = id;
        SDL_PushEvent(&e);
    }
    void motion(int x, int y) {
        SDL_Event e = {};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = window;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void button(int b) {
        SDL_Event e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = window;
        e.button.button = Uint8(b);
        e.button.state = SDL_PRESSED;
        SDL_PushEvent(&e);
    }
    std::vector<int> keys() {
        std::vector<int> k;
        while (pc::kbhit()) k.push_back(pc::getch());
        return k;
    }
    pc::mouse_regs driver(uint16_t function, uint16_t bx = 0) {
        pc::mouse_regs in, out;
        in.ax = function;
        in.bx = bx;
        pc::int33(in, out);
        return out;
    }
};

TEST_F(sdl_input, each_stroke_reaches_the_key_buffer_once) {
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_A);  // the letter itself comes as text
    text("a");
    key(SDL_SCANCODE_A, KMOD_LSHIFT);
    text("A");
    key(SDL_SCANCODE_RETURN);
    key(SDL_SCANCODE_DOWN, KMOD_NONE, true);  // a held key repeats
    EXPECT_EQ(keys(), (std::vector<int>{0, 80, 'a', 'A', 13, 0, 80}));
}

TEST_F(sdl_input, full_screen_keys_toggle_once_per_press_and_never_reach_the_game) {
    auto full = [&] { return (SDL_GetWindowFlags(sdl_host::video_window()) & SDL_WINDOW_FULLSCREEN) != 0; };
    ASSERT_FALSE(full());
    key(SDL_SCANCODE_F11);
    host::poll();
    EXPECT_TRUE(full());
    key(SDL_SCANCODE_F11, KMOD_NONE, true);  // held: no second toggle
    host::poll();
    EXPECT_TRUE(full());
    key(SDL_SCANCODE_RETURN, KMOD_LALT);
    host::poll();
    EXPECT_FALSE(full());
    EXPECT_EQ(keys(), std::vector<int>{});
}

TEST_F(sdl_input, mouse_counts_in_screen_pixels_only_while_over_the_window) {
    ASSERT_NE(pc::mouse_vector(), nullptr);
    window_event(SDL_WINDOWEVENT_ENTER);
    motion(100, 100);  // where the pointer came in: no motion yet
    motion(110, 90);
    motion(107, 91);
    button(SDL_BUTTON_LEFT);
    button(SDL_BUTTON_RIGHT);
    button(SDL_BUTTON_RIGHT);
    button(SDL_BUTTON_MIDDLE);
    pc::mouse_regs m = driver(11);
    EXPECT_EQ(int16_t(m.cx), 7);
    EXPECT_EQ(int16_t(m.dx), -18);  // two mickeys a pixel down
    EXPECT_EQ(driver(5, 0).bx, 1);
    EXPECT_EQ(driver(5, 1).bx, 2);
    EXPECT_EQ(keys(), (std::vector<int>{0, 60}));  // the middle button is F2, the settings' key

    // Past the screen's edge (over the borders round it) motion counts as
    // over the screen, so a push back from there moves at once.
    motion(700, 600);
    m = driver(11);
    EXPECT_EQ(int16_t(m.cx), 700 - 107);
    EXPECT_EQ(int16_t(m.dx), (600 - 91) * 2);
    motion(697, 600);
    m = driver(11);
    EXPECT_EQ(int16_t(m.cx), -3);

    // The window moving or changing size under the pointer is no motion:
    // the next place is measured afresh.
    for (SDL_WindowEventID change : {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        window_event(change);
        motion(300, 200);
        motion(301, 202);
        m = driver(11);
        EXPECT_EQ(int16_t(m.cx), 1);
        EXPECT_EQ(int16_t(m.dx), 4);
        motion(697, 600);
        driver(11);
    }

    // Outside the window nothing counts, and coming back in is no motion.
    window_event(SDL_WINDOWEVENT_LEAVE);
    motion(300, 300);
    button(SDL_BUTTON_LEFT);
    window_event(SDL_WINDOWEVENT_ENTER);
    motion(200, 200);
    m = driver(11);
    EXPECT_EQ(m.cx, 0);
    EXPECT_EQ(m.dx, 0);
    EXPECT_EQ(driver(5, 0).bx, 0);
}

TEST_F(sdl_input, closing_the_window_ends_the_program_with_exit_code_0) {
    EXPECT_EXIT(
        {
            SDL_Event e = {};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
            for (;;) host::poll();
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(sdl_input, sigterm_ends_the_program_at_its_next_poll_with_exit_code_0) {
    EXPECT_EXIT(
        {
            raise(SIGTERM);
            for (;;) pc::clock();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

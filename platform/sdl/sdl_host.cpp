// SPDX-License-Identifier: GPL-3.0-or-later
// The real program's host: time, the calendar, the program's own path, the
// terminal's key read, the display's opening and closing, and the poll that
// everything waiting in the game goes through.
#include <fcntl.h>
#include <poll.h>
#include <sys/auxv.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/sdl/sdl_parts.h"

namespace {

using steady = std::chrono::steady_clock;
const steady::time_point program_start = steady::now();

volatile std::sig_atomic_t quit_requested = 0;

// What an ending by a signal gives: 0 in ordinary play, the code of a fatal
// path once one has begun.
volatile std::sig_atomic_t quit_exit_code = 0;

// Set while the program is inside the host's own calls into SDL and the X
// library: opening and closing the display, the poll and the wait for the
// next tick. A signal there ends the program at once, since such a call may
// never come back (an X server that does not answer, the X library stuck
// after memory ran out) and the game has nothing half done while it runs.
volatile std::sig_atomic_t inside_host = 0;

struct in_host_call {
    std::sig_atomic_t before = inside_host;
    in_host_call() { inside_host = 1; }
    ~in_host_call() { inside_host = before; }
};

// The terminal's settings while text_mode_getch has it in raw mode, so that
// an ending in the middle of a read gives the player their terminal back.
bool terminal_raw = false;
termios terminal_saved;

// The sound device is opened at the first wait on the clock after the
// display, not with the display: opening it can take SDL a tenth of a second
// (without any sound device it waits for its device-watching thread to end),
// which a wait for the next tick absorbs, and the opening's first picture
// need not wait for it. The opening is silent in any case.
bool audio_pending = false;

// Memory has run out: the display is closed without asking for any.
bool short_of_memory = false;

// The poll looks for new events (asks the X server) at most once a
// millisecond: the game polls several times on its way from one wait to the
// next (the keys, each mouse count, the clock), and one look serves them all.
constexpr int64_t pump_every_us = 1000;
int64_t last_pump_us = -pump_every_us;

// With a joystick plugged in: the last wait heard nothing from the X server,
// and when SDL last looked at X.
bool x_quiet = false;
constexpr int64_t x_look_at_least_us = 50000;
int64_t last_x_look_us = 0;

// Polls since the last wait for the clock. The game's waits poll a few times
// between two waits; only a loop that never waits comes to this many.
constexpr int spin_polls = 32;
int polls_since_wait = 0;

void on_quit_signal(int) {
    if (inside_host) _exit(quit_exit_code);
    quit_requested = 1;
}

// Interrupt, termination and the loss of the terminal end the program at its
// next poll (or at once inside the host), never in the middle of writing a
// file.
struct signal_setup {
    signal_setup() {
        struct sigaction sa = {};
        sa.sa_handler = on_quit_signal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGHUP, &sa, nullptr);
    }
} signals_installed;

void restore_terminal() {
    if (!terminal_raw) return;
    // The rest of a key that sends several bytes (an arrow) is dropped, so
    // that it does not spill into the shell after the program ends.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminal_saved);
    terminal_raw = false;
}

}  // namespace

namespace sdl_host {

// Closing the window or a signal ends the program at once. The system takes
// back the window, the sound device and the memory; tearing SDL down first
// would only give its threads a moment to race the ending.
[[noreturn]] void quit_now() {
    restore_terminal();
    std::fflush(nullptr);
    _exit(quit_exit_code);
}

}  // namespace sdl_host

namespace host {

void poll() {
    if (quit_requested) sdl_host::quit_now();
    in_host_call inside;
    const int64_t now = now_us();
    if (sdl_host::video_is_open()) {
        if (now - last_pump_us >= pump_every_us) {
            // After a wait in which the X server sent nothing, only the
            // joysticks have anything new (but SDL's own look at X runs at
            // least once a tick).
            if (x_quiet && now - last_x_look_us < x_look_at_least_us) {
                SDL_JoystickUpdate();
            } else {
                SDL_PumpEvents();
                last_x_look_us = now;
            }
            last_pump_us = now;
        }
        x_quiet = false;
        // What is in SDL's queue is taken at every poll, looked for or not.
        SDL_Event e;
        bool any = false;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            if (e.type == SDL_QUIT) sdl_host::quit_now();
            sdl_host::input_event(e, now);
            any = true;
        }
        if (any) sdl_host::input_events_done(now);
        sdl_host::input_rest(now);
        sdl_host::gamepad_repeat(now);
        sdl_host::video_present_if_due(now);
    }
    // A loop that polls on and on without waiting for the clock (for a key,
    // say) sleeps a millisecond a poll, which keeps it almost free while it
    // still sees everything within a small part of a clock tick.
    if (++polls_since_wait >= spin_polls) SDL_Delay(1);
}

void idle_until(int64_t t_us) {
    in_host_call inside;
    polls_since_wait = 0;
    // The sound device is opened at a wait once the first picture after the
    // window's own black one is out: finding that there is no device at all
    // takes SDL some 100 ms, which the opening's first picture would
    // otherwise wait for.
    if (audio_pending && (sdl_host::video_presents() >= 2 || sdl_host::video_next_present_us() == INT64_MAX)) {
        audio_pending = false;
        sdl_host::audio_open();
    }
    int64_t wake = t_us;
    if (sdl_host::video_is_open())
        wake = std::min({wake, sdl_host::video_next_present_us(), sdl_host::gamepad_next_repeat_us()});
    int64_t wait_us = wake - now_us();
    if (wait_us <= 0) return;
    // Whole milliseconds, rounded up: the wait ends at most a millisecond
    // into the next tick, never before it.
    int ms = int((wait_us + 999) / 1000);
    if (sdl_host::video_is_open() && sdl_host::gamepad_plugged_in()) {
        // With a joystick plugged in, SDL's wait for an event looks at it
        // every millisecond (some 2% of a core), and nothing but a look
        // tells of its buttons. The host waits for the X server instead,
        // so a key or the pointer wakes it at once, and looks at the pad at
        // every wake (at least every gamepad_idle_ms, and always at the
        // tick, where the menus take their commands): the next poll looks
        // at the pad, and at X when X sent something.
        x_quiet = !sdl_host::x11_wait(std::min(ms, sdl_host::gamepad_idle_ms)) && sdl_host::x11_running();
        last_pump_us = -pump_every_us;
    } else if (sdl_host::video_is_open()) {
        // An event (a key, closing) wakes it early. A wait that ran its time
        // found no event since the look it began with: the next poll need
        // not look again.
        if (SDL_WaitEventTimeout(nullptr, ms) == 0)
            last_pump_us = now_us();
        else
            last_pump_us = -pump_every_us;
    } else {
        SDL_Delay(Uint32(ms));
    }
}

int64_t now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(steady::now() - program_start).count();
}

uint32_t calendar_seconds() { return uint32_t(std::time(nullptr)); }

bool open_display() {
    if (sdl_host::video_is_open()) return true;
    in_host_call inside;
    if (!sdl_host::video_open()) return false;
    sdl_host::input_start();
    audio_pending = true;
    return true;
}

void close_display() {
    if (!sdl_host::video_is_open()) return;
    in_host_call inside;
    if (short_of_memory) {
        sdl_host::video_abandon();
        return;
    }
    audio_pending = false;
    sdl_host::audio_close();
    sdl_host::gamepad_stop();
    sdl_host::video_close();
}

bool display_open() { return sdl_host::video_is_open(); }

void speaker(unsigned frequency) { sdl_host::audio_set_tone(frequency); }

const char* program_path() {
    static char path[4096];
    if (!path[0]) {
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        path[n > 0 ? n : 0] = 0;
    }
    return path;
}

const char* executed_file() { return reinterpret_cast<const char*>(getauxval(AT_EXECFN)); }

const char* environment(const char* name) { return std::getenv(name); }

int text_mode_getch() {
    if (!isatty(STDIN_FILENO)) return 0;
    termios raw;
    if (tcgetattr(STDIN_FILENO, &terminal_saved) != 0) return 0;
    raw = terminal_saved;
    raw.c_lflag &= ~tcflag_t(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return 0;
    terminal_raw = true;
    int result = 0;
    for (;;) {
        if (quit_requested) sdl_host::quit_now();
        pollfd p = {STDIN_FILENO, POLLIN, 0};
        int ready = ::poll(&p, 1, 100);
        if (ready < 0 && errno == EINTR) continue;  // a signal: look at the flag again
        if (ready < 0) break;
        if (ready == 0) continue;
        unsigned char c;
        ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1) result = c;
        break;  // a key, or the end of the input
    }
    restore_terminal();
    return result;
}

void memory_ran_out() { short_of_memory = true; }

void fatal_path_begun(int exit_code) { quit_exit_code = exit_code; }

// The window has no screen reader's words, and a game in it ends with it.
void say(const char*) {}
void game_under_way(bool) {}
void letters_wanted(bool) {}

}  // namespace host

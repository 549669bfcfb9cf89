// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's host: time, the calendar, the game's directory, the text
// panel's key wait, the canvas's opening and closing, and the poll that
// everything waiting in the game goes through (the gamepads are looked at
// there).
//
// The game runs in the page's own thread and never returns to the browser
// while it plays. Built with asyncify, it gives the browser its turn by
// sleeping: in idle_until, to the next tick of the clock or the next picture,
// and in poll, at most every few milliseconds, so that the page stays
// responsive (keys, the sound's callbacks, the canvas reaching the screen)
// without spending its time unwinding and rewinding the game's stack.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/web/web_parts.h"

namespace {

constexpr int64_t poll_turn_us = 4000;  // the most the game keeps the browser waiting in poll

bool display = false;
int64_t last_turn_us = 0;

// The moment the last wait on the clock was to end. A tone set right after
// that wait ended belongs to the tick the game waited for, not to the moment
// the browser's timer happened to wake the game: the sound keeps the clock's
// own rhythm, as the speaker did.
int64_t woke_for_us = -1;

// The page's clock in microseconds: performance.now(), never going back.
EM_JS(double, page_now_ms, (), { return performance.now(); });

double program_start_ms = page_now_ms();

// The game sleeps until the time is up or the page wakes it (a key, a click).
// With 0 it only lets the page handle what is already waiting: a message to
// itself comes back at once, where a timer would wait for the browser's
// smallest delay (4 ms once timers are nested). The game's end (exit) is
// thrown through the waking as ExitStatus, which is no error of the page's.
EM_JS(void, page_sleep, (int ms), {
    Asyncify.handleSleep((wakeUp) => {
        let timer = 0, woken = false;
        const resume = () => {
            try {
                wakeUp();
            } catch (e) {
                if (!(e instanceof ExitStatus)) throw e;
            }
        };
        // Called from the page's handlers too, in the middle of a call into
        // the program: the game goes on only once that call has returned.
        const wake = () => {
            if (woken) return;
            woken = true;
            if (timer) clearTimeout(timer);
            Module.wakeGame = null;
            Module.turnWake = null;
            queueMicrotask(resume);
        };
        Module.wakeGame = wake;
        if (ms > 0) {
            timer = setTimeout(wake, ms);
        } else {
            if (!Module.turnChannel) {
                Module.turnChannel = new MessageChannel();
                Module.turnChannel.port1.onmessage = () => { if (Module.turnWake) Module.turnWake(); };
            }
            Module.turnWake = wake;
            Module.turnChannel.port2.postMessage(0);
        }
    });
});

}  // namespace

namespace web_host {

void sleep_ms(int ms) {
    woke_for_us = -1;  // whatever wakes the game now, it is no longer that tick's answer
    page_sleep(ms);
    last_turn_us = host::now_us();
}

}  // namespace web_host

namespace host {

void poll() {
    int64_t now = now_us();
    if (display) {
        web_host::gamepad_poll(now);
        web_host::video_present_if_due(now);
    }
    if (now - last_turn_us >= poll_turn_us) web_host::sleep_ms(0);
}

void idle_until(int64_t t_us) {
    int64_t wake = t_us;
    if (display) {
        web_host::gamepad_poll(now_us());
        web_host::video_present_if_due(now_us());
        wake = std::min({wake, web_host::video_next_present_us(), web_host::gamepad_next_us()});
    }
    int64_t wait_us = wake - now_us();
    if (wait_us > 0) {
        // Whole milliseconds, rounded up: the wait ends at most a millisecond
        // or so into the next tick, never before it.
        web_host::sleep_ms(int((wait_us + 999) / 1000));
    } else if (now_us() - last_turn_us >= poll_turn_us) {
        web_host::sleep_ms(0);
    }
    // Woken by the page before the tick, the game is answering the page.
    if (wait_us > 0 && now_us() >= t_us) woke_for_us = t_us;
}

int64_t now_us() {
    static int64_t last = 0;
    int64_t t = int64_t((page_now_ms() - program_start_ms) * 1000.0);
    if (t < last) t = last;
    last = t;
    return t;
}

uint32_t calendar_seconds() { return uint32_t(std::time(nullptr)); }

bool open_display() {
    if (display) return true;
    display = true;
    web_host::video_open();
    web_host::input_start();
    return true;
}

void close_display() {
    if (!display) return;
    display = false;
    web_host::audio_tone(now_us(), 0);
    web_host::video_close();
}

bool display_open() { return display; }

void memory_ran_out() {}  // closing the canvas asks for nothing

void speaker(unsigned frequency) {
    int64_t now = now_us();
    int64_t moment = now;
    // Set before the game gave the browser another turn since its wait on the
    // clock ended, the change is the game's answer to that tick, however late
    // a busy browser woke it (up to a tick): the sound runs far enough behind
    // the clock to play it on the tick all the same.
    if (woke_for_us >= 0 && now >= woke_for_us && now - woke_for_us < pc::tick_us) moment = woke_for_us;
    web_host::audio_tone(moment, frequency);
}

// The page's JavaScript, as it stands.
// clang-format off
void say(const char* words) {
    EM_ASM({ if (Module.onSay) Module.onSay(UTF8ToString($0)); }, words);
}

void game_under_way(bool running) {
    EM_ASM({ if (Module.onGameUnderWay) Module.onGameUnderWay($0 !== 0); }, running ? 1 : 0);
}

void letters_wanted(bool wanted) {
    EM_ASM({ if (Module.onLettersWanted) Module.onLettersWanted($0 !== 0); }, wanted ? 1 : 0);
}

// Reading aloud is the browser's speech synthesis, in the page's hands: a
// page without it (or without Module.onSpeak) says nothing, and the game
// plays on.
void speak(const char* words, const char* language) {
    EM_ASM({ if (Module.onSpeak) Module.onSpeak(UTF8ToString($0), UTF8ToString($1)); }, words, language);
}

bool speaking() {
    return EM_ASM_INT({ return Module.isSpeaking && Module.isSpeaking() ? 1 : 0; }) != 0;
}

void stop_speaking() {
    EM_ASM({ if (Module.onStopSpeaking) Module.onStopSpeaking(); });
}
// clang-format on

// The data package holds the game directory; the page mounts it at /game.
const char* program_path() { return "/game/tarnwick"; }

const char* executed_file() { return nullptr; }

// The page has no environment: the table stays beside the game, in /game,
// whose files the browser keeps. The player's own data directory (the quizzes
// opened on the page) is kept there too, in /game/player/tarnwick.
// The player's settings are kept there as well, in /game/player/config/tarnwick.
const char* environment(const char* name) {
    if (std::strcmp(name, "XDG_DATA_HOME") == 0) return "/game/player";
    if (std::strcmp(name, "XDG_CONFIG_HOME") == 0) return "/game/player/config";
    return nullptr;
}

// A page is ended only by closing it, which no exit code outlives.
void fatal_path_begun(int) {}

int text_mode_getch() {
    // The panel below the canvas takes the key; the page wakes the game.
    // What the game wrote last has no line end ("Press any key to exit. "):
    // it goes to the panel now.
    std::fflush(nullptr);
    EM_ASM({ if (Module.textModeWaiting) Module.textModeWaiting(true); });
    while (!web_host::text_key_waiting()) web_host::sleep_ms(100);
    EM_ASM({ if (Module.textModeWaiting) Module.textModeWaiting(false); });
    return web_host::take_text_key();
}

}  // namespace host

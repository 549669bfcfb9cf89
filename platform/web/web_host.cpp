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
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/host.h"
#include "platform/pc.h"
#include "platform/web/page_contract.h"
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

double program_start_ms = page_now_ms();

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

void say(const char* words) { page_say(words); }

void game_under_way(bool running) { page_game_under_way(running ? 1 : 0); }

void letters_wanted(bool wanted) { page_letters_wanted(wanted ? 1 : 0); }

// Reading aloud is the browser's speech synthesis, in the page's hands: a
// page without it says nothing, and the game plays on.
void speak(const char* words, const char* language) { page_speak(words, language); }

bool speaking() { return page_speaking() != 0; }

void stop_speaking() { page_stop_speaking(); }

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
    page_text_mode_waiting(1);
    while (!web_host::text_key_waiting()) web_host::sleep_ms(100);
    page_text_mode_waiting(0);
    return web_host::take_text_key();
}

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
// The headless host's test flavour: input scripted at virtual times, a hook
// at every poll, and the program's path, environment and text-mode keys as a
// test sets them.
#include "tests/support/scripted_host.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/host.h"
#include "platform/pc.h"

namespace headless {

std::function<void()> on_poll;
void (*after_reset)() = nullptr;
void (*before_poll)() = nullptr;

namespace {

enum class event_kind { key, press, move, point, choose };
struct event {
    int64_t t_us;
    long order;
    event_kind kind;
    int a, b;
};

std::vector<event> script;  // kept sorted by (time, order)
long script_order = 0;
std::vector<int> text_keys;  // signal_key for a signal
constexpr int signal_key = -1;
int quit_exit_code = 0;
bool in_poll = false;
std::string program_path_text;
bool program_path_refused = false;
std::string executed_file_text;  // empty: none
std::map<std::string, std::string> environment_values;

void add(event e) {
    e.order = script_order++;
    auto at = std::upper_bound(script.begin(), script.end(), e, [](const event& x, const event& y) {
        return x.t_us < y.t_us || (x.t_us == y.t_us && x.order < y.order);
    });
    script.insert(at, e);
}

void deliver_due() {
    size_t n = 0;
    while (n < script.size() && script[n].t_us <= now_us()) {
        const event& e = script[n];
        switch (e.kind) {
            case event_kind::key:
                if (e.a & 0x100)
                    pc::push_extended_key(e.a & 0xFF);
                else
                    pc::push_key(e.a);
                break;
            case event_kind::press: pc::mouse_press(e.a); break;
            case event_kind::move: pc::mouse_motion(e.a, e.b); break;
            case event_kind::point: pc::point_at(e.a, e.b); break;
            case event_kind::choose: pc::choose_at(e.a, e.b); break;
        }
        ++n;
    }
    script.erase(script.begin(), script.begin() + long(n));
}

}  // namespace

void reset() {
    set_now_us(0);
    script.clear();
    script_order = 0;
    on_poll = nullptr;
    speaker_log.clear();
    said.clear();
    speech_log.clear();
    speech_us_per_byte = 60000;
    speech_ends_us = 0;
    game_running = false;
    letters_wanted = false;
    pc::clear_pointing();
    display_available = true;
    display_opens = display_closes = 0;
    text_keys.clear();
    quit_exit_code = 0;
    pc::set_mouse_installed(false);
    pc::clear_keys();
    environment_values.clear();
    program_path_refused = false;
    executed_file_text.clear();
    if (after_reset) after_reset();
}

void key_at(int64_t t, int code) { add({t, 0, event_kind::key, code, 0}); }

int key_named(const std::string& name) {
    return name == "up"       ? key_up
           : name == "down"   ? key_down
           : name == "left"   ? key_left
           : name == "right"  ? key_right
           : name == "return" ? key_return
           : name == "escape" ? key_escape
           : name.size() == 1 ? (unsigned char)name[0]
                              : -1;
}

void text_at(int64_t t, const std::string& text) {
    for (unsigned char c : text) key_at(t, c);
}

void mouse_press_at(int64_t t, int button) { add({t, 0, event_kind::press, button, 0}); }
void mouse_move_at(int64_t t, int dx, int dy) { add({t, 0, event_kind::move, dx, dy}); }
void point_at(int64_t t, int x, int y) { add({t, 0, event_kind::point, x, y}); }
void choose_at(int64_t t, int x, int y) { add({t, 0, event_kind::choose, x, y}); }
bool script_empty() { return script.empty(); }
void set_mouse(bool installed) { pc::set_mouse_installed(installed); }

void text_mode_key(int code) { text_keys.push_back(code); }
void text_mode_signal() { text_keys.push_back(signal_key); }
void set_program_path(const std::string& path) {
    program_path_text = path;
    program_path_refused = false;
}
void set_executed_file(const std::string& path) { executed_file_text = path; }
void refuse_program_path() {
    program_path_text.clear();
    program_path_refused = true;
}
void set_environment(const std::string& name, const std::string& value) { environment_values[name] = value; }

}  // namespace headless

namespace host {

void poll() {
    if (headless::before_poll) headless::before_poll();
    if (headless::in_poll) return;  // a test's hook may poll too
    headless::in_poll = true;
    headless::set_now_us(headless::now_us() + headless::poll_step_us);
    headless::deliver_due();
    if (headless::on_poll) headless::on_poll();
    headless::in_poll = false;
}

const char* program_path() {
    if (headless::program_path_refused) return "";
    if (headless::program_path_text.empty()) {
        char buff[4096];
        ssize_t n = readlink("/proc/self/exe", buff, sizeof buff - 1);
        headless::program_path_text.assign(buff, n > 0 ? size_t(n) : 0);
    }
    return headless::program_path_text.c_str();
}

const char* executed_file() {
    return headless::executed_file_text.empty() ? nullptr : headless::executed_file_text.c_str();
}

const char* environment(const char* name) {
    auto at = headless::environment_values.find(name);
    return at == headless::environment_values.end() ? nullptr : at->second.c_str();
}

int text_mode_getch() {
    if (headless::text_keys.empty()) return 0;
    int c = headless::text_keys.front();
    headless::text_keys.erase(headless::text_keys.begin());
    if (c == headless::signal_key) {
        std::fflush(nullptr);
        std::_Exit(headless::quit_exit_code);
    }
    return c;
}

void fatal_path_begun(int exit_code) { headless::quit_exit_code = exit_code; }

}  // namespace host

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/quiz_driver.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "assets/assets.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/screen.h"
#include "graphics/win.h"
#include "platform/pc.h"
#include "quiz/cipher.h"
#include "tests/support/faults.h"
#include "tests/support/screen_reading.h"
#include "tests/support/scripted_host.h"

namespace quiz_driver {

const char* const sprite_file[sprite_count] = {
    "strawb", "pineappl", "plum",  "banana", "go",    "button1", "button2", "button3",
    "button4", "pass",    "life",  "face0",  "face1", "face2",   "face3",   "face4",
    "facesad", "hand",    "tick",  "cross",  "sound0", "sound1", "sound2"};

namespace {

// Each sprite is an opaque square of its outer colour with a small patch of
// its inner colour; no pair repeats.
const uint8_t outer[sprite_count] = {2, 2, 2, 2, 3, 4, 4, 4, 4, 5, 5, 6, 6, 6, 6, 6, 6, 10, 11, 11, 12, 12, 12};
const uint8_t inner[sprite_count] = {1, 3, 4, 5, 1, 1, 2, 3, 5, 1, 2, 1, 2, 3, 4, 5, 10, 1, 1, 2, 1, 2, 3};

void write_sprite(const std::string& path, int s) {
    std::string data(118 + 50 * 28, '\0');
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const bool patch = x >= 8 && x < 16 && y >= 8 && y < 16;
            const uint8_t c = patch ? inner[s] : outer[s];
            char& byte = data[118 + (49 - y) * 28 + x / 2];
            byte = char(x % 2 == 0 ? (uint8_t(byte) & 0x0F) | (c << 4) : (uint8_t(byte) & 0xF0) | c);
        }
    std::ofstream(path, std::ios::binary) << data;
}

int count_white(int left, int top, int right, int bottom) {
    return headless::count_colour(left, top, right, bottom, w_white);
}

int32_t hundredths_at(int64_t us) {
    const uint32_t ticks = uint32_t(double(us) * pc::ticks_per_second / 1e6);
    return int32_t(int32_t(ticks * 100u) / 18.2);
}

void push(int code) {
    if (code & 0x100)
        pc::push_extended_key(code & 0xFF);
    else
        pc::push_key(code);
}

// A player who taps (player::taps) chooses by a tap on the middle of the
// answer's window, on the pass button or on the go button.
bool tapping = false;
bool numbering = false;

void choose_line(int line) {
    if (numbering) {
        push(line == 5 ? 'p' : '0' + line);
        return;
    }
    if (tapping) {
        if (line == 5)
            pc::choose_at(585, 445);
        else
            pc::choose_at(275, 205 + 60 * (line - 1));
        return;
    }
    for (int i = 1; i < line; ++i) push(headless::key_down);
    push(headless::key_return);
}

void press_go() {
    if (tapping)
        pc::choose_at(570, 25);
    else
        push(headless::key_return);
}

enum phase { at_go, answers, leaving };

struct state {
    player* p = nullptr;
    phase ph = at_go;
    act current = act::right;
    int64_t since_us = 0;  // when the phase began
    bool return_queued = false;
    bool pushed_go = false;
    int32_t start_h = 0;
    bool return_sent = false;
    // The time bar as the last count saw it, and that count.
    bool bar_known = false;
    uint8_t bar[231][21];
    int bar_red = 0, bar_grey = 0;
};
state st;

// At the go button: what the stage's screen shows before the turn, and the
// script's act for it.
void at_go_button(player& p, int64_t now) {
    if (!screen_reading::hand_at_go()) {
        // No go button for long: the game is over.
        if (now - st.since_us > 30000000) {
            st.ph = leaving;
            st.since_us = now;
        }
        return;
    }
    turn_seen t;
    t.stage_fruit_name_pixels = headless::count_colour(233, 460, 305, 479, w_light_grey);
    t.face = sprite_at(490, 430);
    for (int l = 0; l < 4; ++l)
        if (sprite_at(55 + 30 * l, 430) == s_life) ++t.lives;
    for (int b = 0; b < 5; ++b) {
        const int s = sprite_at(310 + 30 * b, 430);
        if (s < 0) break;
        t.bonuses.push_back(s);
    }
    const std::vector<uint8_t> stage_window = window_pixels(300, 0, 50, 20);
    for (int n = 1; n <= 9 && t.stage < 0; ++n)
        if (window_shows_number(stage_window, 300, 0, 50, 20, n)) t.stage = n;
    t.score = window_pixels(460, 12, 50, 20);
    t.remaining = window_pixels(320, 25, 50, 20);
    const std::size_t n = p.turns.size();
    st.current = n < p.script.size() ? p.script[n] : act::exit_at_go;
    p.turns.push_back(t);
    st.since_us = now;
    if (st.current == act::exit_at_go) {
        push(headless::key_escape);
        st.ph = leaving;
        return;
    }
    st.pushed_go = !st.return_queued;
    if (st.pushed_go) press_go();
    p.turns.back().go_pressed_by_player = st.pushed_go;
    st.return_queued = false;
    st.ph = answers;
    return;
}

// The answers have just come up: what the turn shows, and the script's
// choice. False when the choice was to leave.
bool answers_came_up(turn_seen& t, int64_t now) {
    t.answers_us = now;
    st.start_h = hundredths_at(now - headless::poll_step_us);
    st.return_sent = false;
    st.bar_known = false;
    t.pass_offered = screen_reading::pass_offered();
    t.question_white = count_white(1, 71, 609, 169);
    t.right_window = screen_reading::widest_answer();
    const int wrong_window = t.right_window == 0 ? 1 : 0;
    switch (st.current) {
        case act::right:
        case act::right_then_return: choose_line(t.right_window + 1); break;
        case act::wrong: choose_line(wrong_window + 1); break;
        case act::pass: choose_line(5); break;
        case act::time_out_return:
            for (int i = 0; i < t.right_window; ++i) push(headless::key_down);
            break;
        case act::exit_answering: push(headless::key_escape); break;
        default: break;
    }
    if (st.current != act::exit_answering) return true;
    st.ph = leaving;
    st.since_us = now;
    return false;
}

// The time bar, as the turn last showed it. It is counted again only when
// one of its pixels changed since the poll before: the same counts, at a
// fraction of the cost over the thousands of polls of every countdown.
void follow_the_bar(turn_seen& t, int64_t now) {
    bool bar_changed = !st.bar_known;
    for (int y = 0; y < 231; ++y)
        if (std::memcmp(st.bar[y], &pc::vga[180 + y][0], 21) != 0) {
            std::memcpy(st.bar[y], &pc::vga[180 + y][0], 21);
            bar_changed = true;
        }
    if (bar_changed) {
        st.bar_known = true;
        st.bar_red = screen_reading::bar_red();
        st.bar_grey = screen_reading::bar_grey();
    }
    const int red = st.bar_red, grey = st.bar_grey;
    if (red + grey > 0) {
        t.bar_red = red;
        t.bar_grey = grey;
    }
    if (st.current == act::time_out_return && !st.return_sent && red == 0 &&
        hundredths_at(now - headless::poll_step_us) - st.start_h > 1600) {
        // This poll is the key test of the loop's pass that found the
        // time up: the Return arrives together with the time-out.
        push(headless::key_return);
        st.return_sent = true;
    }
}

// Once the tick is up: the marks and the hand, and on to the next go button.
void note_the_marks(turn_seen& t, int64_t now) {
    for (int w = 0; w < 4; ++w) t.marks[w] = screen_reading::mark_at(w);
    for (int n = 1; n <= 5; ++n)
        if (screen_reading::hand_at_answer(n)) t.hand_shown = true;
    t.marked_us = now;
    if (st.current == act::right_then_return) {
        push(headless::key_return);
        st.return_queued = true;
    }
    st.ph = at_go;
    st.since_us = now;
}

// While the answers are shown: when they come up, the script's choice; at
// every poll the time bar; once the marks are up, what they show.
void while_answering(player& p, int64_t now) {
    turn_seen& t = p.turns.back();
    if (t.answers_us == 0) {
        // A Return typed before the go button should have started the
        // turn; if not, press it after a while so the game goes on.
        if (!st.pushed_go && screen_reading::hand_at_go() && now - st.since_us > 1000000) {
            press_go();
            st.pushed_go = true;
            t.go_pressed_by_player = true;
        }
        if (!screen_reading::answers_up()) return;
        if (!answers_came_up(t, now)) return;
    }
    follow_the_bar(t, now);
    for (int w = 0; w < 4; ++w)
        if (screen_reading::mark_at(w) == s_tick) {
            note_the_marks(t, now);
            return;
        }
}

// Escape for the high-score entry and the table after it.
void leaving_the_game(int64_t now) {
    if (now - st.since_us > 100000) {
        st.since_us = now;
        if (!pc::kbhit()) push(headless::key_escape);
    }
}

void on_poll() {
    player& p = *st.p;
    if (p.also) p.also();
    const int64_t now = headless::now_us();
    switch (st.ph) {
        case at_go: at_go_button(p, now); return;
        case answers: while_answering(p, now); return;
        case leaving: leaving_the_game(now); return;
    }
}

}  // namespace

int sprite_at(int x, int y) {
    const uint8_t a = headless::pixel(x + 5, y + 5), b = headless::pixel(x + 11, y + 11);
    for (int s = 0; s < sprite_count; ++s)
        if (outer[s] == a && inner[s] == b) return s;
    return -1;
}

std::vector<std::string> question_lines(int stage, int i) {
    return {"Question " + std::to_string(stage) + " " + std::string(i + 1, 'M'),
            "This is the right answer, by far the longest", "No", "Nay", "Nope"};
}

std::vector<std::string> quiz_lines(const std::vector<int>& stage_sizes) {
    std::vector<std::string> lines;
    for (std::size_t s = 0; s < stage_sizes.size(); ++s) {
        for (int i = 0; i < stage_sizes[s]; ++i)
            for (auto& l : question_lines(int(s) + 1, i)) lines.push_back(l);
        lines.push_back("---- end of stage " + std::to_string(s + 1));
    }
    return lines;
}

fixture::fixture(const std::vector<std::string>& qse_lines) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) old_dir = cwd;
    for (int s = 0; s < sprite_count; ++s) write_sprite(dir.file(std::string(sprite_file[s]) + ".bmp"), s);
    dir.write("looselif.no1", "440 440 440\n");
    dir.write("looselif.no2", "880 880 880\n");
    // The plum sounds when shown, so that a closing display can be heard
    // holding its fruits silent.
    dir.write("plum.no1", "523 523\n");
    dir.write("plum.no2", "659 659\n");
    write_quiz(qse_lines);
    if (chdir(dir.path.c_str()) != 0) old_dir.clear();
}

fixture::~fixture() {
    if (!old_dir.empty() && chdir(old_dir.c_str()) != 0) {
    }
}

void fixture::write_quiz(const std::vector<std::string>& plain_lines, bool last_line_end) const {
    std::string out;
    for (std::size_t i = 0; i < plain_lines.size(); ++i) {
        out += encipher(plain_lines[i]);
        if (i + 1 < plain_lines.size() || last_line_end) out += "\n";
    }
    dir.write("qse", out);
}

namespace {
screen* the_screen = nullptr;
}

void start_game_system() {
    headless::reset();
    headless::time_limit_us = int64_t(4) * 3600 * 1000000;
    load_assets();
    the_screen = new screen;
}

void stop_game_system() {
    free_assets();
    delete the_screen;
    the_screen = nullptr;
}

void player::install() {
    st = state{};
    st.p = this;
    tapping = taps;
    numbering = number_keys;
    headless::on_poll = on_poll;
}

void player::uninstall() {
    headless::on_poll = nullptr;
    tapping = false;
    numbering = false;
}

std::vector<uint8_t> window_pixels(int x, int y, int w, int h) {
    std::vector<uint8_t> out;
    for (int r = y; r <= y + h; ++r)
        for (int c = x; c <= x + w; ++c) out.push_back(headless::pixel(c, r));
    return out;
}

bool window_shows_number(const std::vector<uint8_t>& pixels, int x, int y, int w, int h, int n) {
    const std::vector<uint8_t> saved = window_pixels(x, y, w, h);
    settextstyle(small_font, horiz_dir, user_char_size);
    settextjustify(left_text, top_text);
    win(float(x), float(y), float(w), float(h), w_black, w_white).display(n);
    const bool same = window_pixels(x, y, w, h) == pixels;
    std::size_t i = 0;
    for (int r = y; r <= y + h; ++r)
        for (int c = x; c <= x + w; ++c) pc::vga[r][c] = saved[i++];
    return same;
}

int stored_score() {
    std::ifstream in("scores");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, 4, "*** ") == 0) return std::atoi(line.c_str() + 4);
    return -1;
}

}  // namespace quiz_driver

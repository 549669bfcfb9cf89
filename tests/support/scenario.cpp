// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scenario.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "graphics/bgi.h"
#include "graphics/screen.h"
#include "input/commands.h"
#include "shell/shell.h"

scenario::scenario() {
    headless::reset();
    pc::vga_reset();
    headless::set_program_path(dir.file("tarnwick"));
    headless::on_poll = [this] {
        for (auto& a : actions) {
            if (a.done || headless::now_us() < a.t_us || (a.cond && !a.cond())) continue;
            a.done = true;
            a.f();
        }
        for (auto& w : watchers) w();
    };
}

scenario::~scenario() { headless::on_poll = nullptr; }

void scenario::sprite(const std::string& name, int colour) {
    // 118 bytes of headers the game skips, then 50 rows of 28 bytes: 25
    // bytes of pixel pairs and 3 of padding.
    std::string bmp(118, '\0');
    for (int y = 0; y < 50; ++y) {
        bmp.append(25, char(colour << 4 | colour));
        bmp.append(3, '\0');
    }
    dir.write(name + ".bmp", bmp);
}

void scenario::test_sprites() {
    using namespace test_colour;
    const struct {
        const char* name;
        int colour;
    } sprites[] = {{"strawb", strawberry}, {"pineappl", pineapple}, {"plum", plum},     {"banana", banana},
                   {"go", other},          {"button1", other},      {"button2", other}, {"button3", other},
                   {"button4", other},     {"pass", other},         {"life", other},    {"face0", face[0]},
                   {"face1", face[1]},     {"face2", face[2]},      {"face3", face[3]}, {"face4", face[4]},
                   {"facesad", other},     {"hand", hand},          {"tick", other},    {"cross", other},
                   {"sound0", sound0},     {"sound1", sound1},      {"sound2", sound2}};
    for (const auto& s : sprites) {
        sprite(s.name, s.colour);
        // A tune for each level, so that a sprite shown at the wrong level is heard.
        dir.write(std::string(s.name) + ".no1", "440 0\n");
        dir.write(std::string(s.name) + ".no2", "880 0\n");
    }
}

void scenario::at(int64_t t_us, std::function<void()> f) { actions.push_back({t_us, nullptr, f, false}); }

void scenario::once(std::function<bool()> cond, std::function<void()> f) {
    actions.push_back({0, cond, f, false});
}

void scenario::every_poll(std::function<void()> f) { watchers.push_back(f); }

void scenario::keys(int64_t t_us, int64_t gap_us, const std::vector<int>& codes) {
    for (int code : codes) {
        headless::key_at(t_us, code);
        t_us += gap_us;
    }
}

int scenario::run(const std::vector<std::string>& parameters) {
    std::vector<std::string> words = {dir.file("tarnwick")};
    words.insert(words.end(), parameters.begin(), parameters.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    char cwd[4096];
    bool have_cwd = getcwd(cwd, sizeof cwd) != nullptr;
    int result = tarnwick_main(int(words.size()), argv.data());
    if (have_cwd && chdir(cwd) != 0) std::perror("chdir");
    return result;
}

void scenario::screenshot(const std::string& name) { headless::write_png(std::string(TARNWICK_BINARY_DIR) + "/" + name + ".png"); }

bool square_is(int x, int y, int c) {
    return headless::count_colour(x, y, x + 49, y + 49, c) == 2500;
}

game_screen::game_screen() {
    headless::reset();
    pc::vga_reset();
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) old_dir = cwd;
    if (chdir(dir.path.c_str()) != 0) std::perror("chdir");
    the_screen = new screen();
    settextstyle(small_font, horiz_dir, user_char_size);
    flush_commands();
}

game_screen::~game_screen() {
    delete the_screen;
    headless::on_poll = nullptr;
    if (!old_dir.empty() && chdir(old_dir.c_str()) != 0) std::perror("chdir");
}

void game_screen::keys(int64_t gap_us, const std::vector<int>& codes) {
    int64_t t = headless::now_us();
    for (int code : codes) headless::key_at(t += gap_us, code);
}

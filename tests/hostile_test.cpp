// SPDX-License-Identifier: GPL-3.0-or-later
// The game in hostile surroundings: its data files missing, empty, cut
// short, full of random bytes, or replaced by a directory, a named pipe or a
// device that never ends; a game directory it may not write to; question
// texts with bytes the fonts do not have. Each run tours the whole program
// (the help screen, the high-score screen, a game, the high-score entry) in
// a child process, and must end normally, without a hang and with its memory
// bounded.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "graphics/colours.h"
#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "quiz/cipher.h"
#include "shell/shell.h"
#include "tests/support/child_process.h"
#include "tests/support/faults.h"
#include "tests/support/quiz_driver.h"
#include "tests/support/robot_player.h"

namespace {

namespace fs = std::filesystem;

// What a tour of the program saw.
struct tour_seen {
    bool help = false;    // the help screen's heading
    bool table = false;   // the high-score screen's heading
    bool stage = false;   // a stage screen
    bool entry = false;   // the initials editor
    bool not_kept = false;  // in its place, the words that the score cannot be kept
    int question_white = -1;  // white pixels of the first question shown
};

bool heading_shown() { return headless::count_colour(250, 25, 325, 45, w_light_grey) > 0; }

// The whole program from start-up to the menu's Escape: the help screen, the
// high-score screen, then a game played by the robot, which leaves after
// three turns; the high-score entry and the table are left with Escape.
// Returns the program's exit code; what was seen goes to *seen.
int tour(const temp_dir& dir, tour_seen* seen) {
    headless::reset();
    pc::vga_reset();
    headless::time_limit_us = int64_t(30) * 60 * 1000000;
    headless::set_program_path(dir.file("tarnwick"));
    using headless::key_at;
    key_at(100000, headless::key_escape);  // the opening skipped
    key_at(1000000, headless::key_up);     // the hand from "Start" round to "Help"
    key_at(1100000, headless::key_return);
    key_at(2000000, headless::key_escape);
    key_at(2500000, headless::key_up);     // "Sound", then "High Scores"
    key_at(2600000, headless::key_up);
    key_at(2700000, headless::key_return);
    key_at(3500000, headless::key_escape);
    key_at(4000000, headless::key_up);     // "Start"
    key_at(4100000, headless::key_return);
    robot_player robot;
    robot.turns_to_play = 3;
    robot.idle_since = 4100000;
    headless::on_poll = [&] {
        const int64_t t = headless::now_us();
        if (t > 1500000 && t < 1900000 && heading_shown()) seen->help = true;
        if (t > 3000000 && t < 3400000 && heading_shown()) seen->table = true;
        if (t > 4200000) {
            robot.poll();
            if (headless::count_colour(0, 440, 45, 460, w_light_grey) > 0) seen->stage = true;
            if (headless::pixel(221, 301) == w_blue_grey && headless::pixel(250, 409) == w_white) seen->entry = true;
            if (headless::pixel(221, 301) != w_blue_grey && headless::count_colour(100, 250, 540, 275, w_white) > 0 &&
                headless::count_colour(100, 350, 540, 375, w_white) > 0)
                seen->not_kept = true;
            if (seen->question_white < 0 && headless::pixel(10, 410) == w_red)
                seen->question_white = headless::count_colour(1, 71, 609, 169, w_white);
        }
    };
    char program[] = "tarnwick";
    char* argv[] = {program, nullptr};
    const int result = tarnwick_main(1, argv);
    headless::on_poll = nullptr;
    return result;
}

// A tour in a child process; what it saw comes back through its exit code
// (bits above the program's own code, which is 0 for a normal end; any
// other code comes back as 1 to 3).
struct tour_result {
    child_outcome child;
    int program_exit = -1;
    tour_seen seen;
};

tour_result tour_in_child(const temp_dir& dir, const std::function<void()>& before = nullptr) {
    tour_result r;
    r.child = in_child(
        [&] {
            if (before) before();
            tour_seen seen;
            const int code = tour(dir, &seen);
            if (code != 0) return code < 4 ? code : 3;
            return 4 | (seen.help ? 8 : 0) | (seen.table ? 16 : 0) | (seen.stage ? 32 : 0) | (seen.entry ? 64 : 0) |
                   (seen.not_kept ? 128 : 0);
        },
        20);
    if (r.child.exit_code >= 4) {
        r.program_exit = 0;
        r.seen.help = r.child.exit_code & 8;
        r.seen.table = r.child.exit_code & 16;
        r.seen.stage = r.child.exit_code & 32;
        r.seen.entry = r.child.exit_code & 64;
        r.seen.not_kept = r.child.exit_code & 128;
    } else {
        r.program_exit = r.child.exit_code;
    }
    return r;
}

// ---- The files and what they are replaced with -------------------------------

const char* const tune_suffixes[] = {".no1", ".no2"};

// The game directory of the quiz fixture with a tune for every sprite, a
// help text and a starting table of ten entries of 0 (which any score joins).
struct game_dir {
    quiz_driver::fixture f{quiz_driver::quiz_lines({3, 3})};
    game_dir() {
        for (const char* s : quiz_driver::sprite_file)
            for (const char* suffix : tune_suffixes) f.dir.write(std::string(s) + suffix, "440 0 660 0\n");
        f.dir.write("help.txt", "How to play\nPoint at the right answer.\n");
        std::string table;
        for (int i = 0; i < 10; ++i) table += "AAA 0\r\n";
        f.dir.write("scores", table);
    }
    const temp_dir& dir() const { return f.dir; }
};

// The files of each kind the game reads.
std::vector<std::string> files_of(const std::string& group) {
    std::vector<std::string> names;
    if (group == "sprites")
        for (const char* s : quiz_driver::sprite_file) names.push_back(std::string(s) + ".bmp");
    if (group == "tunes") {
        for (const char* s : quiz_driver::sprite_file)
            for (const char* suffix : tune_suffixes) names.push_back(std::string(s) + suffix);
        names.push_back("looselif.no1");
        names.push_back("looselif.no2");
    }
    if (group == "qse" || group == "scores" || group == "help.txt") names.push_back(group);
    return names;
}

enum class kind { missing, empty, truncated, random_bytes, directory, named_pipe, endless_device };
const char* kind_name(kind k) {
    switch (k) {
        case kind::missing: return "missing";
        case kind::empty: return "empty";
        case kind::truncated: return "truncated";
        case kind::random_bytes: return "random bytes";
        case kind::directory: return "a directory";
        case kind::named_pipe: return "a named pipe";
        case kind::endless_device: return "a link to /dev/zero";
    }
    return "";
}

void replace(const temp_dir& dir, const std::string& name, kind k, std::mt19937& random) {
    const std::string path = dir.file(name);
    const std::string good = dir.read(name);
    std::error_code ignored;
    fs::remove_all(path, ignored);
    switch (k) {
        case kind::missing: break;
        case kind::empty: dir.write(name, ""); break;
        case kind::truncated: dir.write(name, good.substr(0, good.size() / 2)); break;
        case kind::random_bytes: {
            std::string bytes(4096, '\0');
            for (char& c : bytes) c = char(random() & 0xFF);
            dir.write(name, bytes);
            break;
        }
        case kind::directory: fs::create_directory(path, ignored); break;
        case kind::named_pipe: mkfifo(path.c_str(), 0644); break;
        case kind::endless_device: fs::create_symlink("/dev/zero", path, ignored); break;
    }
}

TEST(hostile, every_data_file_missing_the_game_still_plays_and_stores_its_score) {
    temp_dir empty;
    const tour_result r = tour_in_child(empty);
    ASSERT_EQ(r.program_exit, 0) << r.child.err;
    EXPECT_TRUE(r.seen.help && r.seen.table && r.seen.entry);
    EXPECT_FALSE(r.seen.stage);  // no question file: no stage
    // A missing table is started afresh with the new entry.
    EXPECT_NE(empty.read("scores").find("*** 0\r\n"), std::string::npos);
}

TEST(hostile, each_kind_of_data_file_damaged_or_replaced_never_crashes_hangs_or_grows) {
    const char* const groups[] = {"sprites", "tunes", "qse", "scores", "help.txt"};
    const kind kinds[] = {kind::missing,   kind::empty,      kind::truncated,     kind::random_bytes,
                          kind::directory, kind::named_pipe, kind::endless_device};
    std::mt19937 random(20261222);
    long most_kb = 0;
    for (const char* group : groups) {
        for (kind k : kinds) {
            const std::string what = std::string(group) + " " + kind_name(k);
            game_dir g;
            for (const std::string& name : files_of(group)) replace(g.dir(), name, k, random);
            const tour_result r = tour_in_child(g.dir());
            EXPECT_FALSE(r.child.timed_out) << what << ": hung";
            EXPECT_EQ(r.child.signal, 0) << what << ": ended by signal " << r.child.signal << "\n" << r.child.err;
            EXPECT_EQ(r.program_exit, 0) << what << "\n" << r.child.err;
            // Nothing is reported: standard error holds only the test's own line.
            EXPECT_EQ(r.child.err.find('\n'), r.child.err.size() - 1) << what << ": " << r.child.err;
            if (r.program_exit != 0) continue;
            EXPECT_TRUE(r.seen.help) << what;
            EXPECT_TRUE(r.seen.table) << what;
            EXPECT_TRUE(r.seen.entry) << what;  // any score joins a table of zeros, or one not read
            if (std::string(group) != "qse") {
                EXPECT_TRUE(r.seen.stage) << what;
            }
            most_kb = std::max(most_kb, r.child.max_rss_kb);
            EXPECT_LT(r.child.max_rss_kb, 1024 * 1024) << what << ": memory grew";

            // The entry was stored, except where "scores" is a directory,
            // which is left as it was.
            struct stat st {};
            const std::string scores = g.dir().file("scores");
            if (std::string(group) == "scores" && k == kind::directory) {
                EXPECT_TRUE(stat(scores.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) << what;
            } else {
                EXPECT_TRUE(lstat(scores.c_str(), &st) == 0 && S_ISREG(st.st_mode)) << what;
                EXPECT_NE(g.dir().read("scores").find("*** "), std::string::npos) << what;
            }
            EXPECT_FALSE(g.dir().exists("scores.new")) << what;
        }
    }
    std::printf("hostile files: %zu cases, peak memory of a run %ld kB\n", std::size(groups) * std::size(kinds),
                most_kb);
}

TEST(hostile, a_read_only_game_directory_plays_stores_nothing_and_says_so) {
    game_dir g;
    const std::string table_before = g.dir().read("scores");
    chmod(g.dir().path.c_str(), 0555);
    const tour_result r = tour_in_child(g.dir(), [] {
        // Root may write anywhere: the game runs as nobody instead.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(90);
    });
    chmod(g.dir().path.c_str(), 0700);
    ASSERT_EQ(r.program_exit, 0) << r.child.err;
    EXPECT_TRUE(r.seen.stage && r.seen.table);
    // No initials asked for: the screen says the score cannot be kept.
    EXPECT_FALSE(r.seen.entry);
    EXPECT_TRUE(r.seen.not_kept);
    EXPECT_EQ(r.child.err.find('\n'), r.child.err.size() - 1) << "reported: " << r.child.err;
    EXPECT_EQ(g.dir().read("scores"), table_before);
    EXPECT_FALSE(g.dir().exists("scores.new"));
}

TEST(hostile, question_texts_with_bytes_above_127_draw_nothing_for_them) {
    // The question is only such bytes; the answers mix them with letters.
    std::string high;
    for (int c = 128; c < 256; ++c) high += char(c);
    const std::vector<std::string> plain = {
        high.substr(0, 40), "This is the right answer, by far the longest " + high.substr(40, 30), "No\xe9",
        "\xff" "Nay", "Nope\x80\x81", "----"};
    game_dir g;
    g.f.write_quiz(plain);
    tour_seen seen;
    ASSERT_EQ(tour(g.dir(), &seen), 0);
    EXPECT_TRUE(seen.stage);
    EXPECT_EQ(seen.question_white, 0);  // nothing drawn for the question
    EXPECT_NE(g.dir().read("scores").find("*** 10\r\n"), std::string::npos); // and the answer was read
}

}  // namespace

namespace {

// Whatever lies where the new table is first written (a file left by a run
// that was killed, a link to another file, a named pipe) is no part of the
// table: the new table is stored and nothing outside the game is touched.
TEST(hostile, whatever_lies_in_the_place_of_the_new_table_is_replaced_and_nothing_else_touched) {
    const struct {
        const char* what;
        std::function<void(const temp_dir&, const temp_dir&)> make;
    } cases[] = {
        {"a file left by a killed run", [](const temp_dir& d, const temp_dir&) { d.write("scores.new", "ZZZ 1\r\n"); }},
        {"a link to a file elsewhere",
         [](const temp_dir& d, const temp_dir& elsewhere) {
             elsewhere.write("precious", "not the game's\n");
             fs::create_symlink(elsewhere.file("precious"), d.file("scores.new"));
         }},
        {"a named pipe", [](const temp_dir& d, const temp_dir&) { mkfifo(d.file("scores.new").c_str(), 0644); }},
    };
    for (const auto& c : cases) {
        game_dir g;
        temp_dir elsewhere;
        c.make(g.dir(), elsewhere);
        const tour_result r = tour_in_child(g.dir());
        EXPECT_FALSE(r.child.timed_out) << c.what << ": hung";
        EXPECT_EQ(r.program_exit, 0) << c.what << "\n" << r.child.err;
        EXPECT_NE(g.dir().read("scores").find("*** "), std::string::npos) << c.what;
        EXPECT_EQ(g.dir().read("scores").find("ZZZ"), std::string::npos) << c.what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(g.dir().file("scores.new")))) << c.what;
        if (elsewhere.exists("precious")) {
            EXPECT_EQ(elsewhere.read("precious"), "not the game's\n") << c.what;
        }
    }
}

}  // namespace

namespace {

// A file of 16 MB without a single line end, in the place of each kind of
// data file: read in bounded memory and time, the game plays on.
TEST(hostile, a_data_file_of_sixteen_megabytes_without_a_line_end_is_read_in_bounded_memory) {
    const char* const names[] = {"qse", "help.txt", "scores", "hand.bmp", "hand.no1", "looselif.no2"};
    const std::string huge(16 << 20, '7');
    for (const char* name : names) {
        game_dir g;
        g.dir().write(name, huge);
        const auto started = std::chrono::steady_clock::now();
        const tour_result r = tour_in_child(g.dir());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_FALSE(r.child.timed_out) << name << ": hung";
        EXPECT_EQ(r.program_exit, 0) << name << "\n" << r.child.err;
        EXPECT_TRUE(r.seen.help && r.seen.table && r.seen.entry) << name;
        EXPECT_LT(r.child.max_rss_kb, 256 * 1024) << name << ": memory grew";
        std::printf("%s of 16 MB: a tour in %.2f s, peak memory %ld kB\n", name, seconds, r.child.max_rss_kb);
    }
}

}  // namespace

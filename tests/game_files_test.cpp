// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game's files live: the game's own directory when the system
// cannot tell the program's path, and the high-score table beside the game
// or, for an installed game, in the player's own data directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "graphics/colours.h"
#include "tests/support/scripted_host.h"
#include "platform/pc.h"
#include "records/table_place.h"
#include "shell/shell.h"
#include "tests/support/child_process.h"
#include "tests/support/faults.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using environment = std::vector<std::pair<std::string, std::string>>;

// How the program is started for one run.
struct start {
    std::string program_path;  // what the system tells; empty: it cannot tell
    std::string command_name;  // argv[0]
    std::string current_dir;   // where it is started from
    environment env;
    bool as_player = false;    // as an ordinary user (nobody), when the test runs as root
    bool installed = false;    // a game built to be installed for the system
    std::string executed = {};  // the file the system executed, where it cannot tell the path
};

// What a run saw.
struct run_seen {
    int exit_code = -1;
    int rows_before = 0;  // rows of the high-score screen chosen from the menu
    int rows_after = 0;   // rows of the high-score screen after the entry
    bool entry = false;   // the initials editor came
    std::string err;
};

bool heading_shown() { return headless::count_colour(250, 25, 325, 45, w_light_grey) > 0; }
// The words that take the editor's place when the table has nowhere to go.
bool cannot_be_kept_shown() {
    return headless::count_colour(100, 250, 540, 275, w_white) > 0 && headless::pixel(221, 301) != w_blue_grey;
}
bool editor_shown() { return headless::pixel(221, 301) == w_blue_grey && headless::pixel(250, 409) == w_white; }
int rows_shown() {
    int rows = 0;
    while (rows < 15 && headless::pixel(231, 50 + 30 * (rows + 1) + 1) == w_blue_grey) ++rows;
    return rows;
}

// The whole program in a child: the high-score screen from the menu, then a
// game (without a question file it has no stages and goes straight to the
// high-score entry), "Z**" as initials, the screen after it, and the end.
run_seen run(const start& how) {
    run_seen seen;
    const child_outcome o = in_child(
        [&] {
            headless::reset();
            pc::vga_reset();
            headless::time_limit_us = int64_t(10) * 60 * 1000000;
            installed_game = how.installed;
            if (how.program_path.empty())
                headless::refuse_program_path();
            else
                headless::set_program_path(how.program_path);
            if (!how.executed.empty()) headless::set_executed_file(how.executed);
            for (const auto& v : how.env) headless::set_environment(v.first, v.second);
            if (chdir(how.current_dir.c_str()) != 0) return 200;
            if (how.as_player && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 201;
            using headless::key_at;
            key_at(100000, headless::key_escape);  // the opening skipped
            for (int i = 0; i < 3; ++i) key_at(1000000 + 100000 * i, headless::key_up);  // to "High Scores"
            key_at(1300000, headless::key_return);
            key_at(2100000, headless::key_escape);
            key_at(2600000, headless::key_up);  // "Start"
            key_at(2700000, headless::key_return);
            int before = -1, after = -1;
            int64_t typed = 0;
            bool edited = false;
            headless::on_poll = [&] {
                const int64_t t = headless::now_us();
                if (before < 0 && t > 2000000 && heading_shown()) before = rows_shown();
                if (!typed && t > 2800000 && editor_shown()) {
                    typed = t;
                    edited = true;
                    key_at(t + 50000, 'z');
                    key_at(t + 100000, headless::key_return);
                }
                if (!typed && t > 2800000 && cannot_be_kept_shown()) {
                    typed = t;
                    std::fputs("the screen: the score cannot be kept\n", stderr);
                    key_at(t + 100000, headless::key_return);
                }
                if (typed && after < 0 && t > typed + 500000 && heading_shown()) {
                    after = rows_shown();
                    key_at(t + 10000, headless::key_return);
                    key_at(t + 600000, headless::key_escape);
                }
            };
            std::string word = how.command_name;
            char* argv[] = {&word[0], nullptr};
            if (tarnwick_main(1, argv) != 0) return 202;
            // Rows (at most 7 in these tests) and whether the editor came,
            // packed into the exit code.
            return std::min(before < 0 ? 0 : before, 7) | (edited ? 8 : 0) | std::min(after < 0 ? 0 : after, 7) << 4;
        },
        20);
    seen.err = o.err;
    seen.exit_code = o.exit_code;
    if (o.exit_code >= 0 && o.exit_code < 128) {
        seen.rows_before = o.exit_code & 7;
        seen.entry = o.exit_code & 8;
        seen.rows_after = o.exit_code >> 4;
    }
    return seen;
}

// Every file below dir, as paths relative to it, sorted.
std::vector<std::string> files_in(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(dir, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        names.push_back(fs::relative(it->path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

const char* const shipped_table = "AAA 900\r\nBBB 800\r\nCCC 700\r\n";

// A game directory with an executable "tarnwick" and the shipped table.
struct game {
    temp_dir dir;
    game() {
        dir.write("tarnwick", "#!/bin/sh\n");
        chmod(dir.file("tarnwick").c_str(), 0755);
        dir.write("scores", shipped_table);
    }
    // Installed: nothing in the game's directory may be written by a player.
    void install() const {
        chmod(dir.file("scores").c_str(), 0644);
        chmod(dir.path.c_str(), 0555);
    }
    ~game() { chmod(dir.path.c_str(), 0700); }
};

// A player's home, writable by the player the game runs as.
struct home {
    temp_dir dir;
    home() {
        if (geteuid() == 0 && chown(dir.path.c_str(), 65534, 65534) != 0) std::perror("chown");
    }
};

// ---- The game's own directory ---------------------------------------------------

TEST(game_files, without_the_systems_answer_the_name_the_game_was_started_by_finds_its_directory) {
    game g;
    temp_dir caller;
    fs::create_directories(caller.file("sub"));
    fs::create_symlink(g.dir.file("tarnwick"), caller.file("sub/link"));  // a link, as in /usr/games
    fs::create_directories(caller.file("bin"));
    fs::create_symlink(g.dir.file("tarnwick"), caller.file("bin/tarnwick-game"));
    fs::create_directories(caller.file("bin2"));
    caller.write("bin2/tarnwick-game", "#!/bin/sh\n");  // not executable: passed over
    const std::string path = "/no/such/dir:" + caller.file("bin2") + ":" + caller.file("bin");
    const struct {
        const char* what;
        std::string command_name;
    } cases[] = {
        {"an absolute path through a link", caller.file("sub/link")},
        {"a relative path through a link", "./sub/link"},
        {"a bare name on PATH, through a link", "tarnwick-game"},
    };
    for (const auto& c : cases) {
        start how{"", c.command_name, caller.path, {{"PATH", path}}};
        how.executed = c.command_name == "tarnwick-game" ? caller.file("bin/tarnwick-game") : c.command_name;
        const run_seen r = run(how);
        ASSERT_LT(r.exit_code, 128) << c.what << "\n" << r.err;
        EXPECT_TRUE(r.entry) << c.what << "\n" << r.err;
        // It ran at home: the table there was shown, and the new entry went into it.
        EXPECT_EQ(r.rows_before, 3) << c.what;
        EXPECT_EQ(r.rows_after, 4) << c.what;
        EXPECT_EQ(g.dir.read("scores"), std::string(shipped_table) + "Z** 0\r\n") << c.what;
        g.dir.write("scores", shipped_table);
        EXPECT_FALSE(caller.exists("scores")) << c.what;
    }
}

TEST(game_files, a_game_that_cannot_find_its_directory_plays_where_it_is_and_writes_nothing) {
    game g;
    temp_dir caller;
    caller.write("scores", "YOU 5\r\n");  // the caller's own file of that name
    const std::vector<std::string> before = files_in(caller.path);
    // Another program's directory, with a table of its own: a name that
    // leads there is no way home for the game.
    temp_dir other;
    for (const char* name : {"notgame", "tarnwick"}) {
        other.write(name, "#!/bin/sh\n");
        chmod(other.file(name).c_str(), 0755);
    }
    other.write("scores", "OTH 9\r\n");
    const struct {
        const char* what;
        std::string command_name;
        environment env;
    } cases[] = {
        {"a bare name not on PATH", "tarnwick", {{"PATH", "/no/such/dir"}}},
        {"a bare name and no PATH", "tarnwick", {}},
        {"a path to nothing", "/no/such/dir/tarnwick", {}},
        {"an empty name", "", {}},
        {"a path to another program", other.file("notgame"), {}},
        {"a bare name that PATH finds in another program's directory first", "tarnwick",
         {{"PATH", other.path + ":" + g.dir.path}}},
    };
    for (const auto& c : cases) {
        start how{"", c.command_name, caller.path, c.env};
        how.executed = g.dir.file("tarnwick");  // what the system ran is the game
        const run_seen r = run(how);
        ASSERT_LT(r.exit_code, 128) << c.what << "\n" << r.err;
        // It plays, and any score earns a place in one entry, which it says
        // it cannot keep.
        EXPECT_FALSE(r.entry) << c.what;
        EXPECT_NE(r.err.find("the score cannot be kept"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.rows_before, 1) << c.what;  // what it finds where it is
        EXPECT_EQ(r.rows_after, 1) << c.what;
        EXPECT_EQ(caller.read("scores"), "YOU 5\r\n") << c.what;
        EXPECT_EQ(files_in(caller.path), before) << c.what;
        EXPECT_EQ(g.dir.read("scores"), shipped_table) << c.what;
        EXPECT_EQ(other.read("scores"), "OTH 9\r\n") << c.what;
        EXPECT_EQ(files_in(other.path), (std::vector<std::string>{"notgame", "scores", "tarnwick"})) << c.what;
    }
}

// ---- The place of the high-score table ---------------------------------------------

TEST(game_files, a_game_directory_that_can_be_written_keeps_the_table_beside_the_game) {
    game g;
    home h;
    const run_seen r = run({g.dir.file("tarnwick"), "tarnwick", "/", {{"HOME", h.dir.path}}});
    ASSERT_TRUE(r.entry) << r.err;
    EXPECT_EQ(r.rows_before, 3);
    EXPECT_EQ(r.rows_after, 4);
    EXPECT_EQ(g.dir.read("scores"), std::string(shipped_table) + "Z** 0\r\n");
    EXPECT_TRUE(files_in(h.dir.path).empty());
}

TEST(game_files, an_installed_game_never_writes_its_own_directory_even_where_it_may) {
    // Played by root, or by whoever owns the directory: the table is still
    // the player's own, and what the package installed stays as it was.
    game g;
    home h;
    start how{g.dir.file("tarnwick"), "tarnwick", "/", {{"HOME", h.dir.path}}};
    how.installed = true;
    const run_seen r = run(how);
    ASSERT_TRUE(r.entry) << r.err;
    EXPECT_EQ(r.rows_before, 3);
    EXPECT_EQ(r.rows_after, 4);
    EXPECT_EQ(g.dir.read("scores"), shipped_table);
    EXPECT_EQ(files_in(g.dir.path), (std::vector<std::string>{"scores", "tarnwick"}));
    EXPECT_EQ(h.dir.read(".local/share/tarnwick/scores"), std::string(shipped_table) + "Z** 0\r\n");
}

TEST(game_files, a_table_the_player_may_write_in_a_directory_they_may_not_is_written_in_place) {
    game g;
    g.install();
    // Shared by the players' group, as a system keeps such a table.
    if (geteuid() == 0 && chown(g.dir.file("scores").c_str(), 0, 65534) != 0) std::perror("chown");
    chmod(g.dir.file("scores").c_str(), geteuid() == 0 ? 0664 : 0666);
    struct stat before {};
    ASSERT_EQ(stat(g.dir.file("scores").c_str(), &before), 0);
    home h;
    const run_seen r = run({g.dir.file("tarnwick"), "tarnwick", "/", {{"HOME", h.dir.path}}, true});
    ASSERT_TRUE(r.entry) << r.err;
    EXPECT_EQ(r.rows_before, 3);
    EXPECT_EQ(r.rows_after, 4);
    EXPECT_EQ(g.dir.read("scores"), std::string(shipped_table) + "Z** 0\r\n");
    struct stat after {};
    ASSERT_EQ(stat(g.dir.file("scores").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_TRUE(files_in(h.dir.path).empty());
    EXPECT_EQ(files_in(g.dir.path), (std::vector<std::string>{"scores", "tarnwick"}));
}

TEST(game_files, an_installed_game_keeps_each_players_table_in_the_players_data_directory) {
    const struct {
        const char* what;
        environment env;             // HOME is the home's path where given as "~"
        const char* table;           // where the player's table is, below the home
    } cases[] = {
        {"HOME alone", {{"HOME", "~"}}, ".local/share/tarnwick/scores"},
        {"XDG_DATA_HOME", {{"HOME", "~"}, {"XDG_DATA_HOME", "~/data"}}, "data/tarnwick/scores"},
        {"XDG_DATA_HOME empty", {{"HOME", "~"}, {"XDG_DATA_HOME", ""}}, ".local/share/tarnwick/scores"},
        {"XDG_DATA_HOME not absolute", {{"HOME", "~"}, {"XDG_DATA_HOME", "data"}}, ".local/share/tarnwick/scores"},
    };
    for (const auto& c : cases) {
        game g;
        g.install();
        home h;
        environment env = c.env;
        for (auto& v : env)
            if (v.second[0] == '~') v.second = h.dir.path + v.second.substr(1);
        // The first game: the shipped table is shown, and starts the player's.
        run_seen r = run({g.dir.file("tarnwick"), "tarnwick", "/", env, true});
        ASSERT_TRUE(r.entry) << c.what << "\n" << r.err;
        EXPECT_EQ(r.rows_before, 3) << c.what;
        EXPECT_EQ(r.rows_after, 4) << c.what;
        EXPECT_EQ(h.dir.read(c.table), std::string(shipped_table) + "Z** 0\r\n") << c.what;
        EXPECT_EQ(g.dir.read("scores"), shipped_table) << c.what;
        // The directories made for it are the player's alone.
        struct stat st {};
        ASSERT_EQ(stat(h.dir.file(c.table).c_str(), &st), 0) << c.what;
        EXPECT_EQ(st.st_uid, geteuid() == 0 ? 65534u : geteuid()) << c.what;
        ASSERT_EQ(stat(fs::path(h.dir.file(c.table)).parent_path().c_str(), &st), 0) << c.what;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.what;
        // The next game shows and adds to the player's table.
        r = run({g.dir.file("tarnwick"), "tarnwick", "/", env, true});
        EXPECT_EQ(r.rows_before, 4) << c.what;
        EXPECT_EQ(r.rows_after, 5) << c.what;
        EXPECT_EQ(h.dir.read(c.table), std::string(shipped_table) + "Z** 0\r\nZ** 0\r\n") << c.what;
        EXPECT_EQ(g.dir.read("scores"), shipped_table) << c.what;
    }
}

TEST(game_files, a_players_table_once_made_is_the_table_even_when_it_is_empty) {
    game g;
    g.install();
    home h;
    fs::create_directories(h.dir.file(".local/share/tarnwick"));
    h.dir.write(".local/share/tarnwick/scores", "");
    if (geteuid() == 0) {
        for (const char* p : {".local", ".local/share", ".local/share/tarnwick", ".local/share/tarnwick/scores"})
            if (chown(h.dir.file(p).c_str(), 65534, 65534) != 0) std::perror("chown");
    }
    const run_seen r = run({g.dir.file("tarnwick"), "tarnwick", "/", {{"HOME", h.dir.path}}, true});
    ASSERT_TRUE(r.entry) << r.err;
    EXPECT_EQ(r.rows_before, 0);
    EXPECT_EQ(r.rows_after, 1);
    EXPECT_EQ(h.dir.read(".local/share/tarnwick/scores"), "Z** 0\r\n");
}

TEST(game_files, a_players_table_they_may_write_in_a_folder_they_may_not_is_kept_in_place) {
    game g;
    g.install();
    home h;
    fs::create_directories(h.dir.file(".local/share/tarnwick"));
    h.dir.write(".local/share/tarnwick/scores", "AAA 5\r\n");
    if (geteuid() == 0) {
        for (const char* p : {".local", ".local/share", ".local/share/tarnwick", ".local/share/tarnwick/scores"})
            if (chown(h.dir.file(p).c_str(), 65534, 65534) != 0) std::perror("chown");
    }
    chmod(h.dir.file(".local/share/tarnwick").c_str(), 0500);
    const run_seen r = run({g.dir.file("tarnwick"), "tarnwick", "/", {{"HOME", h.dir.path}}, true});
    chmod(h.dir.file(".local/share/tarnwick").c_str(), 0700);
    ASSERT_TRUE(r.entry) << r.err;
    EXPECT_EQ(r.rows_after, 2);
    EXPECT_EQ(h.dir.read(".local/share/tarnwick/scores"), "AAA 5\r\nZ** 0\r\n");
}

TEST(game_files, an_installed_game_without_a_home_it_may_write_says_the_score_cannot_be_kept) {
    temp_dir locked;  // the test's own, 0700: no place for the player
    const struct {
        const char* what;
        environment env;
    } cases[] = {
        {"no HOME", {}},
        {"HOME empty", {{"HOME", ""}}},
        {"HOME not absolute", {{"HOME", "home"}}},
        {"HOME not to be written", {{"HOME", locked.path}}},
        {"HOME missing", {{"HOME", "/no/such/home"}}},
    };
    for (const auto& c : cases) {
        if (geteuid() != 0 && std::string(c.what) == "HOME not to be written") chmod(locked.path.c_str(), 0500);
        game g;
        g.install();
        const run_seen r = run({g.dir.file("tarnwick"), "tarnwick", "/", c.env, true});
        chmod(locked.path.c_str(), 0700);
        ASSERT_LT(r.exit_code, 128) << c.what << "\n" << r.err;
        // No initials asked for: the screen says the score cannot be kept.
        EXPECT_FALSE(r.entry) << c.what;
        EXPECT_NE(r.err.find("the score cannot be kept"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.rows_before, 3) << c.what;
        EXPECT_EQ(r.rows_after, 3) << c.what;  // the table as it stands
        EXPECT_EQ(g.dir.read("scores"), shipped_table) << c.what;
        // Nothing reported by the game: standard error holds only the test's own lines.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << c.what << ": " << r.err;
        EXPECT_TRUE(files_in(locked.path).empty()) << c.what;
    }
}

// A home that is gone is not made afresh, whoever plays (root may write /):
// the data directory is made only inside a home that stands.
TEST(game_files, a_home_that_does_not_exist_is_not_made) {
    temp_dir scratch;
    const struct {
        const char* what;
        environment env;
    } cases[] = {
        {"HOME missing", {{"HOME", scratch.file("gone/home")}}},
        {"HOME missing, XDG_DATA_HOME in it",
         {{"HOME", scratch.file("gone/home")}, {"XDG_DATA_HOME", scratch.file("gone/home/.local/share")}}},
        {"XDG_DATA_HOME in a folder that is gone", {{"XDG_DATA_HOME", scratch.file("gone/data")}}},
    };
    for (const auto& c : cases) {
        game g;
        g.install();
        const run_seen r = run({g.dir.file("tarnwick"), "tarnwick", "/", c.env, false, true});
        ASSERT_LT(r.exit_code, 128) << c.what << "\n" << r.err;
        EXPECT_FALSE(r.entry) << c.what;
        EXPECT_NE(r.err.find("the score cannot be kept"), std::string::npos) << c.what << ": " << r.err;
        EXPECT_TRUE(files_in(scratch.path).empty()) << c.what;
        EXPECT_EQ(g.dir.read("scores"), shipped_table) << c.what;
    }
}

// A player's data directory that the player may not write (mode 0555):
// said before any initials, with or without a table in it yet.
TEST(game_files, a_players_folder_that_cannot_be_written_is_said_before_the_initials) {
    for (const bool table_there : {false, true}) {
        game g;
        g.install();
        home h;
        const std::string folder = h.dir.file(".local/share/tarnwick");
        fs::create_directories(folder);
        if (table_there) {
            h.dir.write(".local/share/tarnwick/scores", "OWN 5\r\n");
            chmod(h.dir.file(".local/share/tarnwick/scores").c_str(), 0444);
        }
        if (geteuid() == 0)
            for (const char* p : {".local", ".local/share", ".local/share/tarnwick", ".local/share/tarnwick/scores"})
                if (chown(h.dir.file(p).c_str(), 65534, 65534) != 0 &&
                    std::string(p).find("scores") == std::string::npos)
                    std::perror("chown");
        chmod(folder.c_str(), 0555);
        const run_seen r = run({g.dir.file("tarnwick"), "tarnwick", "/", {{"HOME", h.dir.path}}, true, true});
        chmod(folder.c_str(), 0700);
        ASSERT_LT(r.exit_code, 128) << table_there << "\n" << r.err;
        EXPECT_FALSE(r.entry) << table_there;
        EXPECT_NE(r.err.find("the score cannot be kept"), std::string::npos) << table_there << ": " << r.err;
        EXPECT_EQ(files_in(folder), table_there ? std::vector<std::string>{"scores"} : std::vector<std::string>{});
    }
}

}  // namespace

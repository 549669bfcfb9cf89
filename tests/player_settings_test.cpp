// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings: their file, where it is kept, and the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/player_settings.h"
#include "base/quiz_list.h"
#include "tests/support/scenario.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(player_settings, the_file_keeps_every_setting_and_passes_over_what_it_does_not_know) {
    temp_dir dir;
    const std::string path = dir.file("config/tarnwick/settings");
    const player_settings cases[] = {{false, time_allowed::own},
                                     {true, time_allowed::more},
                                     {true, time_allowed::none},
                                     {false, time_allowed::more}};
    for (const auto& c : cases) {
        ASSERT_TRUE(write_settings(path, c));
        player_settings back;
        ASSERT_TRUE(read_settings(path, back));
        EXPECT_EQ(back.read_aloud, c.read_aloud);
        EXPECT_EQ(back.time, c.time);
    }
    struct stat st;
    ASSERT_EQ(::stat(dir.file("config/tarnwick").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(dir.exists("config/tarnwick/settings.new"));

    // A later game's settings, a damaged line and words of a page's address
    // it does not know: what this game knows is taken, the rest left alone.
    dir.write("config/tarnwick/settings", "colour=blue\r\ntime=more\r\nread\ntime=forever\nread=aloud\n");
    player_settings s;
    ASSERT_TRUE(read_settings(path, s));
    EXPECT_TRUE(s.read_aloud);
    EXPECT_EQ(s.time, time_allowed::more);

    // No file, or a directory in its place: nothing read, nothing changed.
    player_settings untouched;
    EXPECT_FALSE(read_settings(dir.file("nothing"), untouched));
    EXPECT_FALSE(read_settings(dir.file("config"), untouched));
    EXPECT_FALSE(untouched.read_aloud);
}

TEST(player_settings, kept_in_the_players_configuration_directory) {
    const struct {
        const char* config;
        const char* home;
        const char* file;
    } cases[] = {
        {"/c", "/h", "/c/tarnwick/settings"},
        {nullptr, "/h", "/h/.config/tarnwick/settings"},
        {"relative", "/h", "/h/.config/tarnwick/settings"},  // only an absolute path counts
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        headless::reset();
        if (c.config) headless::set_environment("XDG_CONFIG_HOME", c.config);
        if (c.home) headless::set_environment("HOME", c.home);
        EXPECT_EQ(settings_file(), c.file);
    }
}

TEST(player_settings, the_command_line_sets_them_for_the_run_over_the_file) {
    scenario s;
    s.test_sprites();
    temp_dir home;
    headless::set_environment("XDG_CONFIG_HOME", home.path);
    ASSERT_EQ(::mkdir(home.file("tarnwick").c_str(), 0700), 0);
    home.write("tarnwick/settings", "read=aloud\ntime=none\n");
    s.keys(100000, 1000000, {headless::key_return, headless::key_escape});
    EXPECT_EQ(s.run({"--time=more"}), 0);
    EXPECT_TRUE(chosen_settings.read_aloud);
    EXPECT_EQ(chosen_settings.time, time_allowed::more);
    // The file is the player's: a setting for one run does not change it.
    EXPECT_EQ(home.read("tarnwick/settings"), "read=aloud\ntime=none\n");
}

TEST(player_settings, settings_and_a_quiz_file_given_together_are_both_taken) {
    scenario s;
    s.test_sprites();
    s.write("les-fruits.fr.qse", "Quelle couleur?\nRouge\nVert\nBleu\nNoir\n--- fin\n");
    s.keys(100000, 1000000, {headless::key_escape, headless::key_escape});
    EXPECT_EQ(s.run({"--read=aloud", s.dir.file("les-fruits.fr.qse"), "--time=none"}), 0);
    EXPECT_TRUE(chosen_settings.read_aloud);
    EXPECT_EQ(chosen_settings.time, time_allowed::none);
    EXPECT_EQ(quiz_language(chosen_quiz.path), "fr");
    EXPECT_EQ(chosen_quiz.name, "Les fruits");
}

TEST(player_settings, a_setting_the_game_does_not_know_is_refused_before_anything_is_done) {
    for (const char* given : {"--time=forever", "--read", "--colour=blue", "--"}) {
        scenario s;
        testing::internal::CaptureStderr();
        EXPECT_EQ(s.run({given}), 1) << given;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("TARNWICK: ") + given + ": no such setting."), std::string::npos) << err;
        EXPECT_EQ(headless::display_opens, 0);
    }
}

}  // namespace

namespace {

using headless::key_down;
using headless::key_escape;
using headless::key_left;
using headless::key_return;
using headless::key_right;

std::vector<uint8_t> whole_screen() {
    std::vector<uint8_t> out;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) out.push_back(headless::pixel(x, y));
    return out;
}

bool said_words(const std::string& words) {
    for (const auto& w : headless::said)
        if (w == words) return true;
    return false;
}

// The settings from the front menu's key: each change said and kept at once;
// Escape back to the menu, which is as it was.
TEST(settings_screen, its_key_opens_it_and_every_change_is_said_and_kept) {
    for (const int key : {int('s'), headless::extended(60)}) {
        scenario s;
        s.test_sprites();
        temp_dir home;
        headless::set_environment("XDG_CONFIG_HOME", home.path);
        headless::key_at(100000, key_return);  // past the opening
        std::vector<uint8_t> menu_before, menu_after;
        s.at(900000, [&] { menu_before = whole_screen(); });
        // Return on reading aloud; down to the time, Right twice (more, none)
        // and Left once (more); down to Back, round to the first line, and Escape.
        s.keys(1000000, 100000, {key, key_return, key_down, key_right, key_right, key_left, key_down, key_down});
        s.at(1850000, [&] { s.screenshot("settings_screen"); });
        s.keys(1900000, 100000, {key_escape});
        s.at(2500000, [&] { menu_after = whole_screen(); });
        s.keys(2600000, 100000, {key_escape});
        EXPECT_EQ(s.run(), 0);
        EXPECT_TRUE(chosen_settings.read_aloud);
        EXPECT_EQ(chosen_settings.time, time_allowed::more);
        EXPECT_EQ(home.read("tarnwick/settings"), "read=aloud\ntime=more\n");
        for (const char* w : {"Settings. Up and down arrows move, return changes, escape goes back.", "Read aloud: on.",
                              "Time: twice as long.", "Time: no limit.", "Back."})
            EXPECT_TRUE(said_words(w)) << w;
        ASSERT_FALSE(menu_before.empty());
        EXPECT_TRUE(menu_before == menu_after) << "the menu comes back as it was";
    }
}

// On a touch screen: a tap on a line changes it, a tap on Back goes back.
TEST(settings_screen, taps_change_the_line_they_land_on) {
    scenario s;
    s.test_sprites();
    temp_dir home;
    headless::set_environment("XDG_CONFIG_HOME", home.path);
    headless::key_at(100000, key_return);
    headless::key_at(1000000, 's');
    headless::choose_at(1200000, 300, 180);  // the time's line, twice: no limit
    headless::choose_at(1400000, 300, 180);
    headless::choose_at(1600000, 300, 130);  // reading aloud
    headless::choose_at(1800000, 440, 230);  // Back
    headless::key_at(2500000, key_escape);
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(home.read("tarnwick/settings"), "read=aloud\ntime=none\n");
}

// A setting given for one run stays out of the file when the screen changes
// another: the file keeps the player's own time, with the new reading.
TEST(settings_screen, a_change_keeps_only_itself_not_the_command_lines_settings) {
    scenario s;
    s.test_sprites();
    temp_dir home;
    headless::set_environment("XDG_CONFIG_HOME", home.path);
    ASSERT_EQ(::mkdir(home.file("tarnwick").c_str(), 0700), 0);
    home.write("tarnwick/settings", "read=off\ntime=none\n");
    headless::key_at(100000, key_return);
    s.keys(1000000, 100000, {'s', key_return, key_escape, key_escape});
    EXPECT_EQ(s.run({"--time=more"}), 0);
    EXPECT_TRUE(chosen_settings.read_aloud);
    EXPECT_EQ(chosen_settings.time, time_allowed::more);
    EXPECT_EQ(home.read("tarnwick/settings"), "read=aloud\ntime=none\n");
}

TEST(settings_screen, where_they_cannot_be_kept_it_says_so_and_they_hold_for_the_run) {
    scenario s;
    s.test_sprites();
    headless::key_at(100000, key_return);
    s.keys(1000000, 100000, {'S', key_down, key_return, key_escape, key_escape});
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(chosen_settings.time, time_allowed::more);
    EXPECT_TRUE(said_words("These settings hold until the game ends: they cannot be kept."));
}

}  // namespace

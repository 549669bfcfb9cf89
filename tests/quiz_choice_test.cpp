// SPDX-License-Identifier: GPL-3.0-or-later
// Many quizzes: where they are found and what they are called, the quiz
// screen at Start, a table for each quiz, files that are no quiz, and a quiz
// given on the command line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/player_settings.h"
#include "base/quiz_list.h"
#include "graphics/colours.h"
#include "quiz/cipher.h"
#include "quiz/quiz_load.h"
#include "records/table_place.h"
#include "tests/support/quiz_driver.h"
#include "tests/support/scenario.h"
#include "tests/support/scripted_host.h"

namespace {

using headless::key_down;
using headless::key_escape;
using headless::key_left;
using headless::key_return;
using headless::key_right;
using headless::key_up;

std::string text_of(const std::vector<std::string>& lines, bool enciphered) {
    std::string out;
    for (const std::string& l : lines) out += (enciphered ? encipher(l) : l) + "\n";
    return out;
}

// A quiz of one stage whose questions all begin with word, so that the
// question window tells the quizzes apart.
std::string quiz_text(const std::string& word, bool enciphered = true) {
    std::vector<std::string> lines;
    for (int i = 0; i < 3; ++i) {
        lines.push_back(word + " question " + std::to_string(i));
        for (int a = 0; a < 4; ++a) lines.push_back(word + " answer " + std::to_string(a));
    }
    lines.push_back("----");
    return text_of(lines, enciphered);
}

// A game directory with the test sprites, the game's own quiz and the
// quizzes named (file name to contents) in its quizzes/ folder; the
// player's folder is in the scratch directory too.
struct quizzes_run : scenario {
    explicit quizzes_run(const std::vector<std::pair<std::string, std::string>>& shipped,
                         const std::vector<std::pair<std::string, std::string>>& players = {}) {
        test_sprites();
        write("qse", quiz_text("Own"));
        mkdir(dir.file("quizzes").c_str(), 0755);
        for (const auto& q : shipped) write("quizzes/" + q.first, q.second);
        headless::set_environment("XDG_DATA_HOME", dir.file("data"));
        if (!players.empty()) {
            mkdir(dir.file("data").c_str(), 0700);
            mkdir(dir.file("data/tarnwick").c_str(), 0700);
            mkdir(dir.file("data/tarnwick/quizzes").c_str(), 0700);
            for (const auto& q : players) write("data/tarnwick/quizzes/" + q.first, q.second);
        }
        headless::key_at(100000, key_return);  // skips the opening
    }
};

// The line of the quiz screen the hand points at, 1 to 6; 0 when none.
int hand_line() {
    for (int line = 1; line <= 6; ++line)
        if (square_is(430, 95 + 50 * (line - 1), test_colour::hand)) return line;
    return 0;
}
// The heading "Choose a Quiz" ends at about x 380, where the stage screen
// has no light grey.
bool heading_is_there() { return headless::count_colour(360, 25, 390, 50, w_light_grey) > 0 && hand_line() > 0; }
int names_pixels() { return headless::count_colour(0, 80, 420, 380, w_white); }
int message_pixels() { return headless::count_colour(0, 432, 639, 479, w_yellow); }
int question_pixels() { return headless::count_colour(0, 70, 610, 170, w_white); }

// After a quiz is chosen: Escape at the go button ends the game, the
// initials editor and the table after it, and then the program.
void leave_after_choosing(scenario& s, int64_t from_us) {
    s.keys(from_us, 2000000, {key_escape, key_escape, key_escape, key_escape});
}

TEST(quiz_list, the_name_and_the_table_come_from_the_file_name) {
    const struct {
        const char* file;
        const char* name;
        const char* table;
    } cases[] = {
        {"young-ones.qse", "Young ones", "young-ones.scores"},
        {"quizzes/grown_ups.qse", "Grown ups", "grown_ups.scores"},
        {"/home/t/class 4b.txt", "Class 4b", "class 4b.scores"},
        {"caf\xc3\xa9.qse", "Caf\xc3\xa9", "caf\xc3\xa9.scores"},
        {"\xc3\xa5lands-fr\xc3\xa5gor.qse", "\xc3\x85lands fr\xc3\xa5gor", "\xc3\xa5lands-fr\xc3\xa5gor.scores"},
        {"bad\xff\x01"
         "byte.qse",
         "Bad??byte",
         "bad\xff\x01"
         "byte.scores"},
        {" - .qse", "Quiz", " - .scores"},
        {"noextension", "Noextension", "noextension.scores"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quiz_name_from_file(c.file), c.name) << c.file;
        EXPECT_EQ(quiz_table_name(c.file), c.table) << c.file;
    }
}

TEST(quiz_list, names_are_known_by_one_key) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"Class-4B", "class 4b"},
        {"class 4b", "class 4b"},
        {"CLASS__4b", "class 4b"},
        {" - class 4b _", "class 4b"},
        {"Everyone", "everyone"},
        {"\xc3\x85lands-FR\xc3\x85GOR", "\xc3\xa5lands fr\xc3\xa5gor"},  // the Latin-1 capitals too
        {"2\xc3\x97"
         "3 TABLES",
         "2\xc3\x97"
         "3 tables"},  // but the times sign, among them, is no letter
        {" - _ ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(quiz_name_key(c.name), c.key) << c.name;
    EXPECT_EQ(quiz_name_key(quiz_name_from_file("\xc3\xa5lands-fr\xc3\xa5gor.qse")),
              quiz_name_key("\xc3\x85lands fr\xc3\xa5gor"));
}

// Quizzes whose names read alike are one: a player's takes a shipped one's
// place, and one named like the game's own or like a player's quiz before
// it is passed over, so the quiz screen never shows two names alike.
TEST(quiz_list, no_two_quizzes_offered_have_names_alike) {
    quizzes_run s(
        {{"class-4b.qse", "x"}, {"birds.qse", "x"}},
        {{"Class_4B.qse", "x"}, {"everyone.qse", "x"}, {"EVERY-ONE.qse", "x"}, {"zoo.qse", "x"}, {"Zoo.qse", "x"}});
    ASSERT_EQ(chdir(s.dir.path.c_str()), 0);
    std::vector<std::string> names, files;
    for (const quiz_file& q : find_quizzes(".")) {
        names.push_back(q.name);
        files.push_back(q.path.substr(q.path.rfind('/') + 1));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Everyone", "Birds", "Class 4B", "EVERY ONE", "Zoo"}));
    EXPECT_EQ(files, (std::vector<std::string>{"qse", "birds.qse", "Class_4B.qse", "EVERY-ONE.qse", "Zoo.qse"}));
}

TEST(quiz_list, the_games_own_quiz_comes_first_then_the_shipped_then_the_players) {
    quizzes_run s({{"young-ones.qse", "x"},
                   {"Animals.qse", "x"},
                   {"same.qse", "shipped"},
                   {".hidden.qse", "x"},
                   {"notes.txt", "x"}},
                  {{"zebra.qse", "x"}, {"same.qse", "the player's"}});
    mkdir(s.dir.file("quizzes/folder.qse").c_str(), 0755);
    ASSERT_EQ(chdir(s.dir.path.c_str()), 0);
    const std::vector<quiz_file> found = find_quizzes(".");
    std::vector<std::string> names;
    for (const quiz_file& q : found) names.push_back(q.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Everyone", "Animals", "Young ones", "Same", "Zebra"}));
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].table, "scores");
    EXPECT_EQ(found[3].path, s.dir.file("data/tarnwick/quizzes/same.qse"));  // the player's takes its place
    EXPECT_EQ(found[3].from, quiz_file::players);
    // The tools ask from elsewhere, naming the game's directory.
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(find_quizzes(s.dir.path).size(), 5u);
    EXPECT_EQ(find_quizzes(s.dir.path)[1].path, s.dir.path + "/quizzes/Animals.qse");
}

TEST(quiz_list, the_players_folder_follows_the_environment) {
    headless::reset();
    EXPECT_EQ(players_quiz_folder(), "");
    headless::set_environment("HOME", "/home/pat");
    EXPECT_EQ(players_quiz_folder(), "/home/pat/.local/share/tarnwick/quizzes");
    headless::set_environment("XDG_DATA_HOME", "relative/data");  // counts only when absolute
    EXPECT_EQ(players_quiz_folder(), "/home/pat/.local/share/tarnwick/quizzes");
    headless::set_environment("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(players_quiz_folder(), "/srv/data/tarnwick/quizzes");
}

TEST(quiz_screen, start_shows_the_quizzes_and_plays_the_one_chosen_with_its_own_table) {
    quizzes_run s({{"animals.qse", quiz_text("Animal")}}, {{"class-4b.qse", quiz_text("Class", false)}});
    s.write("scores", "ABC 50\r\n");
    int line_first = -1, line_after_down = -1, names = 0, heading = 0, question = 0;
    s.keys(1000000, 300000, {key_return, key_down, key_down});  // Start, then two lines down
    s.at(1200000, [&] {
        line_first = hand_line();
        names = names_pixels();
        heading = heading_is_there();
        s.screenshot("quiz_screen");
    });
    s.at(1800000, [&] { line_after_down = hand_line(); });
    s.at(2000000, [] { headless::key_at(headless::now_us(), key_return); });
    s.once([] { return headless::count_colour(0, 70, 610, 170, w_white) > 200; },
           [&] {
               question = question_pixels();
               s.screenshot("quiz_screen_played");
           });
    // Return at the go button, then out.
    s.at(3000000, [] { headless::key_at(headless::now_us(), key_return); });
    leave_after_choosing(s, 9000000);
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(line_first, 1);
    EXPECT_EQ(line_after_down, 3);
    EXPECT_TRUE(heading);
    EXPECT_GT(names, 0);
    EXPECT_GT(question, 0);
    EXPECT_EQ(chosen_quiz.name, "Class 4b");
    // Its table is its own, beside "scores", which is as it was.
    EXPECT_EQ(s.read("scores"), "ABC 50\r\n");
    EXPECT_NE(s.read("class-4b.scores").find("***"), std::string::npos) << s.read("class-4b.scores");
}

TEST(quiz_screen, a_tap_on_a_name_plays_that_quiz_and_the_screen_is_said_in_words) {
    quizzes_run s({{"animals.qse", quiz_text("Animal")}, {"birds.qse", quiz_text("Bird")}});
    s.at(1000000, [] { headless::key_at(headless::now_us(), key_return); });
    s.at(1500000, [] { headless::choose_at(headless::now_us(), 330, 190); });  // on "Birds", left of the hand
    s.at(3000000, [] { headless::key_at(headless::now_us(), key_return); });
    leave_after_choosing(s, 8000000);
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(chosen_quiz.name, "Birds");
    EXPECT_NE(s.read("birds.scores").find("***"), std::string::npos);
    bool said = false;
    for (const std::string& w : headless::said) said = said || w == "Choose a Quiz. Everyone. Animals. Birds.";
    EXPECT_TRUE(said);
}

TEST(quiz_screen, escape_goes_back_to_the_front_menu_and_the_choice_stays) {
    quizzes_run s({{"animals.qse", quiz_text("Animal")}});
    bool menu_back = false;
    int line_again = -1;
    // Start, the second line, Return: a game of "Animals"; out of it; Start
    // again shows the hand on "Animals"; Escape to the menu.
    s.keys(1000000, 300000, {key_return, key_down, key_return});
    s.keys(2500000, 1500000, {key_escape, key_escape, key_escape});
    s.at(8000000, [] { headless::key_at(headless::now_us(), key_return); });
    s.at(8500000, [&] { line_again = hand_line(); });
    s.at(9000000, [] { headless::key_at(headless::now_us(), key_escape); });
    s.at(9500000, [&] { menu_back = square_is(310, 125, test_colour::hand); });
    s.at(10000000, [] { headless::key_at(headless::now_us(), key_escape); });
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(line_again, 2);
    EXPECT_TRUE(menu_back);
}

TEST(quiz_screen, a_file_that_is_no_quiz_is_said_so_and_the_screen_stays) {
    quizzes_run s({{"broken.qse", std::string("PNG\0\0\0 picture", 15)}, {"empty.qse", ""}});
    s.write("scores", "ABC 50\r\n");
    int said = 0, line = -1, said_again = 0;
    bool still_there = false;
    s.keys(1000000, 300000, {key_return, key_down, key_return});  // "Broken"
    s.at(2000000, [&] {
        said = message_pixels();
        line = hand_line();
        still_there = heading_is_there();
        s.screenshot("quiz_screen_no_quiz");
    });
    s.keys(2100000, 300000, {key_down, key_return});  // "Empty"
    s.at(3000000, [&] { said_again = message_pixels(); });
    s.keys(3100000, 300000, {key_escape, key_escape});
    EXPECT_EQ(s.run(), 0);
    EXPECT_GT(said, 0);
    EXPECT_EQ(line, 2);
    EXPECT_TRUE(still_there);
    EXPECT_GT(said_again, 0);
    EXPECT_EQ(s.read("scores"), "ABC 50\r\n");
    EXPECT_FALSE(s.dir.exists("broken.scores"));
    EXPECT_FALSE(s.dir.exists("empty.scores"));
}

TEST(quiz_screen, quizzes_that_do_not_fit_go_on_further_pages) {
    std::vector<std::pair<std::string, std::string>> many;
    for (char c = 'a'; c <= 'h'; ++c) many.push_back({std::string(1, c) + "-quiz.qse", quiz_text("X")});
    quizzes_run s(many);  // nine with the game's own: six and three
    int first_page = 0, second_page = 0, line_on_second = -1, wrapped_line = -1;
    s.keys(1000000, 300000, {key_return, key_right});
    s.at(1200000, [&] { first_page = names_pixels(); });
    s.at(1500000, [&] {
        second_page = names_pixels();
        line_on_second = hand_line();
        s.screenshot("quiz_screen_page_2");
    });
    // Up past the last line of the last page goes round to the first.
    s.keys(1600000, 300000, {key_down, key_down, key_down});
    s.at(2600000, [&] { wrapped_line = hand_line(); });
    s.keys(2700000, 300000, {key_escape, key_escape});
    EXPECT_EQ(s.run(), 0);
    EXPECT_GT(first_page, second_page);
    EXPECT_GT(second_page, 0);
    EXPECT_EQ(line_on_second, 1);
    EXPECT_EQ(wrapped_line, 1);
}

TEST(quiz_screen, the_high_score_screen_shows_the_chosen_quizs_table_and_the_others_by_the_arrows) {
    quizzes_run s({{"animals.qse", quiz_text("Animal")}});
    s.write("scores", "ABC 50\r\nDEF 40\r\n");
    s.write("animals.scores", "GHI 90\r\n");
    auto rows = [] {
        int n = 0;
        while (n < 12 && headless::pixel(231, 50 + 30 * (n + 1) + 1) == w_blue_grey) ++n;
        return n;
    };
    int own_rows = -1, other_rows = -1, back_rows = -1, hint = 0;
    s.keys(1000000, 300000, {key_down, key_return});  // "High Scores"
    s.at(2500000, [&] {
        own_rows = rows();
        hint = headless::count_colour(0, 399, 639, 430, w_white);
        s.screenshot("high_scores_of_a_quiz");
    });
    s.at(2600000, [] { headless::key_at(headless::now_us(), key_right); });
    s.at(3000000, [&] {
        other_rows = rows();
        s.screenshot("high_scores_of_another_quiz");
    });
    s.at(3100000, [] { headless::key_at(headless::now_us(), key_left); });
    s.at(3500000, [&] { back_rows = rows(); });
    s.keys(3600000, 300000, {key_escape, key_escape});
    EXPECT_EQ(s.run(), 0);
    EXPECT_EQ(own_rows, 2);
    EXPECT_EQ(other_rows, 1);
    EXPECT_EQ(back_rows, 2);
    EXPECT_GT(hint, 0);
}

// With more time, each quiz's table is the one kept apart for it, and the
// line under the heading names the quiz and says so.
TEST(quiz_screen, with_more_time_the_screen_names_the_quiz_and_the_time_of_its_table) {
    quizzes_run s({{"animals.qse", quiz_text("Animal")}});
    s.write("animals.scores", "ABC 50\r\n");
    s.write("animals+more-time.scores", "GHI 90\r\n");
    s.keys(1000000, 300000, {key_down, key_return});  // "High Scores"
    s.at(2600000, [] { headless::key_at(headless::now_us(), key_right); });
    s.keys(3600000, 300000, {key_escape, key_escape});
    const int code = s.run({"--time=more"});
    chosen_settings = player_settings();
    EXPECT_EQ(code, 0);
    bool named = false;
    for (const auto& w : headless::said)
        named = named || w.rfind("High Scores, Animals, with more time. 1: GHI 90", 0) == 0;
    EXPECT_TRUE(named);
}

// A quiz of a long name: the line under the heading is made smaller, and cut
// where that is not enough, but never runs off the screen; the time of its
// table is always there, and the words said hold the whole name.
TEST(quiz_screen, the_line_under_the_heading_fits_the_screen_whatever_the_name) {
    const std::string file = "preguntas-de-cultura-general-para-toda-la-familia-y-los-amigos-de-la-escuela.qse";
    quizzes_run s({{file, quiz_text("Animal")}});
    int ink_at_edges = -1, ink_under = 0;
    s.keys(1000000, 300000, {key_down, key_return});  // "High Scores"
    s.at(2600000, [] { headless::key_at(headless::now_us(), key_right); });
    s.at(3200000, [&] {
        ink_at_edges =
            headless::count_colour(0, 53, 9, 80, w_white) + headless::count_colour(630, 53, 639, 80, w_white);
        ink_under = headless::count_colour(0, 53, 639, 80, w_white);
        s.screenshot("high_scores_of_a_long_name");
    });
    s.keys(3600000, 300000, {key_escape, key_escape});
    const int code = s.run({"--time=none"});
    chosen_settings = player_settings();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ink_at_edges, 0);
    EXPECT_GT(ink_under, 0);
    bool named = false;
    for (const auto& w : headless::said)
        named = named || w.find("la escuela, with no time limit.") != std::string::npos;
    EXPECT_TRUE(named);
}

// Each quiz's table follows "scores": beside the game where that is the
// table, else in the player's own directory, where it starts empty rather
// than from the table shipped for the game's own quiz.
TEST(quiz_tables, a_quizs_table_stands_where_scores_does_and_starts_empty) {
    scenario s;
    s.write("scores", "ABC 50\r\n");
    ASSERT_EQ(chdir(s.dir.path.c_str()), 0);
    headless::set_environment("HOME", s.dir.file("home"));
    const std::string own = s.dir.file("home/.local/share/tarnwick/");
    const struct {
        bool installed, in_game_directory;
        const char* table;
        std::string shown, stored;
    } cases[] = {
        {false, true, "scores", "scores", "scores"},
        {false, true, "animals.scores", "animals.scores", "animals.scores"},
        {true, true, "scores", "scores", own + "scores"},
        {true, true, "animals.scores", "", own + "animals.scores"},
        {true, false, "animals.scores", "animals.scores", ""},
    };
    for (const auto& c : cases) {
        installed_game = c.installed;
        in_game_directory = c.in_game_directory;
        const table_place place = where_the_table_lives(c.table);
        EXPECT_EQ(place.shown, c.shown) << c.table << " installed " << c.installed;
        EXPECT_EQ(place.stored, c.stored) << c.table << " installed " << c.installed;
    }
    // Once the player's own table of a quiz is there, it is the one shown.
    installed_game = true;
    in_game_directory = true;
    ASSERT_TRUE(make_directories_for(own + "animals.scores"));
    s.write("home/.local/share/tarnwick/animals.scores", "DEF 10\r\n");
    EXPECT_EQ(where_the_table_lives("animals.scores").shown, own + "animals.scores");
    // Without a home, nothing is stored and a quiz's table is empty.
    headless::reset();
    EXPECT_EQ(where_the_table_lives("animals.scores").shown, "");
    EXPECT_EQ(where_the_table_lives("animals.scores").stored, "");
}

TEST(quiz_file_check, files_that_are_no_quiz_are_refused_with_the_first_problem) {
    temp_dir d;
    const std::string plain_no_group = "What is it?\nA\nB\n";
    d.write("zero", std::string("abc\n\0def", 8));
    d.write("few_lines", plain_no_group);
    d.write("terminators", "----\n----\n");
    d.write("empty", "");
    mkdir(d.file("folder").c_str(), 0755);
    mkfifo(d.file("pipe").c_str(), 0600);
    // Far larger than a quiz, without taking the disk's room.
    {
        FILE* f = std::fopen(d.file("huge").c_str(), "w");
        ASSERT_EQ(ftruncate(fileno(f), 100L << 20), 0);
        std::fclose(f);
    }
    const struct {
        const char* file;
        long line;
        const char* words;
    } cases[] = {
        {"zero", 2, "a zero byte, which no text holds"},
        {"few_lines", 1, "these 3 lines make no whole question group"},
        {"terminators", 1, "stage 1 has no questions"},
        {"empty", 0, "the file holds no questions"},
        {"folder", 0, "is a folder"},
        {"pipe", 0, "is not an ordinary file"},
        {"huge", 0, "the file is 104857600 bytes long, and a quiz is at most 4194304"},
        {"missing", 0, "cannot be read: No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string enciphered;
        quiz_problem p;
        EXPECT_FALSE(load_quiz(d.file(c.file), enciphered, p)) << c.file;
        EXPECT_EQ(p.line, c.line) << c.file;
        EXPECT_NE(p.message.find(c.words), std::string::npos) << c.file << ": " << p.message;
    }
}

TEST(quiz_file_check, plain_and_enciphered_quizzes_read_alike) {
    std::string from_plain, from_enciphered;
    quiz_problem p;
    EXPECT_TRUE(quiz_from_bytes("\xEF\xBB\xBF" + quiz_text("Same", false), from_plain, p)) << p.message;
    EXPECT_TRUE(quiz_from_bytes(quiz_text("Same"), from_enciphered, p)) << p.message;
    EXPECT_EQ(from_plain, from_enciphered);
    EXPECT_EQ(from_enciphered, quiz_text("Same"));
}

// The program started with a file, as a file manager starts it.
TEST(quiz_command_line, a_quiz_file_is_played_in_place_of_the_games_own_with_its_own_table) {
    quizzes_run s({{"animals.qse", quiz_text("Animal")}});
    s.write("scores", "ABC 50\r\n");
    temp_dir elsewhere;
    elsewhere.write("spelling test.txt", quiz_text("Spell", false));
    bool chooser = false;
    int question = 0;
    s.at(1000000, [] { headless::key_at(headless::now_us(), key_return); });  // Start: no quiz screen
    s.at(1500000, [&] { chooser = heading_is_there(); });
    s.once([] { return headless::count_colour(0, 70, 610, 170, w_white) > 200; },
           [&] { question = question_pixels(); });
    s.at(2000000, [] { headless::key_at(headless::now_us(), key_return); });
    leave_after_choosing(s, 8000000);
    EXPECT_EQ(s.run({elsewhere.file("spelling test.txt")}), 0);
    EXPECT_FALSE(chooser);
    EXPECT_GT(question, 0);
    EXPECT_EQ(chosen_quiz.name, "Spelling test");
    EXPECT_EQ(s.read("scores"), "ABC 50\r\n");
    // A table of its own, by its whole path.
    const std::string table = quiz_table_name_of_its_own(elsewhere.file("spelling test.txt"));
    EXPECT_EQ(chosen_quiz.table, table);
    EXPECT_EQ(table.rfind("spelling test-", 0), 0u) << table;
    EXPECT_NE(s.read(table).find("***"), std::string::npos);
}

// A quiz's table is its file's alone: a file of a shipped quiz's name from
// elsewhere, a player's quiz in a shipped one's place and two files of one
// name in two folders each keep their own; the shipped quiz given by its
// path, by any path, keeps the shipped quiz's table.
TEST(quiz_tables, two_files_of_one_name_never_share_a_table) {
    quizzes_run s({{"animals.qse", quiz_text("Animal")}, {"same.qse", quiz_text("Shipped")}},
                  {{"same.qse", quiz_text("Players")}, {"zebra.qse", quiz_text("Zebra")}});
    s.write("animals.scores", "ZOO 90\r\n");
    temp_dir elsewhere;
    mkdir(elsewhere.file("a").c_str(), 0755);
    mkdir(elsewhere.file("b").c_str(), 0755);
    elsewhere.write("a/animals.qse", quiz_text("Other"));
    elsewhere.write("b/animals.qse", quiz_text("Another"));
    symlink(s.dir.file("quizzes/animals.qse").c_str(), elsewhere.file("link.qse").c_str());

    ASSERT_EQ(chdir(s.dir.path.c_str()), 0);
    const std::vector<quiz_file> found = find_quizzes(".");
    std::vector<std::string> tables;
    for (const quiz_file& q : found) tables.push_back(q.table);
    ASSERT_EQ(tables.size(), 4u);  // Everyone, Animals, Same (the player's), Zebra
    EXPECT_EQ(tables[0], "scores");
    EXPECT_EQ(tables[1], "animals.scores");
    EXPECT_NE(tables[2], "same.scores");  // the shipped one's, should it come back
    EXPECT_EQ(tables[2].rfind("same-", 0), 0u) << tables[2];
    EXPECT_EQ(tables[3], "zebra.scores");  // the player's own name: as it always was

    const struct {
        std::string given;
        std::string table;  // empty: one of its own
    } cases[] = {
        {elsewhere.file("a/animals.qse"), ""},
        {elsewhere.file("b/animals.qse"), ""},
        {s.dir.file("quizzes/animals.qse"), "animals.scores"},
        {elsewhere.file("link.qse"), "animals.scores"},
        {s.dir.file("data/tarnwick/quizzes/zebra.qse"), "zebra.scores"},
        {s.dir.file("qse"), "scores"},
    };
    std::vector<std::string> own_tables;
    for (const auto& c : cases) {
        quiz_file q = quiz_from_file(c.given);
        know_given_quiz(q, found);
        if (c.table.empty()) {
            EXPECT_NE(q.table, "animals.scores") << c.given;
            own_tables.push_back(q.table);
        } else {
            EXPECT_EQ(q.table, c.table) << c.given;
        }
    }
    ASSERT_EQ(own_tables.size(), 2u);
    EXPECT_NE(own_tables[0], own_tables[1]);

    // Played, the file from elsewhere leaves the shipped quiz's table alone.
    s.at(1000000, [] { headless::key_at(headless::now_us(), key_return); });
    s.at(2000000, [] { headless::key_at(headless::now_us(), key_return); });
    leave_after_choosing(s, 8000000);
    EXPECT_EQ(s.run({elsewhere.file("a/animals.qse")}), 0);
    EXPECT_EQ(s.read("animals.scores"), "ZOO 90\r\n");
    EXPECT_NE(s.read(own_tables[0]).find("***"), std::string::npos);
}

// A table's name leaves room for the new file written beside it (255 bytes
// a name), and two long names cut alike keep two tables.
TEST(quiz_tables, a_long_file_name_gives_a_table_name_the_folder_takes) {
    const std::string stem(241, 'q');  // a file name of 245 bytes
    const std::string a = quiz_table_name(stem + ".qse");
    const std::string b = quiz_table_name(stem.substr(1) + "r.qse");
    EXPECT_LE(a.size() + 4, 255u);
    EXPECT_NE(a, b);
    EXPECT_LE(quiz_table_name_of_its_own("/x/" + stem + ".qse").size() + 4, 255u);
    // Cut at a whole letter: the letters beyond ASCII stay whole.
    std::string letters(226, 'a');
    for (int i = 0; i < 20; ++i) letters += "\xc3\xa9";
    const std::string accented = quiz_table_name(letters + ".qse");
    EXPECT_LE(accented.size() + 4, 255u);
    EXPECT_EQ(accented.substr(accented.size() - 25, 2), "a-") << accented;
}

// A file manager opens the game's own quiz by its path as any other file:
// it is the game's own quiz still, played with the game's own table.
TEST(quiz_command_line, the_games_own_quiz_given_by_its_path_is_the_games_own) {
    quizzes_run s({});
    s.write("scores", "ABC 50\r\n");
    s.at(1000000, [] { headless::key_at(headless::now_us(), key_return); });
    s.at(2000000, [] { headless::key_at(headless::now_us(), key_return); });
    leave_after_choosing(s, 8000000);
    EXPECT_EQ(s.run({s.dir.file("qse")}), 0);
    EXPECT_EQ(chosen_quiz.from, quiz_file::own);
    EXPECT_EQ(chosen_quiz.name, own_quiz_name);
    EXPECT_EQ(chosen_quiz.table, "scores");
}

TEST(quiz_command_line, a_file_that_is_no_quiz_ends_the_program_with_two_before_any_window) {
    scenario s;
    s.test_sprites();
    s.write("picture.qse", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    testing::internal::CaptureStderr();
    const int code = s.run({s.dir.file("picture.qse")});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_EQ(headless::display_opens, 0);
    EXPECT_NE(err.find("TARNWICK: " + s.dir.file("picture.qse") + ":3: a zero byte"), std::string::npos) << err;
    // A spreadsheet is no question file, however it reads.
    s.write("class.csv", "question,right,wrong1,wrong2,wrong3\nA?,B,C,D,E\n1,2,3,4,5\n6,7,8,9,0\n1,2,3,4,5\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.run({s.dir.file("class.csv")}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("class.csv: a spreadsheet"), std::string::npos);
    // A parameter that names no file is refused as ever.
    testing::internal::CaptureStdout();
    EXPECT_EQ(s.run({s.dir.file("no such quiz.qse")}), 1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("You supplied one parameter: "), std::string::npos);
}

}  // namespace

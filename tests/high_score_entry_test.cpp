// SPDX-License-Identifier: GPL-3.0-or-later
// The high-score entry at the end of a game: who qualifies, the initials
// editor, the place in the table and the file written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/quiz_list.h"
#include "graphics/colours.h"
#include "platform/pc.h"
#include "records/high_scores.h"
#include "records/score_file.h"
#include "records/table_place.h"
#include "tests/support/faults.h"
#include "tests/support/scenario.h"
#include "tests/support/scripted_host.h"

namespace {

using headless::key_down;
using headless::key_escape;
using headless::key_left;
using headless::key_return;
using headless::key_right;
using headless::key_up;

const char* const full_table =
    "AAA 900\r\nA   800\r\nB   800\r\nCCC 700\r\nDDD 600\r\nEEE 500\r\nFFF 400\r\nGGG 300\r\nHHH 200\r\nIII 100\r\n";

// Runs the entry for a score with the keys typed into the editor, then a
// Return for the editor and one for the high-score screen after it.
void enter(game_screen& g, int score, std::vector<int> keys) {
    keys.push_back(key_return);
    keys.push_back(key_return);
    g.keys(20000, keys);
    high_score_entry(score);
}

TEST(high_score_entry, the_new_entry_takes_its_place_above_equal_scores) {
    game_screen g;
    g.dir.write("scores", full_table);
    enter(g, 650, {});
    EXPECT_EQ(g.dir.read("scores"),
              "AAA 900\r\nB   800\r\nA   800\r\nCCC 700\r\n*** 650\r\nDDD 600\r\nEEE 500\r\nFFF 400\r\nGGG 300\r\nHHH 200\r\n");
    // The high-score screen shows the table just written.
    EXPECT_EQ(headless::pixel(230, 80 + 30 * 9), w_blue_grey);
    EXPECT_NE(headless::pixel(230, 80 + 30 * 10), w_blue_grey);
}

TEST(high_score_entry, a_score_equal_to_the_tenth_qualifies_and_one_below_changes_nothing) {
    {
        game_screen g;
        g.dir.write("scores", full_table);
        enter(g, 100, {'z'});
        std::string after = g.dir.read("scores");
        ASSERT_EQ(after.size(), 90u);
        EXPECT_EQ(after.substr(81), "Z** 100\r\n");
        EXPECT_EQ(after.find("III"), std::string::npos);
    }
    game_screen g;
    g.dir.write("scores", full_table);
    pc::vga[240][320] = w_magenta;  // a mark that any screen would clear
    int64_t before = headless::now_us();
    headless::key_at(before + 1000, 'q');
    high_score_entry(99);
    EXPECT_EQ(g.dir.read("scores"), full_table);
    EXPECT_EQ(pc::vga[240][320], w_magenta);
    EXPECT_LT(headless::now_us(), before + 1000);  // not a single key was waited for
}

TEST(high_score_entry, the_editor_puts_keys_and_steps_through_the_set_at_the_cursor) {
    const struct {
        const char* what;
        std::vector<int> keys;
        const char* initials;
    } cases[] = {
        {"nothing typed", {}, "***"},
        {"Escape at once", {key_escape}, "***"},
        {"four letters", {'a', 'b', 'c', 'd'}, "DBC"},
        {"capitals and the full stop", {'X', '.', 'y'}, "X.Y"},
        {"keys outside the set", {'1', '#', '-', 'a'}, "A**"},
        {"up on a star", {key_down}, "A**"},
        {"down on a star", {key_up}, ".**"},
        {"up on a full stop", {key_up, key_down}, "***"},
        {"up on Z", {'z', key_left, key_down}, " **"},
        {"down twice from the star", {key_up, key_up}, " **"},
        {"right round the end", {key_right, key_right, key_right, 'q'}, "Q**"},
        {"left round the start", {key_left, 'q'}, "**Q"},
        {"the space bar", {' ', 'j', ' '}, " J "},
        // Backspace erases the letter before the cursor, which goes there.
        {"backspace after two letters", {'a', 'b', 8}, "A**"},
        {"backspace then a letter", {'a', 'b', 8, 'c'}, "AC*"},
        {"backspace twice", {'a', 'b', 8, 8, 'd'}, "D**"},
        {"backspace after three, round the start", {'a', 'b', 'c', 8, 'z'}, "ABZ"},
        {"backspace at once", {8, 'q'}, "**Q"},
    };
    for (const auto& c : cases) {
        game_screen g;
        g.dir.write("scores", full_table);
        enter(g, 650, c.keys);
        EXPECT_EQ(g.dir.read("scores").substr(4 * 9, 9), std::string(c.initials) + " 650\r\n") << c.what;
    }
}

TEST(high_score_entry, after_four_letters_the_cursor_is_under_the_second_place) {
    game_screen g;
    g.dir.write("scores", full_table);
    int64_t t = headless::now_us();
    headless::text_at(t + 20000, "abcd");
    headless::key_at(t + 100000, key_return);
    headless::key_at(t + 200000, key_return);
    // The strip beneath the box, read just before the Return: its white
    // part marks the place being edited (220 to 280 is the first place, 280
    // to 340 the second, 340 to 400 the third).
    std::string underline;
    headless::on_poll = [&] {
        if (!underline.empty() || headless::now_us() < t + 90000) return;
        for (int x : {250, 310, 370}) underline += headless::pixel(x, 409) == w_white ? '#' : '.';
    };
    high_score_entry(650);
    EXPECT_EQ(underline, ".#.");
    EXPECT_EQ(g.dir.read("scores").substr(4 * 9, 9), "DBC 650\r\n");
}

TEST(high_score_entry, a_missing_or_short_table_gives_every_score_a_place_and_invents_nothing) {
    const struct {
        const char* what;
        bool present;
        const char* before;
        int score;
        const char* after;
    } cases[] = {
        {"no file", false, "", -5, "*** -5\r\n"},
        {"an empty file", true, "", 0, "*** 0\r\n"},
        {"two entries", true, "AAA 900\r\nBBB 10\r\n", 5, "AAA 900\r\nBBB 10\r\n*** 5\r\n"},
        // A line that is no entry is dropped; the entries below it stay.
        {"a bad line", true, "AAA 900\r\nBBB ten\r\nCCC 8\r\n", 50, "AAA 900\r\n*** 50\r\nCCC 8\r\n"},
        {"bare line feeds", true, "AAA 900\nBBB 800\n", 850, "AAA 900\r\n*** 850\r\nBBB 800\r\n"},
    };
    for (const auto& c : cases) {
        game_screen g;
        if (c.present) g.dir.write("scores", c.before);
        enter(g, c.score, {});
        EXPECT_EQ(g.dir.read("scores"), c.after) << c.what;
    }
}

TEST(high_score_entry, initials_with_spaces_come_back_from_the_file) {
    game_screen g;
    g.dir.write("scores", full_table);
    enter(g, 950, {' ', 'j', ' '});
    EXPECT_EQ(g.dir.read("scores").substr(0, 9), " J  950\r\n");
    // The screen after it read them back: a letter only in the middle third
    // of the first row's box, and the old first entry on the second row.
    int y = 80;
    EXPECT_EQ(headless::count_colour(230, y, 246, y + 25, w_white), 0);
    EXPECT_GT(headless::count_colour(247, y, 263, y + 25, w_white), 0);
    EXPECT_EQ(headless::count_colour(264, y, 280, y + 25, w_white), 0);
    EXPECT_EQ(headless::pixel(230, 110), w_blue_grey);
}

// The screens one entry went through, in order, each once: E the initials
// editor, W the words that the score is not kept, T the high-score table.
struct screens_seen {
    std::string order;
    bool words_cut = false;
    screens_seen() {
        headless::on_poll = [this] {
            const bool editor = headless::pixel(221, 301) == w_blue_grey;
            char now = 0;
            if (headless::count_colour(250, 25, 325, 45, w_light_grey) > 0)
                now = 'T';
            else if (editor && headless::letters_wanted)
                now = 'E';
            else if (!editor && headless::count_colour(100, 250, 540, 275, w_white) > 0 &&
                     headless::count_colour(100, 350, 540, 375, w_white) > 0)
                now = 'W';
            if (now && (order.empty() || order.back() != now)) order += now;
            // The words stand whole on the screen, clear of its edges.
            if (now == 'W')
                words_cut |= headless::count_colour(0, 90, 8, 380, w_white) > 0 ||
                             headless::count_colour(631, 90, 639, 380, w_white) > 0;
        };
    }
    ~screens_seen() { headless::on_poll = nullptr; }
};

int refuse(const char*) { return -1; }

// A table that cannot be written after the initials (a full disk, a file
// refused): the old table stays, and the screen says the score was not kept
// before it shows the table as it stands.
TEST(high_score_entry, a_table_that_cannot_be_written_is_said_and_leaves_the_old_one) {
    const struct {
        const char* what;
        bool new_file_refused;  // else the disk is full
        bool table_there;
    } cases[] = {
        {"a full disk", false, true},
        {"a full disk, no table yet", false, false},
        {"no new file, nor the file itself", true, true},
    };
    for (const auto& c : cases) {
        game_screen g;
        if (c.table_there) g.dir.write("scores", full_table);
        if (c.new_file_refused) {
            score_ops.create = refuse;
            score_ops.open_in_place = refuse;
        }
        headless::disk_full = !c.new_file_refused;
        screens_seen seen;
        g.keys(20000, {'n', key_return, key_return, key_return});
        high_score_entry(950);
        headless::disk_full = false;
        score_ops = system_score_ops;
        EXPECT_EQ(seen.order, "EWT") << c.what;
        EXPECT_FALSE(seen.words_cut) << c.what;
        if (c.table_there) {
            EXPECT_EQ(g.dir.read("scores"), full_table) << c.what;
            EXPECT_EQ(headless::pixel(230, 350), w_blue_grey) << c.what;  // ten rows, and no 950
        } else {
            EXPECT_FALSE(g.dir.exists("scores")) << c.what;
        }
        EXPECT_FALSE(g.dir.exists("scores.new")) << c.what;
    }
}

// A table whose name leaves no room for the new file beside it ("NAME.new"
// past the 255 bytes of a name): written in place where it stands, and
// where it does not, said before any initials are asked for.
TEST(high_score_entry, a_table_name_too_long_for_the_new_file_is_written_in_place_or_said_at_once) {
    const std::string name = std::string(245, 'q') + ".scores";  // 252 bytes, and 256 with ".new"
    for (const bool there : {true, false}) {
        game_screen g;
        if (there) g.dir.write(name, full_table);
        const quiz_file before = chosen_quiz;
        chosen_quiz = {"Long", "long.qse", name, quiz_file::players};
        screens_seen seen;
        g.keys(20000, {'n', key_return, key_return, key_return});
        high_score_entry(950);
        chosen_quiz = before;
        if (there) {
            EXPECT_EQ(seen.order, "ET");
            EXPECT_EQ(g.dir.read(name).substr(0, 9), "N** 950\r\n");
        } else {
            EXPECT_EQ(seen.order, "WT");
            EXPECT_FALSE(g.dir.exists(name));
        }
    }
}

TEST(high_score_entry, with_nowhere_to_keep_the_table_the_screen_says_so_and_asks_for_no_initials) {
    game_screen g;
    g.dir.write("scores", full_table);
    in_game_directory = false;  // the game's directory unknown: nothing is ever stored
    bool editor_came = false, words_came = false;
    headless::on_poll = [&] {
        editor_came |= headless::pixel(221, 301) == w_blue_grey;
        // The words of the screen, in the congratulation's white, where the
        // editor's box would be.
        words_came |= headless::count_colour(100, 250, 540, 275, w_white) > 0 &&
                      headless::count_colour(100, 350, 540, 375, w_white) > 0;
    };
    // A letter is no answer there; Return goes on, and again leaves the table.
    g.keys(20000, {'n', key_up, key_return, key_return});
    high_score_entry(950);
    headless::on_poll = nullptr;
    in_game_directory = true;
    EXPECT_TRUE(words_came);
    EXPECT_FALSE(editor_came);
    EXPECT_EQ(g.dir.read("scores"), full_table);
    EXPECT_EQ(headless::pixel(230, 350), w_blue_grey);  // the table as it stands: ten rows
}

}  // namespace

namespace {

// Another copy of the game (a second tab of the page) writes the table while
// the initials are typed: its entry stays beside this one, and an entry that
// no longer reaches the table written meanwhile changes nothing.
TEST(high_score_entry, a_table_written_while_the_initials_are_typed_keeps_its_entries) {
    const struct {
        int score;
        const char* written_meanwhile;
        const char* after;
    } cases[] = {
        {30, "TAB 50\r\nAAA 20\r\n", "TAB 50\r\nME  30\r\nAAA 20\r\n"},
        {650, full_table,
         "AAA 900\r\nB   800\r\nA   800\r\nCCC 700\r\nME  650\r\nDDD 600\r\nEEE 500\r\nFFF 400\r\nGGG 300\r\nHHH "
         "200\r\n"},
        {50, full_table, full_table},
    };
    for (const auto& c : cases) {
        game_screen g;
        g.dir.write("scores", "AAA 20\r\n");
        bool written = false;
        screens_seen seen;
        const auto watch = headless::on_poll;
        headless::on_poll = [&] {
            watch();
            if (!written && headless::letters_wanted) {
                g.dir.write("scores", c.written_meanwhile);
                written = true;
            }
        };
        g.keys(20000, {'m', 'e', ' ', key_return, key_return, key_return});
        high_score_entry(c.score);
        EXPECT_TRUE(written);
        // An entry the table no longer has room for is said to be left out.
        const bool dropped = c.after == full_table;
        EXPECT_EQ(seen.order, dropped ? "EWT" : "ET") << c.score;
        EXPECT_FALSE(seen.words_cut) << c.score;
        EXPECT_FALSE(headless::letters_wanted);
        EXPECT_EQ(g.dir.read("scores"), c.after) << c.score;
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The content the game ships, as built into the game directory: sprites,
// tunes, the help text and the starting high-score table; that the quiz's
// text fits its windows (the quizzes themselves: quizzes_content_test.cpp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/bgi.h"
#include "graphics/bitmap.h"
#include "graphics/colours.h"
#include "graphics/screen.h"
#include "import/question_check.h"
#include "quiz/game_state.h"
#include "records/score_file.h"
#include "sound/noise.h"
#include "tests/support/file_text.h"
#include "tools/common/sprite_file.h"
#include "tools/tune/tune_tool.h"

namespace {

const std::string game_dir = TARNWICK_GAME_DIR;
const std::string data_dir = std::string(TARNWICK_SOURCE_DIR) + "/data";

const char* const sprite_names[] = {
    "strawb", "pineappl", "plum",  "banana", "go",    "button1", "button2", "button3",
    "button4", "pass",    "life",  "face0",  "face1", "face2",   "face3",   "face4",
    "facesad", "hand",    "tick",  "cross",  "sound0", "sound1", "sound2"};

unsigned le(const std::string& b, size_t at, int bytes) {
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | (unsigned char)b[at + size_t(i)];
    return v;
}

// The pixel art a sprite is drawn from: 50 rows of 50 keys, one per colour.
bool read_art(const std::string& path, unsigned char colour[50][50]) {
    const char keys[] = ".pgknvsderlybmcw";
    const std::vector<std::string> rows = lines_of(file_text(path));
    if (rows.size() != 50) return false;
    for (int y = 0; y < 50; ++y) {
        if (rows[size_t(y)].size() != 50) return false;
        for (int x = 0; x < 50; ++x) {
            const char* k = std::strchr(keys, rows[size_t(y)][size_t(x)]);
            if (!k || !*k) return false;
            colour[x][y] = (unsigned char)(k - keys);
        }
    }
    return true;
}

// Runs the rest of a test in the game directory, where the game reads from.
void enter_game_dir() { ASSERT_EQ(chdir(game_dir.c_str()), 0) << game_dir; }

}  // namespace

TEST(ShippedSprites, AreFourBitBitmapsOfTheGamePaletteInTheGameLayout) {
    for (const char* name : sprite_names) {
        SCOPED_TRACE(name);
        const std::string b = file_text(game_dir + "/" + name + ".bmp");
        ASSERT_EQ(b.size(), 1518u);
        EXPECT_EQ(b.substr(0, 2), "BM");
        EXPECT_EQ(le(b, 2, 4), 1518u);
        EXPECT_EQ(le(b, 10, 4), 118u);
        EXPECT_EQ(le(b, 14, 4), 40u);
        EXPECT_EQ(le(b, 18, 4), 50u);
        EXPECT_EQ(le(b, 22, 4), 50u);
        EXPECT_EQ(le(b, 28, 2), 4u);
        EXPECT_EQ(le(b, 30, 4), 0u);
        for (int c = 0; c < 16; ++c)
            for (int ch = 0; ch < 3; ++ch) {
                const int level = game_palette[c][2 - ch];
                EXPECT_EQ((unsigned char)b[size_t(54 + 4 * c + ch)], (level << 2) | (level >> 4));
            }
    }
}

TEST(ShippedSprites, LoadIntoTheBitmapsTheyWereDrawnAs) {
    enter_game_dir();
    for (const char* name : sprite_names) {
        SCOPED_TRACE(name);
        unsigned char art[50][50];
        ASSERT_TRUE(read_art(data_dir + "/sprites/" + name + ".txt", art));
        bitmap b(name, 50, 50);
        int opaque = 0;
        for (int x = 0; x < 50; ++x)
            for (int y = 0; y < 50; ++y) {
                ASSERT_EQ(b.colour[x][y], art[x][y]) << "pixel " << x << "," << y;
                ASSERT_EQ(b.used[x][y], art[x][y] != 0 ? 1 : 0);
                opaque += b.used[x][y];
            }
        EXPECT_GT(opaque, 200) << "a sprite that can hardly be seen";
        // The tunes beside the sprite are attached to it.
        EXPECT_EQ(b.noise1 != nullptr, access((std::string(name) + ".no1").c_str(), R_OK) == 0);
        EXPECT_EQ(b.noise2 != nullptr, access((std::string(name) + ".no2").c_str(), R_OK) == 0);
        delete b.noise1;
        delete b.noise2;
    }
}

TEST(ShippedSprites, TheHandPointsLeftWithItsFingertipAtTheTopLeft) {
    // The hand stands to the right of what it marks: its leftmost pixels are
    // the fingertip, in the top rows, at the sprite's left edge.
    unsigned char art[50][50];
    ASSERT_TRUE(read_art(data_dir + "/sprites/hand.txt", art));
    int tip_x = 50, tip_y = -1;
    for (int x = 0; x < 50 && tip_y < 0; ++x)
        for (int y = 0; y < 50; ++y)
            if (art[x][y] != 0) {
                tip_x = x;
                tip_y = y;
                break;
            }
    EXPECT_LE(tip_x, 3);
    EXPECT_LE(tip_y, 12);
}

TEST(ShippedTunes, ReadToTheStepsTheyWereWrittenWith) {
    enter_game_dir();
    const char* const tunes[] = {"strawb",  "pineappl", "plum",   "banana",  "hand",
                                 "tick",    "cross",    "sound1", "sound2",  "looselif"};
    for (const char* base : tunes) {
        for (const char* ending : {".no1", ".no2"}) {
            const std::string name = std::string(base) + ending;
            SCOPED_TRACE(name);
            // Every word of the source is a step: no text ends a tune early.
            std::vector<long> written;
            std::istringstream words(file_text(data_dir + "/tunes/" + name));
            std::string w;
            while (words >> w) {
                char* end = nullptr;
                written.push_back(std::strtol(w.c_str(), &end, 10));
                ASSERT_EQ(*end, '\0') << "not a step: " << w;
            }
            ASSERT_FALSE(written.empty());
            ASSERT_LE(written.size(), 550u);
            noise n(name.c_str());
            ASSERT_EQ(n.duration, int(written.size()));
            for (size_t s = 0; s < written.size(); ++s) {
                EXPECT_EQ(n.frequency[s], written[s]) << "step " << s;
                // 0 is a rest; a tone below 19 Hz would not sound at all.
                EXPECT_TRUE(written[s] == 0 || (written[s] >= 19 && written[s] <= 8000));
            }
            EXPECT_TRUE(scan_tune(file_text(name)).problems.empty());
        }
    }
}

TEST(ShippedTunes, TheHandClicksAndTheRicherTunesAreTheSecond) {
    // The hand's tune holds the game at every move: one or two ticks at most.
    enter_game_dir();
    EXPECT_LE(noise("hand.no1").duration, 2);
    EXPECT_LE(noise("hand.no2").duration, 2);
    for (const char* base : {"strawb", "pineappl", "plum", "banana", "tick", "cross", "looselif"})
        EXPECT_GT(noise((std::string(base) + ".no2").c_str()).duration,
                  noise((std::string(base) + ".no1").c_str()).duration)
            << base;
}

TEST(ShippedQuiz, EveryTextFitsItsWindow) {
    qse_check_result result;
    ASSERT_TRUE(check_question_file(file_text(game_dir + "/qse"), question_form::enciphered, result));
    for (const qse_problem& p : result.problems)
        ADD_FAILURE() << "qse line " << p.line << ": " << p.message;
    EXPECT_EQ(result.stages, 4);
}

TEST(ShippedHelp, FitsTheHelpScreen) {
    // Drawn at size 2 from x 10, line k at y 50 + k x (height of "Ag" + 5).
    screen s;
    settextstyle(small_font, horiz_dir, user_char_size);
    setusercharsize(200, 100, 200, 100);
    const std::vector<std::string> lines = lines_of(file_text(game_dir + "/help.txt"));
    ASSERT_FALSE(lines.empty());
    const int pitch = textheight("Ag") + 5;
    EXPECT_LE(50 + int(lines.size()) * pitch + textheight("Ag"), 480) << lines.size() << " lines";
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find('\r'), std::string::npos);
        EXPECT_LE(10 + textwidth(l.c_str()), 640) << l;
    }
}

TEST(ShippedHelp, GivesEachFruitTheExtraPointsTheGameAdds) {
    const std::string help = file_text(game_dir + "/help.txt");
    for (int stage = 1; stage <= 4; ++stage) {
        const std::string told = std::string(stage_fruit_name(stage)) + " " + std::to_string(stage_fruit_points(stage));
        EXPECT_NE(help.find(told), std::string::npos) << told;
    }
}

TEST(ShippedScores, AreTenEntriesAPlayerCanBeat) {
    // The starting table; the game directory's own may already hold a
    // player's results, which the build leaves alone.
    const std::string path = data_dir + "/scores";
    const std::string text = file_text(path);
    ASSERT_EQ(access((game_dir + "/scores").c_str(), R_OK), 0);
    score_entry table[11];
    ASSERT_EQ(read_score_table(path.c_str(), table, 11), 10);
    for (int e = 0; e < 10; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(std::strlen(table[e].initials), 3u);
        for (const char* c = table[e].initials; *c; ++c)
            EXPECT_TRUE(std::strchr("*ABCDEFGHIJKLMNOPQRSTUVWXYZ .", *c));
        if (e > 0) {
            EXPECT_LE(table[e].score, table[e - 1].score);
        }
    }
    EXPECT_GT(table[9].score, 0) << "a game that scores nothing earns no place";
    EXPECT_LE(table[0].score, 400) << "the best starting score must be within a player's reach";
    // Every line ends in CR LF, as the game writes it.
    size_t lf = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            ++lf;
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r');
        }
    EXPECT_EQ(lf, 10u);
}

// The content the game ships, as built into the game directory: sprites,
// tunes, the quiz, the help text and the starting high-score table.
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

#include "graphics/bitmap.h"
#include "graphics/colours.h"
#include "quiz/cipher.h"
#include "quiz/game_state.h"
#include "quiz/question_file.h"
#include "records/score_file.h"
#include "sound/noise.h"
#include "tools/common/sprite_file.h"
#include "tools/tune/tune_tool.h"
#ifdef TARNWICK_CAN_MEASURE_TEXT
#include "graphics/bgi.h"
#include "graphics/screen.h"
#include "tools/qse/question_check.h"
#endif

namespace {

const std::string game_dir = TARNWICK_GAME_DIR;
const std::string data_dir = std::string(TARNWICK_SOURCE_DIR) + "/data";

const char* const sprite_names[] = {
    "strawb", "pineappl", "plum",  "banana", "go",    "button1", "button2", "button3",
    "button4", "pass",    "life",  "face0",  "face1", "face2",   "face3",   "face4",
    "facesad", "hand",    "tick",  "cross",  "sound0", "sound1", "sound2"};

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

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

// A question group of data/quiz.txt: the line of its question (from 1), its
// stage (from 1), the question and its answers, the right one first.
struct quiz_group {
    int line;
    int stage;
    std::string question;
    std::vector<std::string> answers;
};

std::vector<quiz_group> quiz_groups() {
    const std::vector<std::string> plain = lines_of(file_text(data_dir + "/quiz.txt"));
    std::vector<quiz_group> groups;
    int stage = 1;
    for (size_t n = 0; n < plain.size();) {
        if (plain[n].compare(0, 4, "----") == 0) {
            ++stage;
            ++n;
            continue;
        }
        quiz_group g{int(n) + 1, stage, plain[n], {}};
        for (size_t a = n + 1; a <= n + 4; ++a) g.answers.push_back(a < plain.size() ? plain[a] : "");
        groups.push_back(g);
        n += 5;
    }
    return groups;
}

// A row of data/quiz-notes.tsv, the quiz's side file: where each question
// stands, what it is about, how hard it is (1 to 5) and where its fact was
// checked. The build does not ship it.
struct quiz_note {
    int line = 0;
    int stage = 0;
    std::string topic;
    int difficulty = 0;
    std::string question;
    std::string source;
};

std::vector<std::string> tab_fields(const std::string& row) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t tab; (tab = row.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(row.substr(from, tab - from));
    fields.push_back(row.substr(from));
    return fields;
}

int whole_number(const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' ? int(v) : -1;
}

// The rows, or a failure for the first that is not one.
std::vector<quiz_note> quiz_notes() {
    const std::vector<std::string> rows = lines_of(file_text(data_dir + "/quiz-notes.tsv"));
    std::vector<quiz_note> notes;
    if (rows.empty() || rows[0] != "line\tstage\ttopic\tdifficulty\tquestion\tsource") {
        ADD_FAILURE() << "quiz-notes.tsv: no header";
        return notes;
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> f = tab_fields(rows[r]);
        quiz_note n;
        if (f.size() == 6) n = {whole_number(f[0]), whole_number(f[1]), f[2], whole_number(f[3]), f[4], f[5]};
        if (f.size() != 6 || n.line < 1 || n.stage < 1 || n.difficulty < 1 || n.difficulty > 5 ||
            n.source.empty()) {
            ADD_FAILURE() << "quiz-notes.tsv:" << r + 1 << ": not a row: " << rows[r];
            continue;
        }
        notes.push_back(n);
    }
    return notes;
}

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

TEST(ShippedQuiz, DeciphersToItsSourceWithFourStagesOfAtLeastAHundred) {
    const std::vector<std::string> plain = lines_of(file_text(data_dir + "/quiz.txt"));
    const std::vector<std::string> enciphered = lines_of(file_text(game_dir + "/qse"));
    ASSERT_EQ(plain.size(), enciphered.size());
    for (size_t n = 0; n < plain.size(); ++n) {
        EXPECT_EQ(decipher(enciphered[n]), plain[n]) << "line " << n + 1;
        EXPECT_NE(enciphered[n], plain[n]) << "line " << n + 1 << " left plain";
        for (char ch : plain[n])
            EXPECT_TRUE(ch != '\0' && std::strchr(k, ch)) << "line " << n + 1 << ": " << ch;
    }
    // Read as the game reads it, stage by stage.
    std::ifstream in(game_dir + "/qse");
    read_first_line(in);
    std::vector<int> stages;
    while (!in.fail()) {
        read_stage(in);
        stages.push_back(qs_in_stage);
        for (int q = 0; q < qs_in_stage; ++q) {
            SCOPED_TRACE(qs[q].q);
            EXPECT_GT(std::strlen(qs[q].q), 10u);
            for (int a = 0; a < 4; ++a) EXPECT_GT(std::strlen(qs[q].ans[a]), 0u);
            // Exactly one right answer: no answer repeats another.
            for (int a = 0; a < 4; ++a)
                for (int b = a + 1; b < 4; ++b) EXPECT_STRNE(qs[q].ans[a], qs[q].ans[b]);
        }
    }
    release_questions();
    ASSERT_EQ(stages.size(), 4u);
    // Six games in a row meet mostly new questions.
    for (int count : stages) EXPECT_GE(count, 100);
}

TEST(ShippedQuiz, NoQuestionComesTwice) {
    std::vector<std::string> questions;
    const std::vector<std::string> plain = lines_of(file_text(data_dir + "/quiz.txt"));
    for (size_t n = 0; n < plain.size();) {
        if (plain[n].compare(0, 4, "----") == 0) {
            ++n;
            continue;
        }
        for (const std::string& seen : questions) EXPECT_NE(seen, plain[n]);
        questions.push_back(plain[n]);
        n += 5;
    }
}

TEST(ShippedQuiz, EveryQuestionHasOneRowInTheNotesWhichAreNotShipped) {
    const std::vector<quiz_group> groups = quiz_groups();
    const std::vector<quiz_note> notes = quiz_notes();
    for (const quiz_group& g : groups) {
        int rows = 0;
        for (const quiz_note& n : notes)
            if (n.line == g.line) {
                ++rows;
                EXPECT_EQ(n.question, g.question) << "quiz.txt:" << g.line;
                EXPECT_EQ(n.stage, g.stage) << "quiz.txt:" << g.line;
            }
        EXPECT_EQ(rows, 1) << "quiz.txt:" << g.line << ": " << g.question;
    }
    EXPECT_EQ(notes.size(), groups.size()) << "rows for lines that hold no question";
    EXPECT_NE(access((game_dir + "/quiz-notes.tsv").c_str(), F_OK), 0) << "shipped with the game";
}

TEST(ShippedQuiz, EachStageSpreadsOverTheTopicsAndIsHarderThanTheOneBefore) {
    const char* const topics[] = {"animals", "nature",  "body",  "food",    "geography", "history",
                                  "science", "space",   "numbers", "words", "books",     "art",
                                  "music",   "film-tv", "games", "sport",   "everyday"};
    const std::vector<quiz_note> notes = quiz_notes();
    double previous_mean = 0;
    for (int stage = 1; stage <= 4; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        std::vector<const quiz_note*> in_stage;
        for (const quiz_note& n : notes)
            if (n.stage == stage) in_stage.push_back(&n);
        ASSERT_GE(in_stage.size(), 100u);
        int sum = 0, known = 0;
        for (const char* topic : topics) {
            int count = 0;
            for (const quiz_note* n : in_stage) count += n->topic == topic;
            known += count;
            const double share = double(count) / double(in_stage.size());
            EXPECT_LE(share, std::string(topic) == "space" ? 0.10 : 0.15) << topic << ": " << count;
        }
        EXPECT_EQ(known, int(in_stage.size())) << "a topic outside the list";
        for (const quiz_note* n : in_stage) sum += n->difficulty;
        const double mean = double(sum) / double(in_stage.size());
        if (stage > 1) {
            EXPECT_GE(mean, previous_mean + 0.5) << mean << " after " << previous_mean;
        }
        previous_mean = mean;
    }
}

TEST(ShippedQuiz, NoQuestionGivesAwayItsAnswer) {
    // A word of four letters or more of the right answer that begins a word
    // of the question ("honeybees" for "Honey"). Words any sentence may hold
    // are no clue, nor is a word every wrong answer shares ("Which ocean",
    // "The Indian Ocean", "The Arctic Ocean").
    const char* const common[] = {"with", "from", "that", "this", "what", "which", "their", "there",
                                  "have", "into", "about", "than", "then", "were", "they", "them",
                                  "your", "more", "most", "many", "some", "over", "under", "does"};
    auto words_of = [](const std::string& text) {
        std::vector<std::string> words;
        std::string w;
        for (char c : text + " ") {
            if (std::isalnum(static_cast<unsigned char>(c))) {
                w += char(std::tolower(static_cast<unsigned char>(c)));
            } else if (!w.empty()) {
                words.push_back(w);
                w.clear();
            }
        }
        return words;
    };
    for (const quiz_group& g : quiz_groups()) {
        const std::vector<std::string> question = words_of(g.question);
        for (const std::string& a : words_of(g.answers[0])) {
            if (a.size() < 4 || std::find(std::begin(common), std::end(common), a) != std::end(common)) continue;
            bool shared = true;
            for (size_t w = 1; w < g.answers.size(); ++w) {
                const std::vector<std::string> wrong = words_of(g.answers[w]);
                shared = shared && std::find(wrong.begin(), wrong.end(), a) != wrong.end();
            }
            if (shared) continue;
            for (const std::string& q : question)
                EXPECT_NE(q.compare(0, a.size(), a), 0)
                    << "quiz.txt:" << g.line << ": \"" << g.answers[0] << "\" in: " << g.question;
        }
    }
}

#ifdef TARNWICK_CAN_MEASURE_TEXT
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
#else
TEST(ShippedQuiz, EveryTextFitsItsWindow) { GTEST_SKIP() << "no fonts to measure with yet"; }
TEST(ShippedHelp, FitsTheHelpScreen) { GTEST_SKIP() << "no fonts to measure with yet"; }
#endif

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

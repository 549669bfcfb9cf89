// SPDX-License-Identifier: GPL-3.0-or-later
// Every quiz the game ships, held to what a family quiz must be: the game's
// own (data/quiz.txt, built into the game directory's qse) and each quiz to
// choose from (data/quizzes/NAME.txt, built into quizzes/NAME.qse), each with
// its notes file (line, stage, topic, difficulty 1 to 5, question, source),
// which is never shipped. One table says what each quiz is held to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "quiz/cipher.h"
#include "quiz/question_file.h"
#include "tests/support/file_text.h"
#include "tools/qse/answer_patterns.h"
#include "tools/qse/question_groups.h"

namespace {

const std::string game_dir = TARNWICK_GAME_DIR;
const std::string data_dir = std::string(TARNWICK_SOURCE_DIR) + "/data";

// What a quiz is held to.
struct quiz_rules {
    const char* name;       // data/quizzes/NAME.txt, or "" for data/quiz.txt
    int least_a_stage;      // questions in each of the four stages
    double most_space;      // the share of a stage the space topic may take
    bool number_rule;       // number answers without a tell
    bool middle_halves_apart;  // each stage's middle half of ratings above the last's
    bool sources_held;      // every source a named work and entry, none shared
    int longest_question;   // characters a question may have, for young readers; 0: as the window takes
    // PENDING: true while the quiz is being rewritten to give no answer away
    // (by its place among numbers, its length or its form) and to ask no fact
    // another quiz asks; it is held to that once this is false.
    bool pending_tells;
};

const quiz_rules quizzes[] = {
    {"", 100, 0.10, true, true, true, 0, false},
    {"young-ones", 80, 0.15, true, true, true, 60, false},
    {"grown-ups", 100, 0.15, true, true, true, 0, false},
};

// Two quizzes may ask this many facts in common, each in other words at
// another level, and no more.
constexpr size_t most_shared_facts = 10;

const char* const topics[] = {"animals", "nature",  "body",  "food",    "geography", "history",
                              "science", "space",   "numbers", "words", "books",     "art",
                              "music",   "film-tv", "games", "sport",   "everyday"};

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Where a quiz's files are: its plain source, its notes and the file built.
struct quiz_files {
    std::string label, source, notes, built;
};

quiz_files files_of(const quiz_rules& r) {
    const std::string name = r.name;
    if (name.empty()) return {"quiz.txt", data_dir + "/quiz.txt", data_dir + "/quiz-notes.tsv", game_dir + "/qse"};
    return {name + ".txt", data_dir + "/quizzes/" + name + ".txt", data_dir + "/quizzes/" + name + "-notes.tsv",
            game_dir + "/quizzes/" + name + ".qse"};
}

// A question group: the line of its question (from 1), its stage (from 1),
// the question and its answers, the right one first.
struct quiz_group {
    int line;
    int stage;
    std::string question;
    std::vector<std::string> answers;
};

std::vector<quiz_group> groups_of(const std::string& path) {
    const std::vector<std::string> plain = lines_of(file_text(path));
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

struct quiz_note {
    int line = 0;
    int stage = 0;
    std::string topic;
    int difficulty = 0;
    std::string question;
    std::string source;  // where the fact can be read; "" for a plain sum
    std::string person;  // the real person the right answer names: "woman asia", "man europe"; "" for none
    std::string note;    // the writer's own note, apart from the source
    bool full = false;   // read from the notes with person and note; older notes have a source alone
};

const char* const notes_header = "line\tstage\ttopic\tdifficulty\tquestion\tsource";
const char* const full_notes_header = "line\tstage\ttopic\tdifficulty\tquestion\tsource\tperson\tnote";
const char* const regions[] = {"africa", "asia", "europe", "north-america", "south-america", "oceania"};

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

// The rows, with a failure for each that is not one.
std::vector<quiz_note> notes_of(const std::string& path) {
    const std::vector<std::string> rows = lines_of(file_text(path));
    std::vector<quiz_note> notes;
    const bool full = !rows.empty() && rows[0] == full_notes_header;
    if (rows.empty() || (!full && rows[0] != notes_header)) {
        ADD_FAILURE() << path << ": no header";
        return notes;
    }
    const size_t columns = full ? 8 : 6;
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string> f = tab_fields(rows[r]);
        quiz_note n;
        if (f.size() == columns)
            n = {whole_number(f[0]), whole_number(f[1]), f[2], whole_number(f[3]), f[4], f[5],
                 full ? f[6] : "",   full ? f[7] : "",   full};
        // Only a plain sum goes without a source.
        const bool source_needed = !full || n.topic != "numbers";
        if (f.size() != columns || n.line < 1 || n.stage < 1 || n.difficulty < 1 || n.difficulty > 5 ||
            (source_needed && n.source.empty())) {
            ADD_FAILURE() << path << ":" << r + 1 << ": not a row: " << rows[r];
            continue;
        }
        notes.push_back(n);
    }
    return notes;
}

// A source a reader can go to: a named work with its edition or year in
// brackets ("Encyclopaedia Britannica, 15th edition (2010): Giraffe", "Lewis
// Carroll, Alice's Adventures in Wonderland (Macmillan, 1865)"), or an
// address with the day it was read ("https://... (read 2026-05-01)").
bool source_with_edition(const std::string& source) {
    static const std::regex address(R"(^https?://\S+ \(read \d{4}-\d\d-\d\d\)$)");
    static const std::regex work(R"([A-Za-z].*\((?:[^()]*[ ,])?\d{4}\))");
    return std::regex_search(source, address) || std::regex_search(source, work);
}

// "woman asia": who the right answer is, and where from.
bool person_of(const std::string& person, bool& woman, bool& outside) {
    const size_t blank = person.find(' ');
    if (blank == std::string::npos) return false;
    const std::string who = person.substr(0, blank), where = person.substr(blank + 1);
    if ((who != "woman" && who != "man") ||
        std::find(std::begin(regions), std::end(regions), where) == std::end(regions))
        return false;
    woman = who == "woman";
    outside = where != "europe" && where != "north-america";
    return true;
}

// The quizzes whose source is in the tree and which have a row in the table
// (one without is the one test's below).
std::vector<quiz_rules> present_quizzes() {
    std::vector<quiz_rules> present;
    for (const quiz_rules& r : quizzes)
        if (exists(files_of(r).source)) present.push_back(r);
    return present;
}

// The names of the quizzes in data/quizzes/.
std::vector<std::string> quizzes_in_the_tree() {
    std::vector<std::string> names;
    if (DIR* d = opendir((data_dir + "/quizzes").c_str())) {
        while (const dirent* e = readdir(d)) {
            const std::string file = e->d_name;
            if (file.size() < 5 || file.compare(file.size() - 4, 4, ".txt") != 0) continue;
            names.push_back(file.substr(0, file.size() - 4));
        }
        closedir(d);
    }
    return names;
}

// The middle half of a stage's ratings: its first and third quartiles, the
// sorted ratings read between their places as a spreadsheet's QUARTILE does.
double quartile(std::vector<int> ratings, double q) {
    std::sort(ratings.begin(), ratings.end());
    const double at = q * double(ratings.size() - 1);
    const size_t below = size_t(at);
    const size_t above = std::min(below + 1, ratings.size() - 1);
    return ratings[below] + (at - double(below)) * (ratings[above] - ratings[below]);
}

// What a player who knows nothing could read off the four numbers.
struct number_tells {
    int questions = 0;
    int right_at_an_end = 0;    // the right one the smallest or the largest
    int right_nearest_mean = 0; // the right one nearest the four's mean (a tie counts)
    int right_halfway = 0;      // the right one just halfway between two wrong ones
};

number_tells tells_of(const std::vector<quiz_group>& groups, std::vector<std::string>& number_questions) {
    number_tells t;
    for (const quiz_group& g : groups) {
        double v[4];
        std::string rest[4];
        bool numbers = true;
        for (int a = 0; a < 4 && numbers; ++a)
            numbers = number_answer(g.answers[size_t(a)], v[a], rest[a]) && rest[a] == rest[0];
        if (!numbers) continue;
        ++t.questions;
        number_questions.push_back(g.question);
        const double mean = (v[0] + v[1] + v[2] + v[3]) / 4;
        bool smallest = true, largest = true, nearest = true, halfway = false;
        for (int a = 1; a < 4; ++a) {
            smallest = smallest && v[0] < v[a];
            largest = largest && v[0] > v[a];
            nearest = nearest && std::fabs(v[0] - mean) <= std::fabs(v[a] - mean);
            for (int b = a + 1; b < 4; ++b) halfway = halfway || v[a] + v[b] == 2 * v[0];
        }
        t.right_at_an_end += smallest || largest;
        t.right_nearest_mean += nearest;
        t.right_halfway += halfway;
    }
    return t;
}

std::vector<std::string> words_of(const std::string& text) {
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
}

}  // namespace

// What a quiz is held to is decided, not defaulted: a quiz in data/quizzes/
// without a row in the table fails here.
TEST(ShippedQuizzes, EachHasItsRowInTheTableOfRules) {
    for (const std::string& name : quizzes_in_the_tree()) {
        bool known = false;
        for (const quiz_rules& r : quizzes) known = known || name == r.name;
        EXPECT_TRUE(known) << "data/quizzes/" << name << ".txt has no row in the table of quizzes";
    }
}

TEST(ShippedQuizzes, DecipherToTheirSourcesWithFourStagesOfTheirSize) {
    for (const quiz_rules& r : present_quizzes()) {
        const quiz_files f = files_of(r);
        SCOPED_TRACE(f.label);
        const std::vector<std::string> plain = lines_of(file_text(f.source));
        const std::vector<std::string> enciphered = lines_of(file_text(f.built));
        ASSERT_EQ(plain.size(), enciphered.size()) << f.built;
        for (size_t n = 0; n < plain.size(); ++n) {
            EXPECT_EQ(decipher(enciphered[n]), plain[n]) << "line " << n + 1;
            EXPECT_NE(enciphered[n], plain[n]) << "line " << n + 1 << " left plain";
            for (char ch : plain[n])
                EXPECT_TRUE(ch != '\0' && std::strchr(k, ch)) << "line " << n + 1 << ": " << ch;
        }
        // Read as the game reads it, stage by stage.
        std::ifstream in(f.built);
        question_reader reader(in);
        const question* qs = reader.stage.qs;
        const int16_t& qs_in_stage = reader.stage.qs_in_stage;
        reader.read_first_line();
        std::vector<int> stages;
        while (!in.fail()) {
            reader.read_stage();
            stages.push_back(qs_in_stage);
            for (int q = 0; q < qs_in_stage; ++q) {
                SCOPED_TRACE(qs[q].q);
                EXPECT_GT(std::strlen(qs[q].q), 10u);
                // Exactly one right answer: no answer repeats another.
                for (int a = 0; a < 4; ++a) {
                    EXPECT_GT(std::strlen(qs[q].ans[a]), 0u);
                    for (int b = a + 1; b < 4; ++b) EXPECT_STRNE(qs[q].ans[a], qs[q].ans[b]);
                }
            }
        }
        ASSERT_EQ(stages.size(), 4u);
        for (int count : stages) EXPECT_GE(count, r.least_a_stage);
        // Short enough to be read while the game types it out.
        if (r.longest_question > 0) {
            for (const quiz_group& g : groups_of(f.source))
                EXPECT_LE(int(g.question.size()), r.longest_question) << f.label << ":" << g.line << ": " << g.question;
        }
    }
}

TEST(ShippedQuizzes, AskNoQuestionTwice) {
    for (const quiz_rules& r : present_quizzes()) {
        const quiz_files f = files_of(r);
        SCOPED_TRACE(f.label);
        // The same words in another case or with other punctuation are the
        // same question.
        std::map<std::vector<std::string>, int> seen;
        for (const quiz_group& g : groups_of(f.source)) {
            const auto [at, fresh] = seen.emplace(words_of(g.question), g.line);
            EXPECT_TRUE(fresh) << f.label << ":" << g.line << " asks line " << at->second << "'s question again: "
                               << g.question;
        }
    }
}

TEST(ShippedQuizzes, EveryQuestionHasOneRowInTheNotesWithItsOwnSource) {
    for (const quiz_rules& r : present_quizzes()) {
        const quiz_files f = files_of(r);
        SCOPED_TRACE(f.label);
        const std::vector<quiz_group> groups = groups_of(f.source);
        const std::vector<quiz_note> notes = notes_of(f.notes);
        std::map<int, const quiz_note*> by_line;
        for (const quiz_note& n : notes)
            EXPECT_TRUE(by_line.emplace(n.line, &n).second) << f.notes << ": line " << n.line << " twice";
        std::map<std::string, int> sources;
        for (const quiz_group& g : groups) {
            const auto row = by_line.find(g.line);
            if (row == by_line.end()) {
                ADD_FAILURE() << f.label << ":" << g.line << ": no row in the notes: " << g.question;
                continue;
            }
            const quiz_note& n = *row->second;
            EXPECT_EQ(n.question, g.question) << f.label << ":" << g.line;
            EXPECT_EQ(n.stage, g.stage) << f.label << ":" << g.line;
            EXPECT_NE(std::find(std::begin(topics), std::end(topics), n.topic), std::end(topics))
                << f.label << ":" << g.line << ": a topic outside the list: " << n.topic;
            if (!r.sources_held) continue;
            if (n.full) {
                EXPECT_TRUE(n.source.empty() || source_with_edition(n.source))
                    << f.label << ":" << g.line << ": no edition or day read: " << n.source;
                bool woman = false, outside = false;
                EXPECT_TRUE(n.person.empty() || person_of(n.person, woman, outside))
                    << f.label << ":" << g.line << ": not \"woman\" or \"man\" and a region: " << n.person;
                continue;
            }
            EXPECT_TRUE(r.pending_tells) << f.label << ": notes without the person and note columns";
            // A named work and its entry ("Encyclopaedia Britannica: Giraffe")
            // or an author and a title ("Roald Dahl, Matilda"): never a bare
            // subject ("Arithmetic"), and never the source of another question.
            const size_t mark = n.source.find_first_of(":,");
            EXPECT_TRUE(mark != std::string::npos && mark > 0 && words_of(n.source.substr(mark)).size() > 0)
                << f.label << ":" << g.line << ": not a work and its entry: " << n.source;
            const auto [at, fresh] = sources.emplace(n.source, g.line);
            EXPECT_TRUE(fresh) << f.label << ":" << g.line << ": the source of line " << at->second << ": "
                               << n.source;
        }
        EXPECT_EQ(notes.size(), groups.size()) << "rows for lines that hold no question";
        EXPECT_FALSE(exists(game_dir + "/" + f.notes.substr(f.notes.rfind('/') + 1))) << "notes shipped";
        EXPECT_FALSE(exists(game_dir + "/quizzes/" + f.notes.substr(f.notes.rfind('/') + 1))) << "notes shipped";
    }
}

TEST(ShippedQuizzes, SpreadEachStageOverTheTopicsAndRiseInDifficulty) {
    for (const quiz_rules& r : present_quizzes()) {
        const quiz_files f = files_of(r);
        SCOPED_TRACE(f.label);
        const std::vector<quiz_note> notes = notes_of(f.notes);
        double previous_mean = 0, previous_upper = 0;
        for (int stage = 1; stage <= 4; ++stage) {
            SCOPED_TRACE("stage " + std::to_string(stage));
            std::vector<int> ratings;
            std::map<std::string, int> count;
            for (const quiz_note& n : notes)
                if (n.stage == stage) {
                    ratings.push_back(n.difficulty);
                    ++count[n.topic];
                }
            ASSERT_GE(int(ratings.size()), r.least_a_stage);
            const double size = double(ratings.size());
            for (const auto& [topic, questions] : count)
                EXPECT_LE(questions / size, topic == "space" ? r.most_space : 0.15) << topic << ": " << questions;
            double sum = 0;
            for (int d : ratings) sum += d;
            const double mean = sum / size, lower = quartile(ratings, 0.25), upper = quartile(ratings, 0.75);
            if (stage > 1) {
                EXPECT_GE(mean, previous_mean + 0.5) << mean << " after " << previous_mean;
                if (r.middle_halves_apart) {
                    EXPECT_GT(lower, previous_upper) << "the middle half from " << lower
                                                     << " reaches into the last stage's, up to " << previous_upper;
                }
            }
            previous_mean = mean;
            previous_upper = upper;
        }
    }
}

TEST(ShippedQuizzes, GiveAwayNoRightNumberByWhereItStands) {
    for (const quiz_rules& r : present_quizzes()) {
        if (!r.number_rule) continue;
        const quiz_files f = files_of(r);
        SCOPED_TRACE(f.label);
        std::vector<std::string> asked;
        const number_tells tells = tells_of(groups_of(f.source), asked);
        if (tells.questions == 0) continue;
        const double n = tells.questions;
        // About half the right numbers the smallest or the largest of the
        // four; picking the one nearest the mean, or the one halfway between
        // two others, wins no more than a guess would.
        EXPECT_GE(tells.right_at_an_end / n, 0.35) << tells.right_at_an_end << " of " << tells.questions;
        EXPECT_LE(tells.right_at_an_end / n, 0.65) << tells.right_at_an_end << " of " << tells.questions;
        EXPECT_LE(tells.right_nearest_mean / n, 0.35) << tells.right_nearest_mean << " of " << tells.questions;
        EXPECT_LE(tells.right_halfway / n, 0.15) << tells.right_halfway << " of " << tells.questions;
    }
}

TEST(ShippedQuizzes, ReadTheNumberTellsAsAPlayerWould) {
    // The reading above on a small quiz whose tells are known.
    const std::vector<quiz_group> groups = {
        {1, 1, "How many legs has a spider?", {"8", "6", "10", "4"}},    // halfway, nearest, inside
        {6, 1, "How many legs has an ant?", {"Six", "Four", "Nine", "Twelve"}},  // inside, not nearest
        {11, 1, "How many days in a week?", {"7 days", "10 days", "14 days", "30 days"}},  // smallest
        {16, 1, "How many in a hundred?", {"A hundred", "Ninety-nine", "Fifty", "Twenty"}},  // largest
        {21, 1, "Which is a number?", {"Seven", "Green", "Six", "Ten"}},   // not all numbers
        {26, 1, "How long is it?", {"2 days", "3 weeks", "4 days", "5 days"}},  // not of one kind
        {31, 1, "How many noughts in 1,000?", {"3", "1,000", "2.5", "30"}},  // 2.5 smallest: inside
        {36, 1, "How many wheels has a car?", {"4", "3", "2", "8"}},  // nearest, inside
    };
    std::vector<std::string> asked;
    const number_tells tells = tells_of(groups, asked);
    EXPECT_EQ(tells.questions, 6);
    EXPECT_EQ(tells.right_at_an_end, 2);
    EXPECT_EQ(tells.right_nearest_mean, 2);
    EXPECT_EQ(tells.right_halfway, 1);
}

TEST(ShippedQuizzes, GiveNoRightAnswerAwayInTheQuestion) {
    // A word of four letters or more of the right answer that begins a word
    // of the question ("honeybees" for "Honey"), and in a quiz done with its
    // rewrite a word of the question that begins a longer one of the right
    // answer ("bake" for "A baker", "horse" for "Horseshoes"). Words any
    // sentence may hold are no clue, nor is a word every wrong answer shares
    // ("Which ocean", "The Indian Ocean", "The Arctic Ocean").
    const char* const common[] = {"with", "from",  "that", "this", "what",  "which", "their", "there", "have",
                                  "into", "about", "than", "then", "were",  "they",  "them",  "your",  "more",
                                  "most", "many",  "some", "over", "under", "does",  "even"};
    const auto is_common = [&](const std::string& w) {
        return w.size() < 4 || std::find(std::begin(common), std::end(common), w) != std::end(common);
    };
    for (const quiz_rules& r : present_quizzes()) {
        const quiz_files f = files_of(r);
        SCOPED_TRACE(f.label);
        for (const quiz_group& g : groups_of(f.source)) {
            const std::vector<std::string> question = words_of(g.question);
            for (const std::string& a : words_of(g.answers[0])) {
                if (!r.pending_tells) {
                    for (const std::string& q : question) {
                        if (is_common(q) || a.size() <= q.size() || a.compare(0, q.size(), q) != 0) continue;
                        bool every_wrong = true;
                        for (size_t w = 1; w < g.answers.size(); ++w) {
                            bool begun = false;
                            for (const std::string& x : words_of(g.answers[w]))
                                begun = begun || x.compare(0, q.size(), q) == 0;
                            every_wrong = every_wrong && begun;
                        }
                        EXPECT_TRUE(every_wrong) << f.label << ":" << g.line << ": \"" << q << "\" begins \""
                                                 << g.answers[0] << "\" in: " << g.question;
                    }
                }
                if (is_common(a)) continue;
                bool shared = true;
                for (size_t w = 1; w < g.answers.size(); ++w) {
                    const std::vector<std::string> wrong = words_of(g.answers[w]);
                    shared = shared && std::find(wrong.begin(), wrong.end(), a) != wrong.end();
                }
                if (shared) continue;
                for (const std::string& q : question)
                    EXPECT_NE(q.compare(0, a.size(), a), 0)
                        << f.label << ":" << g.line << ": \"" << g.answers[0] << "\" in: " << g.question;
            }
        }
    }
}

TEST(ShippedQuizzes, GiveNoAnswerAwayByItsPlaceAmongNumbersItsLengthOrItsForm) {
    for (const quiz_rules& r : present_quizzes()) {
        if (r.pending_tells) continue;
        const quiz_files f = files_of(r);
        SCOPED_TRACE(f.label);
        const std::vector<question_group> groups = read_groups(file_text(f.source), question_form::plain).groups;
        ASSERT_FALSE(groups.empty());
        // The figures themselves, on however few number questions.
        const number_places places = right_number_places(groups);
        const double numbers = places.questions();
        for (int p = 0; p < 4 && numbers > 0; ++p) {
            const double share = double(places.lines[p].size()) / numbers;
            EXPECT_GE(share, least_number_place_share)
                << "place " << p << ": " << places.lines[p].size() << " of " << numbers;
            EXPECT_LE(share, most_number_place_share)
                << "place " << p << ": " << places.lines[p].size() << " of " << numbers;
        }
        const std::vector<int> longest = right_longest(groups);
        EXPECT_LE(double(longest.size()) / double(groups.size()), most_longest_right_share)
            << longest.size() << " of " << groups.size();
        // And what the check would note.
        for (const qse_problem& n : answer_pattern_notes(groups, {}))
            ADD_FAILURE() << f.label << ":" << n.line << ": " << n.message;
    }
}

TEST(ShippedQuizzes, ShareFewFactsWithEachOther) {
    const std::vector<quiz_rules> present = present_quizzes();
    for (size_t a = 0; a < present.size(); ++a)
        for (size_t b = a + 1; b < present.size(); ++b) {
            if (present[a].pending_tells || present[b].pending_tells) continue;
            const quiz_files fa = files_of(present[a]), fb = files_of(present[b]);
            SCOPED_TRACE(fa.label + " and " + fb.label);
            const std::vector<shared_fact> shared =
                shared_facts(read_groups(file_text(fa.source), question_form::plain).groups,
                             read_groups(file_text(fb.source), question_form::plain).groups);
            std::string listed;
            for (const shared_fact& s : shared)
                listed += "\n  " + fa.label + ":" + std::to_string(s.line) + " and " + fb.label + ":" +
                          std::to_string(s.other_line) + ": " + s.other_question;
            EXPECT_LE(shared.size(), most_shared_facts) << listed;
        }
}

TEST(ShippedQuizzes, NameWomenAndPeopleFromEverywhereAsRightAnswers) {
    // Of the real people named as right answers, women are a third at least,
    // and so are people from outside Europe and North America.
    for (const quiz_rules& r : present_quizzes()) {
        if (r.pending_tells) continue;
        const quiz_files f = files_of(r);
        SCOPED_TRACE(f.label);
        int people = 0, women = 0, outside = 0;
        for (const quiz_note& n : notes_of(f.notes)) {
            bool woman = false, elsewhere = false;
            if (!person_of(n.person, woman, elsewhere)) continue;
            ++people;
            women += woman;
            outside += elsewhere;
        }
        ASSERT_GT(people, 0) << "no real person marked in the notes";
        EXPECT_GE(3 * women, people) << women << " women of " << people;
        EXPECT_GE(3 * outside, people) << outside << " from outside Europe and North America of " << people;
    }
}

TEST(ShippedQuizzes, OrderEachStageByItsRatings) {
    for (const quiz_rules& r : present_quizzes()) {
        if (r.pending_tells) continue;
        const quiz_files f = files_of(r);
        SCOPED_TRACE(f.label);
        const std::vector<quiz_note> notes = notes_of(f.notes);
        for (size_t n = 1; n < notes.size(); ++n)
            if (notes[n].stage == notes[n - 1].stage) {
                EXPECT_LE(notes[n - 1].difficulty, notes[n].difficulty) << f.label << ":" << notes[n].line;
            }
    }
}

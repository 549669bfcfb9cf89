// SPDX-License-Identifier: GPL-3.0-or-later
// The check's notes on what gives an answer away: the right number's place
// among the four, the right answer the longest, a form only it has, and a
// fact another quiz asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/qse/answer_patterns.h"

namespace {

// Groups five lines apart from line 1, as a file without stage ends would hold them.
std::vector<question_group> quiz_of(const std::vector<std::vector<std::string>>& texts) {
    std::vector<question_group> groups;
    for (const std::vector<std::string>& t : texts) {
        question_group g;
        g.stage = 1;
        g.line = 1 + 5 * static_cast<int>(groups.size());
        for (size_t i = 0; i < 5 && i < t.size(); ++i) g.texts[i] = t[i];
        groups.push_back(g);
    }
    return groups;
}

std::vector<std::string> messages(const std::vector<qse_problem>& notes, std::vector<int>& lines) {
    std::vector<std::string> out;
    for (const qse_problem& n : notes) {
        out.push_back(n.message);
        lines.push_back(n.line);
    }
    return out;
}

bool any_has(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& t : texts)
        if (t.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(AnswerPatterns, ReadNumbersOfOneKindInFiguresAndWords) {
    struct {
        const char* answers[4];
        int place;  // -1: not four numbers of one kind
    } cases[] = {
        {{"8", "6", "10", "4"}, 2},
        {{"Six", "Four", "Nine", "Twelve"}, 1},
        {{"1 day", "3 days", "4 days", "5 days"}, 0},  // one kind, singular or plural
        {{"A hundred", "Ninety-nine", "Fifty", "Twenty"}, 3},
        {{"1,000", "2.5", "999", "30"}, 3},
        {{"Seven", "Green", "Six", "Ten"}, -1},
        {{"2 days", "3 weeks", "4 days", "5 days"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers[0]);
        const number_places places =
            right_number_places(quiz_of({{"How many?", c.answers[0], c.answers[1], c.answers[2], c.answers[3]}}));
        ASSERT_EQ(places.questions(), c.place < 0 ? 0 : 1);
        if (c.place >= 0) {
            EXPECT_EQ(places.lines[c.place], std::vector<int>{1});
        }
    }
}

TEST(AnswerPatterns, APlaceTooOftenRightOrNeverRightIsNotedFromTwelveNumberQuestions) {
    std::vector<std::vector<std::string>> texts;
    for (int q = 0; q < 12; ++q) texts.push_back({"How many " + std::to_string(q) + "?", "5", "4", "9", "12"});
    std::vector<int> lines;
    const std::vector<std::string> notes = messages(answer_pattern_notes(quiz_of(texts), {}), lines);
    // Second smallest in all 12; the other places, and the one nearest the
    // mean, never right.
    EXPECT_TRUE(any_has(notes, "the second smallest in 12 (100%)"));
    EXPECT_TRUE(any_has(notes, "the smallest in 0 (0%)"));
    EXPECT_TRUE(any_has(notes, "the largest in 0 (0%)"));
    EXPECT_TRUE(any_has(notes, "the nearest to the four's mean in 0 (0%)"));
    for (int l : lines) EXPECT_EQ(l, 1);
    // Eleven say nothing yet; an even spread (the nearest the mean right in a
    // quarter) says nothing either.
    texts.pop_back();
    EXPECT_TRUE(answer_pattern_notes(quiz_of(texts), {}).empty());
    texts.clear();
    for (int q = 0; q < 12; ++q) {
        const std::vector<std::string> wrong[4] = {
            {"6", "7", "8"}, {"4", "20", "30"}, {"1", "2", "8"}, {"1", "2", "3"}};
        const std::vector<std::string>& w = wrong[q % 4];
        texts.push_back({"How many " + std::to_string(q) + "?", "5", w[0], w[1], w[2]});
    }
    EXPECT_TRUE(answer_pattern_notes(quiz_of(texts), {}).empty());
}

TEST(AnswerPatterns, TheRightAnswerLongestInMoreThanAQuarterIsNoted) {
    // A quarter is allowed; a tie with a wrong answer is not the longest.
    std::vector<std::vector<std::string>> texts;
    for (int q = 0; q < 12; ++q)
        texts.push_back(
            {"Which " + std::to_string(q) + "?", q < 3 ? "Longest of all" : "Short", "Shorter", "Tiny", "Little"});
    texts[3][1] = "Longer!";  // as long as "Shorter"
    EXPECT_EQ(right_longest(quiz_of(texts)), (std::vector<int>{1, 6, 11}));
    EXPECT_TRUE(answer_pattern_notes(quiz_of(texts), {}).empty());
    texts[4][1] = "Longest of all";
    std::vector<int> lines;
    const std::vector<std::string> notes = messages(answer_pattern_notes(quiz_of(texts), {}), lines);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(any_has(notes, "in 4 of the 12 questions (33%)")) << notes[0];
    EXPECT_TRUE(any_has(notes, "(lines 1, 6, 11, 21)")) << notes[0];
    EXPECT_EQ(lines[0], 1);
}

TEST(AnswerPatterns, AFormOnlyTheRightAnswerHasIsNotedOnItsLine) {
    const std::vector<question_group> groups = quiz_of({
        {"Which beetle is red with black spots?", "The ladybird, or ladybug", "The wasp", "The ant", "The fly"},
        {"Which beetle is red?", "The ladybird (ladybug)", "The wasp", "The ant", "The fly"},
        {"Which beetle is red again?", "The ladybird, or ladybug", "The wasp, or hornet", "The ant", "The fly"},
        {"Which organs take in air?", "The lungs", "The liver", "The bladder", "The spleen"},
        {"Which organs clean the blood?", "The kidneys", "The lungs", "The heart", "The spleen"},
        {"Which city is the capital of France?", "Paris", "Lyon", "Nice", "Lille"},
        {"Which planets have rings?", "Saturn and Uranus", "Mars", "Venus", "Mercury"},
    });
    std::vector<int> lines;
    const std::vector<std::string> notes = messages(right_only_forms(groups), lines);
    EXPECT_EQ(lines, (std::vector<int>{2, 7, 17}));
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_TRUE(any_has({notes[0]}, "gloss"));
    EXPECT_TRUE(any_has({notes[2]}, "plural"));
}

TEST(AnswerPatterns, AFactAnotherQuizAsksIsNotedWithItsQuizAndLine) {
    const std::vector<question_group> ours = quiz_of({
        {"How many minutes are there in an hour?", "60", "30", "100", "90"},
        {"What is a baby kangaroo called?", "A joey", "A cub", "A kid", "A calf"},
        {"Which composer wrote The Magic Flute?", "Mozart", "Bach", "Haydn", "Handel"},
        {"Which planet has rings?", "Saturn", "Mars", "Venus", "Earth"},
    });
    const std::vector<question_group> theirs = quiz_of({
        {"How many minutes make one hour?", "Sixty", "Thirty", "Forty", "Fifty"},
        {"What do we call a young kangaroo?", "Joey", "Pup", "Foal", "Chick"},
        {"Which of these was a famous composer?", "Mozart", "Picasso", "Newton", "Nelson"},
        {"Which planet is the biggest?", "Jupiter", "Saturn", "Mars", "Venus"},
    });
    const std::vector<shared_fact> shared = shared_facts(ours, theirs);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].line, 1);
    EXPECT_EQ(shared[0].other_line, 1);
    EXPECT_EQ(shared[1].line, 6);
    EXPECT_EQ(shared[1].other_line, 6);
    std::vector<int> lines;
    const std::vector<std::string> notes = messages(answer_pattern_notes(ours, {{"Young ones", theirs}}), lines);
    EXPECT_EQ(lines, (std::vector<int>{1, 6}));
    EXPECT_TRUE(any_has(notes, "\"Young ones\" asks this fact too, line 6: \"What do we call a young kangaroo?\""));
    // One word or two, singular or plural: the same fact.
    const std::vector<question_group> compounds = quiz_of({
        {"How many squares are there on a chess board?", "64", "32", "48", "100"},
        {"Which fruit is dried to make prunes?", "Plums", "Grapes", "Figs", "Dates"},
    });
    const std::vector<question_group> joined = quiz_of({
        {"How many squares does a chessboard have?", "Sixty-four", "Sixty", "Eighty", "Thirty"},
        {"Prunes are dried from which fruit?", "The plum", "The grape", "The fig", "The date"},
    });
    EXPECT_EQ(shared_facts(compounds, joined).size(), 2u);
    EXPECT_EQ(shared_facts(joined, compounds).size(), 2u);
    // A quiz is the same as itself, and not as another.
    EXPECT_TRUE(same_questions(ours, ours));
    EXPECT_FALSE(same_questions(ours, theirs));
}

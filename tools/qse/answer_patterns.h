// SPDX-License-Identifier: GPL-3.0-or-later
// What a player who does not know the answer could still read off a quiz:
// where the right number stands among the four, the right answer the longest
// of the four, a form only the right answer has, and a fact another quiz of
// the game asks already. The check notes them for the author (never as
// faults: a quiz may have good reason); the shipped quizzes are held to none.
#pragma once

#include <string>
#include <vector>

#include "import/question_check.h"
#include "tools/qse/question_groups.h"

// The shares a quiz keeps to: each place of the right number among four
// (smallest, second smallest, second largest, largest) in this range, and
// the right answer strictly the longest in at most this share. Judged only
// on this many questions or more: on fewer, a share says nothing.
constexpr double least_number_place_share = 0.15, most_number_place_share = 0.35;
constexpr double most_longest_right_share = 0.25;
constexpr int least_questions_for_a_pattern = 12;

// A number answer: "12", "1,000", "3.5", or a number in words from "Zero" to
// "Ninety-nine" and "A hundred". What follows the number ("12 legs") is put
// in rest, so that four answers can be seen to be numbers of one kind.
bool number_answer(const std::string& answer, double& value, std::string& rest);

// The questions whose four answers are numbers of one kind, by where the
// right one stands: lines[0] the lines of those where it is the smallest, up
// to lines[3], the largest.
// nearest_mean: those where the right one is nearest the four's mean (a tie
// counts), which a player may pick, or strike out, as well.
struct number_places {
    std::vector<int> lines[4];
    std::vector<int> nearest_mean;
    int questions() const;
};
number_places right_number_places(const std::vector<question_group>& groups);

// The lines of the questions whose right answer is longer than each wrong one.
std::vector<int> right_longest(const std::vector<question_group>& groups);

// A form only the right answer of a group has (a gloss ", or", a bracket, the
// plural a question asks for when the wrong answers are singular): one note
// each, on the right answer's line.
std::vector<qse_problem> right_only_forms(const std::vector<question_group>& groups);

// The questions of one quiz whose fact another asks: the same right answer
// (numbers in words or figures alike, "The" or "A" before it no matter) and
// at least half the words that matter of the shorter question, and two at
// least ("young" and "baby" as one).
struct shared_fact {
    int line = 0;        // in the first quiz
    int other_line = 0;  // in the other
    std::string other_question;
};
std::vector<shared_fact> shared_facts(const std::vector<question_group>& groups,
                                      const std::vector<question_group>& other);

// Another quiz of the game, for shared_facts.
struct other_quiz {
    std::string name;  // as the game shows it
    std::vector<question_group> groups;
};

// Whether two quizzes hold the same questions and answers (a quiz and its
// installed copy, which are not compared).
bool same_questions(const std::vector<question_group>& a, const std::vector<question_group>& b);
// The quizzes the game in game_dir offers, read for shared_facts; none for
// "", and none of those that cannot be read.
std::vector<other_quiz> installed_quizzes(const std::string& game_dir);

// Every note of the above on a quiz, each with its line, in line order.
std::vector<qse_problem> answer_pattern_notes(const std::vector<question_group>& groups,
                                              const std::vector<other_quiz>& others);

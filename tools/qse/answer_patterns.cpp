// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/qse/answer_patterns.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "base/quiz_list.h"
#include "quiz/quiz_load.h"

namespace {

std::string lower(const std::string& s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A word as a fact is told: "plums" and "plum" tell the same.
std::string singular(std::string w) {
    if (w.size() > 3 && w.back() == 's' && w[w.size() - 2] != 's') w.pop_back();
    return w;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::string w;
    for (char c : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!w.empty()) {
            words.push_back(w);
            w.clear();
        }
    }
    return words;
}

// What follows a number, for seeing that four numbers count the same thing:
// "1 day" and "3 days" do.
std::string kind_of(const std::string& rest) {
    std::string kind;
    for (std::string w : words_of(rest)) {
        if (w.size() > 1 && w.back() == 's') w.pop_back();
        kind += (kind.empty() ? "" : " ") + w;
    }
    return kind;
}

bool numbers_of_one_kind(const question_group& g, double values[4]) {
    std::string first;
    for (int a = 0; a < 4; ++a) {
        std::string rest;
        if (!number_answer(g.texts[1 + a], values[a], rest)) return false;
        if (a == 0)
            first = kind_of(rest);
        else if (kind_of(rest) != first)
            return false;
    }
    return true;
}

// A plural noun, as a question asks for one ("Which organs") and an answer
// ends in one ("The lungs"): lower case, ending in s but not in ss, us or is.
bool plural_word(const std::string& w) {
    if (w.size() < 3 || w.back() != 's') return false;
    for (char c : w)
        if (!std::islower(static_cast<unsigned char>(c))) return false;
    const char before = w[w.size() - 2];
    return before != 's' && before != 'u' && before != 'i' && before != '\'';
}

bool ends_plural(const std::string& answer) {
    const size_t blank = answer.find_last_of(' ');
    if (blank == std::string::npos) return false;  // one word may be a name ("Paris")
    std::string last = answer.substr(blank + 1);
    while (!last.empty() && std::ispunct(static_cast<unsigned char>(last.back()))) last.pop_back();
    return plural_word(last);
}

// "Which organs take in air?": the thing asked for is plural.
bool asks_for_plural(const std::string& question) {
    const size_t blank = question.find(' ');
    if (blank == std::string::npos) return false;
    const std::string first = lower(question.substr(0, blank));
    if (first != "which" && first != "what") return false;
    const size_t end = question.find_first_of(" ?,", blank + 1);
    return plural_word(question.substr(blank + 1, end == std::string::npos ? std::string::npos : end - blank - 1));
}

bool has_gloss(const std::string& answer) {
    return answer.find(", or ") != std::string::npos || answer.find('(') != std::string::npos;
}

// The right answer as a fact: case, punctuation and a leading article aside,
// a number in figures.
std::string fact_answer(const std::string& answer) {
    double value;
    std::string rest;
    if (number_answer(answer, value, rest) && words_of(rest).empty()) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", value);
        return buf;
    }
    std::vector<std::string> words = words_of(answer);
    if (!words.empty() && (words[0] == "the" || words[0] == "a" || words[0] == "an")) words.erase(words.begin());
    // Written as one word or two, in the singular or the plural, it is the
    // same answer: "Chess board" and "chessboard", "Plums" and "Plum".
    std::string out;
    for (const std::string& w : words) out += singular(w);
    return out;
}

// The words of a question that say what it asks: two of them at least, and
// half of the shorter question's, make the same question.
std::set<std::string> telling_words(const std::string& question) {
    static const std::set<std::string> plain = {
        "a",    "an",    "the", "of",   "in",     "on",    "at",    "to",   "is",      "are",   "was",  "were",
        "what", "which", "who", "whom", "whose",  "how",   "many",  "much", "does",    "do",    "did",  "you",
        "your", "it",    "its", "this", "that",   "these", "those", "by",   "for",     "with",  "from", "and",
        "or",   "as",    "be",  "been", "called", "name",  "named", "most", "usually", "often", "word", "s"};
    // Words that ask the same in other words, as one.
    static const std::pair<const char*, const char*> same[] = {{"baby", "young"}, {"mostly", "main"}};
    std::set<std::string> words;
    for (std::string w : words_of(question)) {
        for (const auto& [one, other] : same)
            if (w == one) w = other;
        if (!plain.count(w)) words.insert(singular(w));
    }
    return words;
}

// Two telling words side by side written as one ("chess board" is
// "chessboard"), so a question matches another that joins them.
std::set<std::string> joined_words(const std::string& question) {
    std::set<std::string> joined;
    const std::set<std::string> telling = telling_words(question);
    const std::vector<std::string> words = words_of(question);
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (telling.count(singular(words[i])) && telling.count(singular(words[i + 1])))
            joined.insert(singular(words[i] + words[i + 1]));
    return joined;
}

std::string percent(int part, int whole) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.0f%%", 100.0 * part / std::max(1, whole));
    return buf;
}

std::string line_list(const std::vector<int>& lines) {
    constexpr size_t shown = 30;
    std::string out;
    for (size_t i = 0; i < lines.size() && i < shown; ++i) out += (i ? ", " : "") + std::to_string(lines[i]);
    if (lines.size() > shown) out += " and " + std::to_string(lines.size() - shown) + " more";
    return out;
}

}  // namespace

bool number_answer(const std::string& answer, double& value, std::string& rest) {
    static const char* const units[] = {
        "zero", "one",    "two",    "three",    "four",     "five",    "six",     "seven",     "eight",    "nine",
        "ten",  "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const tens[] = {"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    size_t end = 0;
    if (!answer.empty() && std::isdigit(static_cast<unsigned char>(answer[0]))) {
        std::string digits;
        while (end < answer.size() && (std::isdigit(static_cast<unsigned char>(answer[end])) ||
                                       ((answer[end] == ',' || answer[end] == '.') && end + 1 < answer.size() &&
                                        std::isdigit(static_cast<unsigned char>(answer[end + 1]))))) {
            if (answer[end] != ',') digits += answer[end];
            ++end;
        }
        value = std::strtod(digits.c_str(), nullptr);
    } else {
        std::string word;
        while (end < answer.size() && (std::isalpha(static_cast<unsigned char>(answer[end])) || answer[end] == '-'))
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(answer[end++])));
        value = -1;
        if (word == "a" && answer.compare(end, 8, " hundred") == 0) {
            value = 100;
            end += 8;
        }
        for (int u = 0; u < 20; ++u)
            if (word == units[u]) value = u;
        for (int t = 0; t < 8; ++t) {
            const std::string ten = tens[t];
            if (word == ten) value = 20 + 10 * t;
            for (int u = 1; u < 10; ++u)
                if (word == ten + "-" + units[u]) value = 20 + 10 * t + u;
        }
        if (value < 0) return false;
    }
    rest = answer.substr(end);
    return true;
}

int number_places::questions() const {
    return static_cast<int>(lines[0].size() + lines[1].size() + lines[2].size() + lines[3].size());
}

number_places right_number_places(const std::vector<question_group>& groups) {
    number_places places;
    for (const question_group& g : groups) {
        double v[4];
        if (!numbers_of_one_kind(g, v)) continue;
        const int below = (v[1] < v[0]) + (v[2] < v[0]) + (v[3] < v[0]);
        places.lines[below].push_back(g.line);
        const double mean = (v[0] + v[1] + v[2] + v[3]) / 4;
        bool nearest = true;
        for (int a = 1; a < 4; ++a) nearest = nearest && std::fabs(v[0] - mean) <= std::fabs(v[a] - mean);
        if (nearest) places.nearest_mean.push_back(g.line);
    }
    return places;
}

std::vector<int> right_longest(const std::vector<question_group>& groups) {
    std::vector<int> lines;
    for (const question_group& g : groups) {
        const size_t right = g.texts[1].size();
        if (right > g.texts[2].size() && right > g.texts[3].size() && right > g.texts[4].size())
            lines.push_back(g.line);
    }
    return lines;
}

std::vector<qse_problem> right_only_forms(const std::vector<question_group>& groups) {
    std::vector<qse_problem> notes;
    for (const question_group& g : groups) {
        const std::string* wrong = g.texts + 2;
        auto none_wrong = [wrong](bool (*form)(const std::string&)) {
            return !form(wrong[0]) && !form(wrong[1]) && !form(wrong[2]);
        };
        if (has_gloss(g.texts[1]) && none_wrong(has_gloss))
            notes.push_back({g.line + 1,
                             "only the right answer has a gloss (\", or\" or a bracket): a player can "
                             "pick it by its form; give a wrong one a gloss too, or the right one none"});
        if (asks_for_plural(g.texts[0]) && ends_plural(g.texts[1]) && none_wrong(ends_plural))
            notes.push_back({g.line + 1,
                             "the question asks for more than one, and only the right answer is "
                             "plural: a player can pick it by its form; make the wrong ones plural too"});
    }
    return notes;
}

std::vector<shared_fact> shared_facts(const std::vector<question_group>& groups,
                                      const std::vector<question_group>& other) {
    std::vector<shared_fact> shared;
    std::vector<std::string> other_answers;
    std::vector<std::set<std::string>> other_words;
    std::vector<std::set<std::string>> other_joined;
    for (const question_group& o : other) {
        other_answers.push_back(fact_answer(o.texts[1]));
        other_words.push_back(telling_words(o.texts[0]));
        other_joined.push_back(joined_words(o.texts[0]));
    }
    for (const question_group& g : groups) {
        const std::string answer = fact_answer(g.texts[1]);
        if (answer.empty()) continue;
        const std::set<std::string> words = telling_words(g.texts[0]);
        const std::set<std::string> joined = joined_words(g.texts[0]);
        for (size_t o = 0; o < other.size(); ++o) {
            if (other_answers[o] != answer || words.empty() || other_words[o].empty()) continue;
            size_t common = 0;
            for (const std::string& w : words) common += other_words[o].count(w);
            // A pair one question joins into a word the other has counts once.
            for (const std::string& w : joined) common += other_words[o].count(w);
            for (const std::string& w : other_joined[o]) common += words.count(w);
            if (common >= 2 && 2 * common >= std::min(words.size(), other_words[o].size())) {
                shared.push_back({g.line, other[o].line, other[o].texts[0]});
                break;
            }
        }
    }
    return shared;
}

bool same_questions(const std::vector<question_group>& a, const std::vector<question_group>& b) {
    if (a.size() != b.size()) return false;
    for (size_t g = 0; g < a.size(); ++g)
        if (!std::equal(std::begin(a[g].texts), std::end(a[g].texts), std::begin(b[g].texts))) return false;
    return true;
}

std::vector<other_quiz> installed_quizzes(const std::string& game_dir) {
    std::vector<other_quiz> quizzes;
    if (game_dir.empty()) return quizzes;
    for (const quiz_file& q : find_quizzes(game_dir)) {
        std::string enciphered;
        quiz_problem problem;
        if (load_quiz(q.path, enciphered, problem))
            quizzes.push_back({q.name, read_groups(enciphered, question_form::enciphered).groups});
    }
    return quizzes;
}

std::vector<qse_problem> answer_pattern_notes(const std::vector<question_group>& groups,
                                              const std::vector<other_quiz>& others) {
    std::vector<qse_problem> notes;
    const number_places places = right_number_places(groups);
    const int numbers = places.questions();
    if (numbers >= least_questions_for_a_pattern) {
        static const char* const place_names[] = {"the smallest", "the second smallest", "the second largest",
                                                  "the largest", "the nearest to the four's mean"};
        for (int p = 0; p < 5; ++p) {
            const std::vector<int>& lines = p < 4 ? places.lines[p] : places.nearest_mean;
            const double share = static_cast<double>(lines.size()) / numbers;
            const std::string of = "of the " + std::to_string(numbers) +
                                   " questions whose four answers are numbers, the right one is " + place_names[p] +
                                   " in " + std::to_string(lines.size()) + " (" +
                                   percent(static_cast<int>(lines.size()), numbers) + ")";
            const std::string range = std::string("; ") + (p < 4 ? "each place" : "that") + " should hold " +
                                      percent(15, 100) + " to " + percent(35, 100);
            if (share > most_number_place_share)
                notes.push_back({lines.front(), of + ": a player who picks that place wins more often than a guess" +
                                                    range + " (lines " + line_list(lines) + ")"});
            else if (share < least_number_place_share) {
                int first = 0;
                for (const std::vector<int>& l : places.lines)
                    if (!l.empty() && (first == 0 || l.front() < first)) first = l.front();
                notes.push_back({first, of + ": a player can strike that one out" + range});
            }
        }
    }
    const std::vector<int> longest = right_longest(groups);
    const int questions = static_cast<int>(groups.size());
    if (questions >= least_questions_for_a_pattern &&
        static_cast<double>(longest.size()) / questions > most_longest_right_share)
        notes.push_back({longest.front(), "the right answer is longer than each wrong one in " +
                                              std::to_string(longest.size()) + " of the " + std::to_string(questions) +
                                              " questions (" + percent(static_cast<int>(longest.size()), questions) +
                                              "): a player who picks the longest wins more often than a guess; "
                                              "at most " +
                                              percent(25, 100) + " (lines " + line_list(longest) + ")"});
    for (const qse_problem& n : right_only_forms(groups)) notes.push_back(n);
    for (const other_quiz& o : others)
        for (const shared_fact& s : shared_facts(groups, o.groups))
            notes.push_back({s.line, "\"" + o.name + "\" asks this fact too, line " + std::to_string(s.other_line) +
                                         ": \"" + s.other_question +
                                         "\"; ask another, or the same at another level "
                                         "in other words"});
    std::stable_sort(notes.begin(), notes.end(),
                     [](const qse_problem& a, const qse_problem& b) { return a.line < b.line; });
    return notes;
}

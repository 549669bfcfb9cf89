// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the question file stage by stage, as the game does: how many
// questions each stage gets, what they hold, and where the game ends.
#include "quiz/question_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scripted_host.h"
#include "quiz/cipher.h"
#include "tests/support/faults.h"

namespace {

// Enciphers each line on its own, as the authoring tool does; `eol` goes after
// every line but the last, and after the last too when last_eol is set.
std::string enciphered_file(const std::vector<std::string>& lines, bool last_eol = true,
                            const std::string& eol = "\n") {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += encipher(lines[i]);
        if (i + 1 < lines.size() || last_eol) out += eol;
    }
    return out;
}

std::vector<std::string> group(const std::string& q) { return {q, q + " right", "b", "c", "d"}; }

std::vector<std::string> groups(int n, const std::string& stem = "Q") {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        for (auto& l : group(stem + std::to_string(i))) out.push_back(l);
    return out;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> term = {"----"};

struct stage_seen {
    int count;
    std::string first_q;
};

// Plays the file's stages the way the game's stage loop does. With
// no_empty_question, nothing past the end of the file may become a question
// (a question of no text).
std::vector<stage_seen> read_all(std::istream& in, bool no_empty_question = false) {
    std::vector<stage_seen> stages;
    question_file_trace reading;
    question_reader reader(in, &reading);
    const question* qs = reader.stage.qs;
    const int16_t& qs_in_stage = reader.stage.qs_in_stage;
    reader.read_first_line();
    while (!in.fail() && stages.size() < 10) {
        reader.read_stage();
        stages.push_back({qs_in_stage, qs_in_stage > 0 ? qs[0].q : ""});
        if (no_empty_question) {
            for (int i = 0; i < qs_in_stage; ++i) EXPECT_NE(std::strlen(qs[i].q), 0u);
        }
    }
    return stages;
}

std::vector<int> counts(const std::string& file, bool no_empty_question = false) {
    std::istringstream in(file);
    std::vector<int> out;
    for (auto& s : read_all(in, no_empty_question)) out.push_back(s.count);
    return out;
}

}  // namespace

TEST(QuestionFile, StageCountsOfSmallFiles) {
    struct case_t {
        const char* what;
        std::string file;
        std::vector<int> stages;
    };
    const std::vector<case_t> cases = {
        {"four proper stages", enciphered_file(groups(2) + term + groups(1) + term + groups(3) + term +
                                               groups(15) + term),
         {2, 1, 3, 15}},
        {"terminator with text after its dashes",
         enciphered_file(groups(1) + std::vector<std::string>{"---- end of stage one"} + groups(1) + term),
         {1, 1}},
        {"three dashes are a question", enciphered_file(group("---") + term), {1}},
        {"two terminators in a row", enciphered_file(groups(1) + term + term + groups(2) + term), {1, 0, 2}},
        {"201 groups", enciphered_file(groups(201) + term), {200, 1}},
        {"exactly 200 groups leave their terminator as the next stage",
         enciphered_file(groups(200) + term + groups(1) + term), {200, 0, 1}},
        {"last terminator without a line end", enciphered_file(groups(2) + term, false), {2}},
        {"trailing blank line", enciphered_file(groups(2) + term + std::vector<std::string>{""}), {2}},
        {"trailing blank lines of blanks, CR LF",
         enciphered_file(groups(2) + term + std::vector<std::string>{"", "   "}, true, "\r\n"), {2}},
        {"trailing blank lines after a group without its terminator",
         enciphered_file(groups(2) + std::vector<std::string>{"", "\t", ""}), {2}},
        {"an end-of-file mark after the last terminator, and text after it",
         enciphered_file(groups(2) + term) + "\x1a" + enciphered_file(groups(3) + term), {2}},
        {"an end-of-file mark inside a stage ends the file there",
         enciphered_file(groups(2) + term + groups(1)) + "\x1a" + enciphered_file(groups(3) + term), {2, 1}},
        {"an end-of-file mark right after the last terminator's text",
         enciphered_file(groups(2)) + encipher("----") + "\x1a\r\n", {2}},
        {"text after the last terminator that makes no whole group",
         enciphered_file(groups(2) + term + std::vector<std::string>{"A stray line", "and another"}), {2}},
        {"four lines after the last terminator, then blank lines",
         enciphered_file(groups(2) + term + std::vector<std::string>{"Q", "a", "b", "c", "", ""}), {2}},
        {"a group cut short, then a terminator, after the last stage",
         enciphered_file(groups(1) + term + std::vector<std::string>{"Q", "a", "----"}), {1}},
        {"a whole group after the last terminator is a stage", enciphered_file(groups(2) + term + groups(1)),
         {2, 1}},
        {"fewer than five lines and no terminator", enciphered_file({"Q", "a", "b", "c"}), {}},
        {"a stage of 200 followed by text that makes no group",
         enciphered_file(groups(200) + std::vector<std::string>{"Q", "a"}), {200}},
        {"missing last terminator", enciphered_file(groups(1) + term + groups(3)), {1, 3}},
        {"missing last terminator and line end", enciphered_file(groups(3), false), {3}},
        {"a group cut short by the end of the file is dropped",
         enciphered_file(groups(2) + std::vector<std::string>{"Q", "right", "b"}), {2}},
        {"an empty file", "", {}},
        {"only blank lines", "\n\n\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(counts(c.file, true), c.stages);  // nothing past the end of the file a question
    }
}

// Blank lines are lines like any other until nothing but blank lines follows:
// an empty question line makes an empty question, and the groups after it
// stay in step; a file with DOS line ends reads as the same file with LF.
TEST(QuestionFile, BlankLinesBeforeTextAreReadAsTheyStand) {
    const std::vector<std::string> empty_question = {"", "Right", "b", "  ", "d"};
    for (const char* eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        std::istringstream in(enciphered_file(groups(1) + empty_question + groups(1, "R") + term +
                                                  std::vector<std::string>{"", "", "\t", "", ""} + term + groups(1) +
                                                  term + std::vector<std::string>{"", ""},
                                              true, eol));
        question_file_trace reading;
        question_reader reader(in, &reading);
        const question* qs = reader.stage.qs;
        const int16_t& qs_in_stage = reader.stage.qs_in_stage;
        reader.read_first_line();
        reader.read_stage();
        ASSERT_EQ(qs_in_stage, 3);
        EXPECT_STREQ(qs[1].q, "");
        EXPECT_STREQ(qs[1].ans[0], "Right");
        EXPECT_STREQ(qs[1].ans[2], "  ");
        EXPECT_STREQ(qs[2].q, "R0");
        EXPECT_EQ(reading.question_line[2], 11);
        EXPECT_EQ(reading.end_line, 16);
        // A group of five blank lines, looked through and read again.
        reader.read_stage();
        ASSERT_EQ(qs_in_stage, 1);
        EXPECT_STREQ(qs[0].ans[1], "\t");
        reader.read_stage();
        ASSERT_EQ(qs_in_stage, 1);
        EXPECT_STREQ(qs[0].q, "Q0");
        EXPECT_TRUE(in.fail());  // the blank lines at the end are no stage
        EXPECT_EQ(reading.blank_end_line, 29);
    }
}

TEST(QuestionFile, TextsComeBackDecipheredInFileOrder) {
    std::istringstream in(enciphered_file(
        {"What is \"it\"?", "Right, it is.", "No", "Nope", "Never", "----", "Stage 2: why?", "a", "b", "c", "d", "----"},
        true, "\r\n"));
    question_file_trace reading;
    question_reader reader(in, &reading);
    const question* qs = reader.stage.qs;
    const int16_t& qs_in_stage = reader.stage.qs_in_stage;
    reader.read_first_line();
    reader.read_stage();
    ASSERT_EQ(qs_in_stage, 1);
    EXPECT_STREQ(qs[0].q, "What is \"it\"?");
    EXPECT_STREQ(qs[0].ans[0], "Right, it is.");
    EXPECT_STREQ(qs[0].ans[3], "Never");
    EXPECT_EQ(qs[1].q, nullptr);
    reader.read_stage();
    ASSERT_EQ(qs_in_stage, 1);
    EXPECT_STREQ(qs[0].q, "Stage 2: why?");
    EXPECT_STREQ(qs[0].ans[1], "b");
    EXPECT_TRUE(in.fail());
}

TEST(QuestionFile, LongLinesAreReadWholeAndDecipheredFromTheirWholeLength) {
    const std::string long_q(300, 'x');
    // Far past max_line_length, and a length that is no multiple of the
    // alphabet's: a cut line would start its deciphering elsewhere.
    const std::string huge_q = "Why " + std::string(max_line_length - 2, 'y') + "yyyzzzz" + std::string(10000, 'z');
    const std::string huge_a = "Because " + std::string(5000, 'b') + ".";
    std::istringstream in(
        enciphered_file(group(long_q) + std::vector<std::string>{huge_q, huge_a, "b", "c", "d"} + term + groups(1)));
    question_file_trace reading;
    question_reader reader(in, &reading);
    const question* qs = reader.stage.qs;
    const int16_t& qs_in_stage = reader.stage.qs_in_stage;
    reader.read_first_line();
    reader.read_stage();
    ASSERT_EQ(qs_in_stage, 2);
    EXPECT_EQ(std::string(qs[0].q), long_q);
    EXPECT_STREQ(qs[0].ans[1], "b");
    EXPECT_EQ(std::string(qs[1].q), huge_q);
    EXPECT_EQ(std::string(qs[1].ans[0]), huge_a);
    EXPECT_STREQ(qs[1].ans[3], "d");
    reader.read_stage();
    EXPECT_EQ(qs_in_stage, 1);
    EXPECT_STREQ(qs[0].q, "Q0");
}

TEST(QuestionFile, MissingFilePlaysNoStageAndAllocatesNothing) {
    headless::reset();
    std::ifstream in("no such directory/qse");
    const long before = headless::allocations();
    EXPECT_TRUE(read_all(in).empty());
    EXPECT_EQ(headless::allocations(), before);
    std::ifstream again("no such directory/qse");
    question_reader reader(again);
    reader.read_first_line();
    EXPECT_STREQ(reader.t, "");
}

TEST(QuestionFile, EachStageReleasesTheOneBefore) {
    std::istringstream in(enciphered_file(groups(5) + term + groups(2) + term));
    question_file_trace reading;
    question_reader reader(in, &reading);
    const question* qs = reader.stage.qs;
    const int16_t& qs_in_stage = reader.stage.qs_in_stage;
    reader.read_first_line();
    reader.read_stage();
    ASSERT_EQ(qs_in_stage, 5);
    reader.read_stage();
    ASSERT_EQ(qs_in_stage, 2);
    for (int i = 2; i < max_questions; ++i) {
        EXPECT_EQ(qs[i].q, nullptr);
        for (char* a : qs[i].ans) EXPECT_EQ(a, nullptr);
    }
}

// A disk that fails in the middle of the file: the reading ends there, as at
// the end of the file, and nothing is thrown.
TEST(QuestionFile, AReadErrorEndsTheFileWithoutEndingTheProgram) {
    struct failing_buffer : std::streambuf {
        std::string text;
        size_t at = 0;
        int_type underflow() override {
            if (at >= text.size()) throw std::ios_base::failure("read error");
            setg(&text[at], &text[at], &text[at] + 1);
            ++at;
            return traits_type::to_int_type(*gptr());
        }
    } buffer;
    buffer.text = encipher("What is two and two?") + "\n" + encipher("Four") + "\n" + encipher("Three") + "\n" +
                  encipher("Five") + "\n" + encipher("Six") + "\n" + encipher("----") + "\n" + encipher("Next");
    std::istream in(&buffer);
    question_file_trace reading;
    question_reader reader(in, &reading);
    const question* qs = reader.stage.qs;
    const int16_t& qs_in_stage = reader.stage.qs_in_stage;
    reader.read_first_line();
    reader.read_stage();
    EXPECT_EQ(qs_in_stage, 1);
    EXPECT_STREQ(qs[0].ans[0], "Four");
    reader.read_stage();  // the rest cannot be read: the file has failed
    EXPECT_TRUE(in.fail());
}

TEST(QuestionFileDeathTest, MemoryRunningOutWhileReadingEndsTheProgram) {
    EXPECT_EXIT(
        {
            headless::reset();
            std::istringstream in(enciphered_file(groups(3) + term));
            question_file_trace reading;
            question_reader reader(in, &reading);
            reader.read_first_line();
            headless::fail_allocation(7);  // an answer of the second question
            reader.read_stage();
        },
        ::testing::ExitedWithCode(5), "Not enough memory");
}

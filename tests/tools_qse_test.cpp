// SPDX-License-Identifier: GPL-3.0-or-later
// The question file tool: enciphering round trips, the game reads what it
// writes, and the check finds each fault a player would meet, on its line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/win.h"
#include "import/question_check.h"
#include "import/question_text.h"
#include "import/tool_graphics.h"
#include "quiz/cipher.h"
#include "quiz/question_file.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_dir.h"
#include "tools/qse/question_export.h"
#include "tools/qse/question_preview.h"

namespace {

// A sound quiz: four stages of 15 groups, every text short and distinct.
// Each entry is one line.
std::vector<std::string> sound_quiz(int stages = 4, int groups = 15, int first_stage = 1) {
    std::vector<std::string> lines;
    for (int s = first_stage; s < first_stage + stages; ++s) {
        for (int g = 1; g <= groups; ++g) {
            const std::string id = std::to_string(s) + "." + std::to_string(g);
            lines.push_back("What is question " + id + "?");
            for (const char* a : {"Right ", "Wrong one ", "Wrong two ", "Wrong three "})
                lines.push_back(a + id);
        }
        lines.push_back("----");
    }
    return lines;
}

std::string file_of(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string out;
    for (const std::string& l : lines) out += l + end;
    return out;
}

// Line index (0-based) of group g (from 0) of stage s (from 0) in sound_quiz.
size_t group_line(int s, int g, int groups = 15) { return s * (groups * 5 + 1) + g * 5; }

std::vector<qse_problem> check(const std::string& data, question_form form = question_form::detect) {
    qse_check_result result;
    EXPECT_TRUE(check_question_file(data, form, result));
    return result.problems;
}

std::string listing(const std::vector<qse_problem>& problems) {
    std::string out;
    for (const qse_problem& p : problems) out += std::to_string(p.line) + ": " + p.message + "\n";
    return out;
}

}  // namespace

TEST(QuestionTool, EncodeThenDecodeGivesTheFileBackExactly) {
    // LF, CR LF, a mixture, no line end at the end, characters outside the
    // alphabet and outside ASCII, blank lines.
    const std::vector<std::string> files = {
        file_of(sound_quiz()),
        file_of(sound_quiz(), "\r\n"),
        "Who wrote \"Hamlet\" (1600)?\r\nShakespeare\nMarlowe\r\n\nJonson\n\tBacon \xc3\xa9\n----",
        "",
        "no line end at all",
        "ends in a lone CR\r",
    };
    for (const std::string& f : files) {
        const question_text plain = split_lines(f);
        const std::string enciphered = join_lines(encipher_text(plain));
        EXPECT_EQ(enciphered.size(), f.size());
        EXPECT_EQ(join_lines(decipher_text(split_lines(enciphered))), f);
    }
}

TEST(QuestionTool, ByteOrderMarkIsDroppedAndSaid) {
    const question_text text = split_lines("\xEF\xBB\xBFQ\r\nA\n");
    EXPECT_TRUE(text.had_bom);
    ASSERT_EQ(text.lines.size(), 2u);
    EXPECT_EQ(text.lines[0].text, "Q");
    EXPECT_EQ(join_lines(text), "Q\r\nA\n");
    const std::vector<std::string> notes = line_end_notes(text, true);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find("byte-order mark"), std::string::npos);
    EXPECT_NE(notes[1].find("1 of 2 lines end in CR LF"), std::string::npos);
}

TEST(QuestionTool, TheGameReadsAnEncodedFileAsItsPlainSource) {
    for (const char* end : {"\n", "\r\n"}) {
        const std::vector<std::string> plain = sound_quiz();
        std::istringstream in(join_lines(encipher_text(split_lines(file_of(plain, end)))));
        question_reader reader(in);
        const question* qs = reader.stage.qs;
        const int16_t& qs_in_stage = reader.stage.qs_in_stage;
        reader.read_first_line();
        size_t line = 0;
        int stages = 0;
        while (!in.fail()) {
            reader.read_stage();
            ++stages;
            ASSERT_EQ(qs_in_stage, 15);
            for (int g = 0; g < qs_in_stage; ++g, line += 5) {
                EXPECT_EQ(qs[g].q, plain[line]);
                for (int a = 0; a < 4; ++a) EXPECT_EQ(qs[g].ans[a], plain[line + 1 + a]);
            }
            ++line;  // the terminator
        }
        EXPECT_EQ(stages, 4);
    }
}

// A question file enciphered once and kept as it is, with every character
// of the cipher's alphabet in its lines: the game's reader and the decode
// command give back the very text it was made from. Any change to the
// alphabet or to the running shift would misread every existing file, and
// a round trip through the changed cipher would never show it.
TEST(QuestionTool, TheKeptEncipheredFileReadsAsTheTextItWasMadeFrom) {
    const std::vector<std::string> plain = {
        "The quick brown fox jumps over the lazy dog?",
        "THE FIVE BOXING WIZARDS JUMP QUICKLY!",
        "0123456789",
        ".,?!'-:; ",
        "Pack my box with five dozen liquor jugs.",
        "How vexingly quick daft zebras jump; isn't it?",
        "Sphinx of black quartz: judge my vow.",
        "Jackdaws love my big sphinx of quartz - 42",
        "Waltz, bad nymph, for quick jigs vex!",
        "9 8 7 6 5 4 3 2 1 0",
        "----",
    };
    const std::string kept = TARNWICK_SOURCE_DIR "/tests/fixtures/cipher/known.qse";
    std::ifstream in(kept, std::ios::binary);
    ASSERT_TRUE(in) << kept;
    question_reader reader(in);
    const question* qs = reader.stage.qs;
    const int16_t& qs_in_stage = reader.stage.qs_in_stage;
    reader.read_first_line();
    reader.read_stage();
    ASSERT_EQ(qs_in_stage, 2);
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(qs[g].q, plain[5 * g]);
        for (int a = 0; a < 4; ++a) EXPECT_EQ(qs[g].ans[a], plain[5 * g + 1 + a]);
    }

    temp_dir dir;
    const std::string command = std::string("'") + TARNWICK_GAME_DIR "/tarnwick-qse' decode '" + kept + "' -o '" +
                                dir.file("plain.txt") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(dir.read("plain.txt"), file_of(plain));
}

// Files as old editors leave them, each read by the game's reader from the
// encoded file and by the check from both forms: the same stages, and the
// last real stage is the last one the game plays (so it closes with "End of
// Quiz"). The build makes the shipped question file by this same encoding.
TEST(QuestionTool, TheGameAndTheCheckReadFilesFromOldEditorsAlike) {
    const std::string stage1 = file_of(sound_quiz(1, 2), "\r\n");
    const std::string stage2 = file_of(sound_quiz(1, 3, 2), "\r\n");
    struct case_t {
        const char* what;
        std::string plain;
        std::vector<int> stages;
    } cases[] = {
        {"an empty question line in the middle",
         file_of({"What is one?", "One", "Two", "Three", "Four", "", "Right", "b", "c", "d", "What is five?",
                  "Five", "Six", "Seven", "Eight", "----", "Q", "a", "b", "c", "d", "----"}),
         {3, 1}},
        {"blank lines at the end", stage1 + stage2 + "\r\n  \r\n\r\n", {2, 3}},
        {"an end-of-file mark after the last stage", stage1 + stage2 + "\x1a", {2, 3}},
        {"an end-of-file mark with text after it", stage1 + "\x1a" + stage2, {2}},
        {"an end-of-file mark ending the last line", stage1 + stage2.substr(0, stage2.size() - 2) + "\x1a", {2, 3}},
        {"text after the last terminator that makes no group", stage1 + stage2 + "Thanks for playing!\r\n", {2, 3}},
        {"half a group after the last terminator", stage1 + stage2 + "Q\na\nb\n\n", {2, 3}},
        {"a whole group after the last terminator", stage1 + stage2 + "Q\na\nb\nc\nd\n", {2, 3, 1}},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string encoded = join_lines(encipher_text(split_lines(c.plain)));
        std::istringstream in(encoded);
        std::vector<int> game;
        question_reader reader(in);
        const int16_t& qs_in_stage = reader.stage.qs_in_stage;
        reader.read_first_line();
        while (!in.fail()) {
            reader.read_stage();
            game.push_back(qs_in_stage);
        }
        EXPECT_EQ(game, c.stages);
        for (const std::string& data : {c.plain, encoded}) {
            qse_check_result result;
            ASSERT_TRUE(check_question_file(data, question_form::detect, result));
            EXPECT_EQ(result.stage_sizes, c.stages);
        }
    }
}

TEST(QuestionCheck, AnEndOfFileMarkIsANoteUnlessTextFollowsIt) {
    const std::string quiz = file_of(sound_quiz());
    const std::string encoded = join_lines(encipher_text(split_lines(quiz)));
    for (const std::string& data : {quiz, encoded}) {
        qse_check_result result;
        ASSERT_TRUE(check_question_file(data + "\x1a", question_form::detect, result));
        EXPECT_EQ(listing(result.problems), "");
        ASSERT_EQ(result.notes.size(), 2u);
        EXPECT_NE(result.notes[1].find("end-of-file mark (Ctrl+Z) on line 305 ends the file"), std::string::npos);

        ASSERT_TRUE(check_question_file(data + "\x1aMore to come\n", question_form::detect, result));
        ASSERT_EQ(result.problems.size(), 1u) << listing(result.problems);
        EXPECT_EQ(result.problems[0].line, 305);
        EXPECT_NE(result.problems[0].message.find("the game reads nothing of the 13 bytes after it"),
                  std::string::npos);
    }
    // Encoding and decoding leave the mark and what follows out, and say so.
    const question_text text = split_lines(quiz + "\x1aMore to come\n");
    EXPECT_EQ(join_lines(text), quiz);
    const std::vector<std::string> notes = line_end_notes(text, true);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("line 305"), std::string::npos);
    EXPECT_NE(notes[0].find("13 bytes"), std::string::npos);
}

TEST(QuestionTool, DetectsTheFormAndSaysHow) {
    const question_text plain = split_lines(file_of(sound_quiz()));
    std::string why;
    EXPECT_EQ(detect_form(plain, why), question_form::plain);
    EXPECT_NE(why.find("\"----\""), std::string::npos);
    EXPECT_EQ(detect_form(encipher_text(plain), why), question_form::enciphered);
    // Without any terminator the blanks of prose decide.
    const question_text prose = split_lines("What is the capital of France?\nParis\nLyon\nNice\nLille\n");
    EXPECT_EQ(detect_form(prose, why), question_form::plain);
    EXPECT_EQ(detect_form(encipher_text(prose), why), question_form::enciphered);
}

TEST(QuestionCheck, ASoundQuizHasNoProblemInEitherFormOrLineEnd) {
    for (const std::string& f : {file_of(sound_quiz()), file_of(sound_quiz(), "\r\n"),
                                 "\xEF\xBB\xBF" + file_of(sound_quiz(), "\r\n")}) {
        qse_check_result plain, enciphered;
        ASSERT_TRUE(check_question_file(f, question_form::detect, plain));
        EXPECT_EQ(listing(plain.problems), "");
        EXPECT_EQ(plain.form, question_form::plain);
        EXPECT_EQ(plain.stages, 4);
        ASSERT_TRUE(check_question_file(join_lines(encipher_text(split_lines(f))), question_form::detect,
                                        enciphered));
        EXPECT_EQ(listing(enciphered.problems), "");
        EXPECT_EQ(enciphered.form, question_form::enciphered);
    }
}

TEST(QuestionCheck, EachProblemIsReportedOnItsLineAndNothingElse) {
    struct expected {
        size_t line;  // 1-based
        std::string words;
    };
    struct fixture {
        const char* name;
        std::vector<std::string> lines;
        std::vector<expected> problems;
    };
    std::vector<fixture> cases;
    auto add = [&](const char* name, std::vector<std::string> lines, std::vector<expected> problems) {
        cases.push_back({name, std::move(lines), std::move(problems)});
    };
    const std::vector<std::string> base = sound_quiz();
    {
        auto l = base;  // the last terminator gone, a half group in its place
        l.back() = "A question cut short";
        l.push_back("Its only answer");
        add("cut short", l, {{l.size() - 1, "ends inside this question group: it has 1 of its 4"}});
    }
    {
        auto l = base;
        l.pop_back();
        add("no last terminator", l, {{l.size(), "ends without a stage terminator"}});
    }
    {
        auto l = base;
        l[group_line(1, 3)] = "  ";
        add("blank question", l, {{group_line(1, 3) + 1, "blank line: the game reads it as a question with no text"}});
    }
    {
        // A blank line too many shifts every group after it, as the game reads
        // it: each stage's terminator becomes an answer.
        auto l = base;
        l.insert(l.begin() + group_line(1, 3), "  ");
        add("blank line too many", l,
            {{group_line(1, 3) + 1, "blank line: the game reads it as a question with no text"},
             {group_line(2, 0) + 1, "an answer line begins with \"----\""},
             {group_line(3, 0) + 1, "an answer line begins with \"----\""},
             {group_line(3, 15) - 1, "the file ends inside this question group: it has 3 of its 4 answers"},
             {group_line(3, 15) + 2, "the file has 2 stages"}});
    }
    {
        auto l = base;
        for (const char* blank : {"", "  ", "\t", ""}) l.push_back(blank);
        add("blank lines at the end", l, {});
    }
    {
        auto l = base;
        l.push_back("A stray line");
        l.push_back("");
        l.push_back("and another");
        add("text after the last stage", l,
            {{l.size() - 2, "these 3 lines after the last stage make no whole question group"}});
    }
    {
        auto l = sound_quiz(3);
        add("three stages", l, {{l.size(), "the file has 3 stages, but the game is made for 4"}});
    }
    {
        auto l = sound_quiz(5);
        add("five stages", l, {{group_line(4, 0) + 1, "a fifth stage begins here"}});
    }
    {
        auto l = base;
        l.erase(l.begin() + group_line(1, 0), l.begin() + group_line(1, 1));
        add("fourteen questions", l,
            {{group_line(1, 14) + 1, "stage 2 has 14 questions: a stage asks 15, so this one asks only 14"}});
    }
    {
        // 215 groups in stage 1: the game takes 200 and makes a stage of the
        // other 15, so the file has five stages.
        auto l = sound_quiz(1, 215);
        const auto rest = sound_quiz(3, 15, 2);
        l.insert(l.end(), rest.begin(), rest.end());
        add("over 200 groups", l,
            {{group_line(0, 200, 215) + 1, "stage 1 has more than 200 question groups"},
             {group_line(0, 215, 215) + 2 + group_line(2, 0), "a fifth stage begins here"}});
    }
    {
        auto l = sound_quiz(1, 200);
        const auto rest = sound_quiz(3, 15, 2);
        l.insert(l.end(), rest.begin(), rest.end());
        add("exactly 200 groups", l,
            {{group_line(0, 200, 200) + 1, "stage 1 fills all 200 places"},
             {group_line(0, 200, 200) + 2 + group_line(2, 0), "a fifth stage begins here"}});
    }
    {
        auto l = base;
        // The é is drawn; the tab is not, and the byte 0xE8 (a Latin-1 è)
        // is not UTF-8.
        l[group_line(3, 2) + 2] = "Caf\xc3\xa9\tcr\xe8me \xe2\x84\x96";
        add("no glyph", l,
            {{group_line(3, 2) + 3, "byte 0xE8 (the line's byte 9) is not UTF-8"},
             {group_line(3, 2) + 3, "no glyph for: tab U+2116 '\xe2\x84\x96'"}});
    }
    {
        auto l = base;
        l[group_line(2, 7)] = "what  IS question 1.3?";
        add("same question", l, {{group_line(2, 7) + 1, "the same question as line " +
                                                             std::to_string(group_line(0, 2) + 1)}});
    }
    {
        auto l = base;
        l[group_line(1, 5) + 4] = "right 2.6";
        add("same answer", l, {{group_line(1, 5) + 5, "the same answer as line " +
                                                           std::to_string(group_line(1, 5) + 2) +
                                                           " in this group"}});
    }
    std::string long_question, long_answer, wide_word(55, 'M');
    for (int i = 0; i < 150; ++i) long_question += "word ";
    for (int i = 0; i < 40; ++i) long_answer += "word ";
    {
        auto l = base;
        l[group_line(0, 9)] = long_question;
        add("question too long", l, {{group_line(0, 9) + 1, "the question takes"}});
    }
    {
        auto l = base;
        l[group_line(3, 14) + 3] = long_answer;
        add("answer too long", l, {{group_line(3, 14) + 4, "the answer takes"}});
    }
    {
        auto l = base;
        l[group_line(2, 1)] = "Is " + wide_word + " a word?";
        add("word too wide", l, {{group_line(2, 1) + 1, "is wider than the question window"}});
    }
    {
        auto l = base;  // far too long for any window, and longer than a quiz's line
        std::string endless;
        for (int i = 0; i < 1400; ++i) endless += "ab ";
        l[group_line(1, 1) + 1] = endless;
        add("line too long", l,
            {{group_line(1, 1) + 2, "the line is 4200 characters long: a line of a quiz holds no more than 4096"},
             {group_line(1, 1) + 2, "the answer takes"}});
    }
    {
        auto l = base;  // a group one line short: the terminator becomes its last answer
        l.erase(l.end() - 2);
        add("group one line short", l,
            {{l.size(), "an answer line begins with \"----\""},
             {l.size(), "ends without a stage terminator"}});
    }

    for (const fixture& c : cases) {
        // Plain and enciphered, told and detected: always the same report.
        const std::string plain = file_of(c.lines);
        const std::string enciphered = join_lines(encipher_text(split_lines(plain)));
        for (const auto& [data, form] :
             {std::pair{plain, question_form::plain}, std::pair{plain, question_form::detect},
              std::pair{enciphered, question_form::enciphered}, std::pair{enciphered, question_form::detect}}) {
            const std::vector<qse_problem> got = check(data, form);
            ASSERT_EQ(got.size(), c.problems.size()) << c.name << "\n" << listing(got);
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].line, static_cast<int>(c.problems[i].line)) << c.name << "\n" << listing(got);
                EXPECT_NE(got[i].message.find(c.problems[i].words), std::string::npos)
                    << c.name << "\n" << listing(got);
            }
        }
    }
}

// Quotes, brackets and the like are shown by the game and merely stored as
// they are: the check says so once, as a note, and a file with them (the
// guide's own example) builds.
TEST(QuestionCheck, CharactersTheCipherPassesThroughAreANoteNotAProblem) {
    std::vector<std::string> l = sound_quiz();
    l[group_line(2, 4)] = "Who wrote \"Romeo and Juliet\" (roughly) & why?";
    l[group_line(3, 1)] = "Which is 50%?";
    const std::string plain = file_of(l);
    for (const auto& [data, form] : {std::pair{plain, question_form::plain},
                                     std::pair{join_lines(encipher_text(split_lines(plain))), question_form::enciphered}}) {
        qse_check_result result;
        ASSERT_TRUE(check_question_file(data, form, result));
        EXPECT_TRUE(result.problems.empty()) << listing(result.problems);
        ASSERT_FALSE(result.notes.empty());
        EXPECT_NE(result.notes.back().find("'\"' (line " + std::to_string(group_line(2, 4) + 1) + "), '(' (line " +
                                           std::to_string(group_line(2, 4) + 1) + ")"),
                  std::string::npos)
            << result.notes.back();
        EXPECT_NE(result.notes.back().find("'%' (line " + std::to_string(group_line(3, 1) + 1) + ")"), std::string::npos);
    }
}

TEST(QuestionCheck, AByteOrderMarkSpoilsAnEncipheredFileOnly) {
    const std::string plain = "\xEF\xBB\xBF" + file_of(sound_quiz());
    qse_check_result result;
    ASSERT_TRUE(check_question_file(plain, question_form::plain, result));
    EXPECT_EQ(listing(result.problems), "");
    ASSERT_EQ(result.notes.size(), 1u);
    EXPECT_NE(result.notes[0].find("encode drops it"), std::string::npos);

    const std::string enciphered = "\xEF\xBB\xBF" + join_lines(encipher_text(split_lines(file_of(sound_quiz()))));
    const std::vector<qse_problem> got = check(enciphered, question_form::enciphered);
    ASSERT_EQ(got.size(), 1u) << listing(got);
    EXPECT_EQ(got[0].line, 1);
    EXPECT_NE(got[0].message.find("byte-order mark"), std::string::npos);
}

TEST(QuestionCheck, TheShippedQuizPassesWithNoMessage) {
    std::ifstream source(TARNWICK_SOURCE_DIR "/data/quiz.txt", std::ios::binary);
    if (!source) GTEST_SKIP() << "no data/quiz.txt";
    std::ostringstream text;
    text << source.rdbuf();
    EXPECT_EQ(listing(check(text.str(), question_form::plain)), "");
    std::ifstream built(TARNWICK_GAME_DIR "/qse", std::ios::binary);
    if (!built) return;
    std::ostringstream qse;
    qse << built.rdbuf();
    EXPECT_EQ(listing(check(qse.str(), question_form::enciphered)), "");
}

// The check's idea of "cut off at the bottom" is the screen's: a text it
// passes draws no pixel below its window, and a text it fails would.
TEST(QuestionCheck, TextThatFitsIsExactlyTextWhoseInkStaysInsideItsWindow) {
    struct window_case {
        const char* what;
        float width, height;
        size_t line;  // which line of the quiz holds the text
    } windows[] = {{"question", question_window_width, question_window_height, group_line(0, 0)},
                   {"answer", answer_window_width, answer_window_height, group_line(0, 0) + 2}};
    for (const window_case& w : windows) {
        int passed = 0, failed = 0;
        std::string text;
        for (int words = 1; words <= 70; ++words) {
            text += words == 1 ? "Jumpy" : " Jumpy";  // capitals and descenders on every line
            auto lines = sound_quiz();
            lines[w.line] = text;
            const std::vector<qse_problem> problems = check(file_of(lines), question_form::plain);
            bool cut = false;
            for (const qse_problem& p : problems) {
                ASSERT_NE(p.message.find(std::string("the ") + w.what + " takes"), std::string::npos)
                    << listing(problems);
                cut = true;
            }
            // The same text in a window of the same width reaching far down.
            bool opened = false;
            ASSERT_TRUE(open_tool_graphics(opened));
            cleardevice();
            win tall(0, 0, w.width, 470, w_black, w_white);
            tall.display(text.c_str(), 0);
            int lowest_ink = -1;
            for (int y = 0; y <= 470; ++y)
                for (int x = 0; x <= static_cast<int>(w.width); ++x)
                    if (headless::pixel(x, y) != w_black) lowest_ink = y;
            close_tool_graphics(opened);
            ASSERT_GT(lowest_ink, 0);
            EXPECT_EQ(cut, lowest_ink > static_cast<int>(w.height))
                << w.what << ", " << words << " words: lowest ink at row " << lowest_ink;
            (cut ? failed : passed)++;
        }
        // Both sides of the edge were tried.
        EXPECT_GT(passed, 1) << w.what;
        EXPECT_GT(failed, 1) << w.what;
    }
}

// A quiz in the class's own language: the accented letters and symbols are
// UTF-8 in the file, the cipher leaves their bytes as they stand (the line's
// length counted in bytes, as always), the game's reader gives them back as
// written, and the check finds nothing wrong with them but notes that they
// can be read in the enciphered file.
TEST(QuestionTool, AccentedLettersGoThroughEveryToolAsWritten) {
    std::vector<std::string> plain = sound_quiz();
    plain[group_line(0, 0)] = "¿Cuántos años tiene un siglo?";
    plain[group_line(0, 0) + 1] = "Cien años";
    plain[group_line(1, 3)] = "Où se trouve la Tour Eiffel\xC2\xA0? « Paris » ou Zürich…";
    plain[group_line(2, 4) + 2] = "Łódź, Kraków, Ørsted, Straße: 5 € ≤ 7 £";
    const std::string file = file_of(plain);
    const std::string enciphered = join_lines(encipher_text(split_lines(file)));
    ASSERT_EQ(enciphered.size(), file.size());
    // Every byte beyond ASCII stands where it stood.
    for (size_t i = 0; i < file.size(); ++i) {
        if (static_cast<unsigned char>(file[i]) >= 128) {
            EXPECT_EQ(enciphered[i], file[i]) << i;
        }
    }

    std::istringstream in(enciphered);
    question_reader reader(in);
    const question* qs = reader.stage.qs;
    reader.read_first_line();
    reader.read_stage();
    EXPECT_STREQ(qs[0].q, plain[group_line(0, 0)].c_str());
    EXPECT_STREQ(qs[0].ans[0], "Cien años");
    reader.read_stage();
    EXPECT_STREQ(qs[3].q, plain[group_line(1, 3)].c_str());
    reader.read_stage();
    EXPECT_STREQ(qs[4].ans[1], plain[group_line(2, 4) + 2].c_str());

    for (const std::string& data : {file, enciphered}) {
        qse_check_result result;
        ASSERT_TRUE(check_question_file(data, question_form::detect, result));
        EXPECT_EQ(listing(result.problems), "");
        std::string notes;
        for (const std::string& n : result.notes) notes += n + "\n";
        EXPECT_NE(notes.find("U+00F1 'ñ' (line 1)"), std::string::npos) << notes;
        EXPECT_NE(notes.find("U+20AC '€'"), std::string::npos) << notes;
        EXPECT_NE(notes.find("U+00A0 (no-break space) (line 92)"), std::string::npos) << notes;
        // Exported as written, and previewed without a window outlined.
        const export_result out = export_csv(data, question_form::detect);
        EXPECT_NE(out.csv.find("Cien años"), std::string::npos);
        EXPECT_NE(out.csv.find("Łódź, Kraków, Ørsted, Straße: 5 € ≤ 7 £"), std::string::npos);
        EXPECT_TRUE(out.shown_otherwise.empty());
        preview_result sheet;
        std::string error;
        ASSERT_TRUE(preview_sheet(data, question_form::detect, 1, sheet, error)) << error;
        EXPECT_EQ(sheet.questions, 15);
        EXPECT_TRUE(sheet.outlined.empty());
    }
}

// The example quizzes for authors in French and Spanish: four stages of 20
// questions or more, and nothing the check calls a problem.
TEST(QuestionTool, TheExampleQuizzesInOtherLanguagesAreSound) {
    for (const char* name : {"culture-generale.fr.txt", "cultura-general.es.txt"}) {
        std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/docs/examples/" + name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_FALSE(text.str().empty()) << name;
        qse_check_result result;
        ASSERT_TRUE(check_question_file(text.str(), question_form::plain, result));
        EXPECT_EQ(listing(result.problems), "") << name;
        ASSERT_EQ(result.stage_sizes.size(), 4u) << name;
        for (int n : result.stage_sizes) EXPECT_GE(n, 20) << name;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Moodle's own rules for its Aiken and GIFT files, on its own test files
// and on the cases teachers meet; and Open Trivia DB responses saved one
// after another in one file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "import/question_import.h"

namespace {

// Checks import_questions against Moodle's Aiken and GIFT rules, against Open Trivia DB responses,
// and on what becomes of superscripts and pictures. Short inputs are written in the tests, where
// their line numbers can be followed by eye, and whole files come from the fixtures. A test
// compares the text for what is imported, and searches the notes, the problems or the skipped
// counts for what is left out or altered. notes_of gathers notes and problems into one string,
// both to search and to print on failure.
std::string fixture(const std::string& name) {
    std::ifstream in(TARNWICK_SOURCE_DIR "/tests/fixtures/import/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Notes come first and problems after them, each on its own line, with a problem's place before
// its message. A search in the result therefore finds a message whichever of the two lists holds
// it.
std::string notes_of(const import_result& r) {
    std::string all;
    for (const std::string& n : r.source.notes) all += n + "\n";
    for (const import_problem& p : r.source.problems) all += p.where + ": " + p.message + "\n";
    return all;
}

}  // namespace

TEST(MoodleRules, AikenTakesTheLetterOfItsAnswerLine) {
    // The letter counts in either case, and text after "B)" or "B." is allowed. "Lima" is refused
    // although it is the text of option B, since a word is not a letter with its mark; E is
    // refused because the options end at D.
    const struct {
        const char* answer;
        bool taken;
    } cases[] = {{"ANSWER: B", true},      {"ANSWER: b", true},     {"ANSWER: B) Lima", true},
                 {"answer:B. Lima", true}, {"ANSWER: Lima", false}, {"ANSWER: E", false}};
    for (const auto& c : cases) {
        const std::string aiken =
            std::string("Capital of Peru?\nA) Quito\nB) Lima\nC) Cusco\nD) La Paz\n") + c.answer + "\n";
        const import_result r = import_questions(import_format::aiken, aiken, 0);
        // With its only question refused the text is wholly empty, without even the closing "----"
        // line.
        EXPECT_EQ(r.text, c.taken ? "Capital of Peru?\nLima\nQuito\nCusco\nLa Paz\n----\n" : "") << c.answer;
    }
    // Moodle's own file: the four-option question, the true/false one skipped.
    const import_result moodle = import_questions(import_format::aiken, fixture("moodle/questions.aiken.txt"), 0);
    EXPECT_EQ(moodle.imported, 1);
    // The inner find gives the first newline and the outer one the second, so this cuts out the
    // first two lines: the question and its right answer.
    EXPECT_EQ(moodle.text.substr(0, moodle.text.find('\n', moodle.text.find('\n') + 1)),
              "The Moodle project was started by:\nMartin Dougiamas");
}

TEST(MoodleRules, GiftPartMarksAndShortAnswersAsMoodleReadsThem) {
    // One right answer, the others part of the mark: the game's one right
    // answer, the part marks said.
    const import_result part = import_questions(
        import_format::gift, "Jesus Christ was from {~Jerusalem ~%25%Bethlehem ~%50%Galilee =Nazareth}.\n", 0);
    // The answers stood before the full stop, so a blank takes their place in the sentence.
    // Nazareth moves to the front although the file has it last; the wrong answers keep their
    // order.
    EXPECT_EQ(part.text, "Jesus Christ was from _____.\nNazareth\nJerusalem\nBethlehem\nGalilee\n----\n");
    EXPECT_NE(notes_of(part).find("part of the mark to wrong answers, which the game counts wrong: line 1 (%25%)"),
              std::string::npos)
        << notes_of(part);
    // Several answers right in part: skipped, with the weight the file has.
    const import_result several = import_questions(
        import_format::gift, "Who is in the tomb? {~%33.3%Grant ~%33.3%his wife ~%33.4%no one ~Lee}\n", 0);
    // No answer here is marked with "=", and the three weights only add up to the full mark
    // together, so there is no single right answer to take.
    EXPECT_EQ(several.imported, 0);
    EXPECT_NE(notes_of(several).find("(\"%33.3%\") make several answers right in part"), std::string::npos)
        << notes_of(several);
    // "{One}" is a short answer, as Moodle has it, not a fault.
    const import_result one = import_questions(import_format::gift, "Name one colour. {One}\n", 0);
    // skipped is keyed by the reason in words, so a count of 1 means only that this reason
    // occurred.
    EXPECT_EQ(one.source.skipped.count("short-answer questions"), 1u) << notes_of(one);
    // Moodle's own files: what it is, by kind.
    const import_result moodle = import_questions(import_format::gift, fixture("moodle/questions.gift.txt"), 0);
    EXPECT_EQ(moodle.source.found, 9);
    // The key must be absent: questions of a kind the game can't use may be skipped, but none may
    // be called a fault of syntax.
    EXPECT_EQ(moodle.source.skipped.count("that are not valid GIFT"), 0u) << notes_of(moodle);
    const import_result examples = import_questions(import_format::gift, fixture("moodle/examples.gift.txt"), 0);
    EXPECT_EQ(examples.imported, 2) << notes_of(examples);
    EXPECT_EQ(examples.source.skipped.count("that are not valid GIFT"), 0u) << notes_of(examples);
}

TEST(OpenTriviaDb, SeveralResponsesInOneFileAreReadInTurn) {
    // %d only marks the place of the number; it is filled by a replace and not by a printf.
    const std::string one =
        "{\"response_code\":0,\"results\":[{\"type\":\"multiple\",\"difficulty\":\"easy\","
        "\"question\":\"Q%d?\",\"correct_answer\":\"a\",\"incorrect_answers\":[\"b\",\"c\",\"d\"]}]}";
    auto response = [&one](int n) {
        // Works on a copy, so the pattern keeps its %d for the next call.
        std::string r = one;
        r.replace(r.find("%d"), 2, std::to_string(n));
        return r;
    };
    // The same two responses in three shapes: one after the other, with // lines and an empty line
    // between them, and as the members of a JSON array.
    const std::string files[] = {
        response(1) + "\n" + response(2) + "\n",
        "// saved first\n" + response(1) + "\n\n// saved later\n" + response(2),
        "[" + response(1) + ",\n" + response(2) + "]",
    };
    for (const std::string& f : files) {
        const import_result r = import_questions(import_format::opentdb, f, 0);
        // One "----" at the end, not one for each response: the questions run on in a single list,
        // in the order of the file.
        EXPECT_EQ(r.text, "Q1?\na\nb\nc\nd\nQ2?\na\nb\nc\nd\n----\n") << f << notes_of(r);
    }
    const import_result saved = import_questions(import_format::opentdb, fixture("opentdb/two-responses.txt"), 0);
    EXPECT_EQ(saved.imported, 5) << notes_of(saved);
    // A fault in the second is named at its line, in the file as a whole.
    const import_result broken =
        import_questions(import_format::opentdb, response(1) + "\n" + "{\"results\": [oops]}", 0);
    EXPECT_FALSE(broken.source.readable);
    EXPECT_EQ(broken.source.unreadable.substr(0, 2), "2:") << broken.source.unreadable;
}

TEST(MoodleRules, MeaningIsKeptOrSaid) {
    // A superscript keeps its meaning; an ordinal and a subscript join.
    const import_result sup =
        import_questions(import_format::gift,
                         "[html]What is 2<sup>3</sup>? {=8 ~6 ~5 ~9}\n\n"
                         "[html]A square of side 1 m has an area of? {=1 m<sup>2</sup> ~2 m ~1 m ~4 m<sup>2</sup>}\n\n"
                         "[html]Who came 1<sup>st</sup>? {=Ann ~Bob ~Cy ~Di}\n\n"
                         "[html]What is H<sub>2</sub>O? {=Water ~Salt ~Sand ~Air}\n",
                         0);
    // Without the caret, 2 to the power 3 would read as 23, another question altogether. 1st and
    // H2O lose nothing by being joined, so they get none.
    EXPECT_EQ(sup.text,
              "What is 2^3?\n8\n6\n5\n9\n"
              "A square of side 1 m has an area of?\n1 m^2\n2 m\n1 m\n4 m^2\n"
              "Who came 1st?\nAnn\nBob\nCy\nDi\n"
              "What is H2O?\nWater\nSalt\nSand\nAir\n----\n");
    // A picture or a sound is named with the question's line.
    const import_result media =
        import_questions(import_format::gift,
                         "[html]Which bird? <img src=\"@@PLUGINFILE@@/owl.png\"> {=Owl ~Hen ~Jay ~Tit}\n\n"
                         "[html]Which song? <audio src=\"@@PLUGINFILE@@/song.mp3\"></audio> {=One ~Two ~Six ~Ten}\n",
                         0);
    std::string notes;
    for (const std::string& n : media.source.notes) notes += n + "\n";
    EXPECT_NE(notes.find("line 1: the question shows a picture"), std::string::npos) << notes;
    EXPECT_NE(notes.find("line 3: the question shows a sound"), std::string::npos) << notes;
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<quiz>\n<question type=\"multichoice\">\n"
        "<questiontext format=\"html\"><text><![CDATA[Which bird? <img src=\"@@PLUGINFILE@@/o.png\">]]>"
        "</text></questiontext>\n"
        "<answer fraction=\"100\"><text>Owl</text></answer><answer fraction=\"0\"><text>Hen</text>"
        "</answer><answer fraction=\"0\"><text>Jay</text></answer><answer fraction=\"0\"><text>Tit"
        "</text></answer>\n</question>\n</quiz>\n";
    const import_result bank = import_questions(import_format::moodlexml, xml, 0);
    // A picture does not keep the question out: it is imported, and the note tells what it lost.
    ASSERT_EQ(bank.imported, 1);
    ASSERT_FALSE(bank.source.notes.empty());
    // 36 is the length of the expected beginning, so words after "picture" may change freely.
    EXPECT_EQ(bank.source.notes[0].substr(0, 36), "line 3: the question shows a picture");
    // Moodle 1.9 kept a question's picture in a field of its own.
    const import_result old = import_questions(import_format::moodlexml,
                                               "<quiz><question type=\"multichoice\">\n"
                                               "<questiontext><text>Which bird?</text></questiontext>\n"
                                               "<image>owl.png</image>\n"
                                               "<answer fraction=\"100\"><text>Owl</text></answer>"
                                               "<answer fraction=\"0\"><text>Hen</text></answer>"
                                               "<answer fraction=\"0\"><text>Jay</text></answer>"
                                               "<answer fraction=\"0\"><text>Tit</text></answer>"
                                               "</question></quiz>\n",
                                               0);
    ASSERT_EQ(old.imported, 1);
    ASSERT_FALSE(old.source.notes.empty());
    EXPECT_EQ(old.source.notes[0].substr(0, 36), "line 1: the question shows a picture");
}

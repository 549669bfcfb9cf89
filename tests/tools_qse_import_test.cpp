// SPDX-License-Identifier: GPL-3.0-or-later
// Questions brought in from other programs' formats and taken out to a
// spreadsheet: a small source for each format and each problem, what comes
// out and what is reported on which line; round trips; the shipped quiz
// through export and import unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "import/plain_text.h"
#include "import/question_import.h"
#include "import/question_text.h"
#include "quiz/cipher.h"
#include "quiz/question_file.h"
#include "tools/qse/question_export.h"
#include "tools/qse/question_groups.h"

namespace {

std::string lines_of(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

std::string listing(const std::vector<import_problem>& problems) {
    std::string out;
    for (const import_problem& p : problems) out += p.where + ": " + p.message + "\n";
    return out;
}

struct expected_problem {
    std::string where;
    std::string words;  // part of the message
};

struct import_case {
    const char* what;
    import_format format;
    std::string source;
    std::vector<std::string> written;        // the plain question file, a line each
    std::map<std::string, int> skipped;      // by reason
    std::vector<expected_problem> problems;  // in order
    int changed = 0;
    int stage = 0;  // --stage
};

void expect_import(const import_case& c) {
    SCOPED_TRACE(c.what);
    const import_result r = import_questions(c.format, c.source, c.stage);
    ASSERT_TRUE(r.source.readable) << r.source.unreadable;
    EXPECT_EQ(r.text, lines_of(c.written));
    EXPECT_EQ(r.source.skipped, c.skipped);
    ASSERT_EQ(r.source.problems.size(), c.problems.size()) << listing(r.source.problems);
    for (size_t i = 0; i < c.problems.size(); ++i) {
        EXPECT_EQ(r.source.problems[i].where, c.problems[i].where) << listing(r.source.problems);
        EXPECT_NE(r.source.problems[i].message.find(c.problems[i].words), std::string::npos)
            << listing(r.source.problems);
    }
    EXPECT_EQ(r.changed, c.changed);
    int skipped = 0;
    for (const auto& s : c.skipped) skipped += s.second;
    EXPECT_EQ(r.source.found, r.imported + skipped);
    EXPECT_EQ(import_left_something_out(r), skipped > 0);
}

const std::string header = "question,right,wrong1,wrong2,wrong3\n";

}  // namespace

TEST(QuestionImport, CsvAndTsv) {
    const import_case cases[] = {
        {"plain rows",
         import_format::csv,
         header + "What is 2 and 2?,Four,Three,Five,Six\nAnd 3 and 3?,Six,Five,Seven,Eight\n",
         {"What is 2 and 2?", "Four", "Three", "Five", "Six", "And 3 and 3?", "Six", "Five", "Seven", "Eight", "----"},
         {},
         {}},
        {"columns in any order and case, stages, quoting, CR LF, a byte-order mark",
         import_format::csv,
         "\xEF\xBB\xBFStage,Wrong3,QUESTION,Right,wrong1,wrong2\r\n"
         "2,c,\"Who said \"\"hi\"\", then left?\",\"Smith, J\",a,b\r\n"
         "1,z,\"Two\r\nlines?\",x,y, w \r\n"
         ",3,Stage one too?,Yes,1,2\r\n",
         {"Two lines?", "x", "y", " w ", "z", "Stage one too?", "Yes", "1", "2", "3", "----",
          "Who said \"hi\", then left?", "Smith, J", "a", "b", "c", "----"},
         {},
         {},
         1},
        {"stages 1 and 3 only: no empty stage between them",
         import_format::csv,
         "question,right,wrong1,wrong2,wrong3,stage\nQ3,a,b,c,d,3\nQ1,a,b,c,d,1\n",
         {"Q1", "a", "b", "c", "d", "----", "Q3", "a", "b", "c", "d", "----"},
         {},
         {}},
        {"--stage puts everything in one stage",
         import_format::csv,
         "question,right,wrong1,wrong2,wrong3,stage\nQ3,a,b,c,d,3\nQ1,a,b,c,d,1\n",
         {"Q3", "a", "b", "c", "d", "Q1", "a", "b", "c", "d", "----"},
         {},
         {},
         0,
         2},
        {"what the game draws kept as written, plain forms of what it cannot",
         import_format::csv,
         header + "“Café” in Straße?,A\xC2\xA0"
                  "b,—,it’s,so\xC2\xAD"
                  "ft\n"
                  "Ŵ\xE2\x80\x89ﬁ?,a,b,c,d\n",
         {"“Café” in Straße?",
          "A\xC2\xA0"
          "b",
          "—", "it’s", "soft", "W fi?", "a", "b", "c", "d", "----"},
         {},
         {},
         4},
        {"each problem on its row's line, the rest imported",
         import_format::csv,
         header + "Two wrong only?,a,b,c,\n"               // line 2
                  "No right?,,b,c,d\n"                     // 3
                  "\"A field over\ntwo lines\",a,b,c,d\n"  // 4 and 5
                  "Greek \xCE\xB1?,a,b,c,d\n"              // 6
                  "Not UTF-8 \xE9?,a,b,c,d\n"              // 7
                  "A quote\" inside,a,b,c,d\n"             // 8: a character, as spreadsheets read it
                  "----,a,b,c,d\n"                         // 9
                  ",,,,\n"                                 // 10: an empty row, nothing to say
                  "Too,many,cells,here,x,y\n"              // 11
                  "Fine,a,b,c,d\n",                        // 12
         {"A field over two lines", "a", "b", "c", "d", "A quote\" inside", "a", "b", "c", "d", "Fine", "a", "b", "c",
          "d", "----"},
         {{"without four answers", 1},
          {"without a right answer", 1},
          {"with a character that has no plain form", 2},
          {"beginning with \"----\"", 1},
          {"with more cells than the first row names", 1}},
         {{"2", "2 wrong answers besides the right one"},
          {"3", "the right answer is empty"},
          {"6", "the question: '\xCE\xB1' (U+03B1 GREEK SMALL LETTER ALPHA) has no plain form"},
          {"7", "byte 0xE9 is not UTF-8"},
          {"9", "begins with \"----\""},
          {"11", "this row has 6 cells, but the first row names 5"}},
         1},
        {"a text longer than a quiz's line",
         import_format::csv,
         header + std::string(4097, 'x') + ",a,b,c,d\nQ,a,b,c,d\n",
         {"Q", "a", "b", "c", "d", "----"},
         {{"longer than a quiz's line", 1}},
         {{"2", "the question is 4097 characters long: a line of a quiz holds no more than 4096"}}},
        {"a stage that is not 1 to 4",
         import_format::csv,
         "question,right,wrong1,wrong2,wrong3,stage\nQ,a,b,c,d,5\nR,a,b,c,d,x\n",
         {},
         {{"with a stage not from 1 to 4", 2}},
         {{"2", "the stage \"5\" is not 1, 2, 3 or 4"}, {"3", "the stage \"x\""}}},
        {"a quoted field never closed",
         import_format::csv,
         header + "Q,a,b,c,d\n\"Open,a,b,c,d\n",
         {"Q", "a", "b", "c", "d", "----"},
         {{"that are not valid CSV", 1}},
         {{"3", "a quote in this row is never closed: its closing quote is missing"}}},
        {"a fourth wrong answer is one too many; an odd column is left out",
         import_format::csv,
         "question,right,wrong1,wrong2,wrong3,wrong4,wrong99999999999,notes\nQ,a,b,c,d,e,f,g\nR,a,b,c,d,,x,y\n",
         {"R", "a", "b", "c", "d", "----"},
         {{"without four answers", 1}},
         {{"2", "4 wrong answers besides the right one"}}},
        {"the last row without a line end",
         import_format::csv,
         header + "Q1,a,b,c,d\r\nQ2,a,b,c,d",
         {"Q1", "a", "b", "c", "d", "Q2", "a", "b", "c", "d", "----"},
         {},
         {}},
        {"the last row without a line end, its last field quoted",
         import_format::tsv,
         "question\tright\twrong1\twrong2\twrong3\nQ1\ta\tb\tc\t\"d\"",
         {"Q1", "a", "b", "c", "d", "----"},
         {},
         {}},
        {"tsv, with a quoted tab",
         import_format::tsv,
         "question\tright\twrong1\twrong2\twrong3\nWhat, then?\t\"A\tB\"\tb\tc\td\n",
         {"What, then?", "A B", "b", "c", "d", "----"},
         {},
         {},
         1},
    };
    for (const import_case& c : cases) expect_import(c);
}

TEST(QuestionImport, AikenAndGift) {
    const import_case cases[] = {
        {"aiken", import_format::aiken,
         "What is the capital\nof France?\nA. Lyon\nB) Paris\nC. Nice\nD. Lille\nANSWER: B\n\n"
         "Which is a fruit?\r\na. Apple\r\nb. Carrot\r\nc. Leek\r\nd. Kale\r\nanswer : a\r\n",
         {"What is the capital of France?", "Paris", "Lyon", "Nice", "Lille", "Which is a fruit?", "Apple", "Carrot",
          "Leek", "Kale", "----"},
         {},
         {}},
        {"aiken problems", import_format::aiken,
         "Three options?\nA. a\nB. b\nC. c\nANSWER: A\n\n"   // 1
         "Names a missing one?\nA. a\nB. b\nC. c\nD. d\nANSWER: E\n\n"  // 7
         "No answer line?\nA. a\nB. b\nC. c\nD. d\n\n"  // 14
         "Fine?\nA. a\nB. b\nC. c\nD. d\nANSWER: D\n",  // 20
         {"Fine?", "d", "a", "b", "c", "----"},
         {{"without four answers", 1}, {"without a right answer", 2}},
         {{"1", "3 options; the game needs four"},
          {"7", "names \"E\", which is none of this question's options"},
          {"14", "not followed by an \"ANSWER:\" line"}}},
        {"gift", import_format::gift,
         "// a comment\n$CATEGORY: $course$/Sums\n\n"
         "::Sum:: What is 2 \\= 2\\? {=four ~three#no ~five ~\\{six\\}}\n\n"  // 4
         "::Over lines::\n[html]Which &amp; why? {\n  ~no\n  =yes\n  ~maybe\n  ~never\n}\n",  // 6
         {"What is 2 = 2\\?", "four", "three", "five", "{six}", "Which & why?", "yes", "no", "maybe", "never", "----"},
         {},
         {}},
        {"gift's other kinds are skipped and counted", import_format::gift,
         "Is it? {T}\n\nSay it. {=yes =aye}\n\nMatch. {=a -> 1 =b -> 2}\n\nHow many? {#3}\n\nWrite. {}\n\n"
         "The {~the =same ~a ~b} day.\n\nJust words.\n\nWeighted. {~%50%a ~%50%b ~c ~d}\n\n"
         "Two right? {=a =b ~c ~d}\n\nNone right? {~a ~b ~c ~d}\n\nOpen { =a ~b\n",
         {"The _____ day.", "same", "the", "a", "b", "----"},
         {{"true/false questions", 1},
          {"short-answer questions", 1},
          {"matching questions", 1},
          {"numerical questions", 1},
          {"essays", 1},
          {"descriptions", 1},
          {"questions with partly right answers", 1},
          {"without four answers", 1},
          {"without a right answer", 1},
          {"that are not valid GIFT", 1}},
         {{"1", "true/false"}, {"3", "short-answer"}, {"5", "matching"}, {"7", "numerical"}, {"9", "essay"},
          {"13", "description"}, {"15", "several answers right in part"},
          {"17", "4 answers (2 right, 2 wrong)"}, {"19", "none of this question's answers is marked right"},
          {"21", "never closed"}}},
        {"gift as Moodle reads it: weights, the missing word, text formats", import_format::gift,
         "::W:: Which colour? {=%100%Red ~%-33.33333%Blue ~%0%Green ~%-100%Pink}\n\n"
         "Grant is {~buried =entombed ~living ~sleeping} in Grant's tomb.\n\n"
         "{=Yes ~No ~Maybe ~Never}, he said.\n\n"
         "::M:: [markdown] Where is **Francia** and _why_ my_var? {=*Europe* ~__Asia__ ~Peru ~Chad}\n\n"
         "[html]<p>Is <b>3 &lt; 4</b> or 3 < 4?</p><br>Say. {=[plain]<b>yes</b> ~no ~maybe ~never}\n\n"
         "[plain] Tags <b>stay</b> here {=a ~b ~c ~d}\n\n"
         "<i>Moodle's</i> own format lets HTML through {=a ~b ~c ~d}\n",
         {"Which colour?", "Red", "Blue", "Green", "Pink",
          "Grant is _____ in Grant's tomb.", "entombed", "buried", "living", "sleeping",
          "_____, he said.", "Yes", "No", "Maybe", "Never",
          "Where is Francia and why my_var?", "Europe", "Asia", "Peru", "Chad",
          "Is 3 < 4 or 3 < 4? Say.", "<b>yes</b>", "no", "maybe", "never",
          "Tags <b>stay</b> here", "a", "b", "c", "d",
          "Moodle's own format lets HTML through", "a", "b", "c", "d", "----"},
         {},
         {}},
        {"a forgotten \"}\" is named and the next question read on its own", import_format::gift,
         "::A:: First? {=a ~b\n~c ~d\n\n::B:: Second? {=e ~f ~g ~h}\n\nThird? {=i ~j\n~k\n\nFourth? {=l ~m ~n ~o}\n",
         {"Second?", "e", "f", "g", "h", "Fourth?", "l", "m", "n", "o", "----"},
         {{"that are not valid GIFT", 2}},
         {{"1", "never closed by a \"}\" (the question is taken to end on line 2)"},
          {"6", "never closed by a \"}\" (the question is taken to end on line 7)"}}},
        {"aiken as Moodle 4 reads it: no blank after the letter", import_format::aiken,
         "What is the capital of France?\nA)Paris\nB)Lyon\nC.Nice\nD)  Lille\nANSWER: A\n",
         {"What is the capital of France?", "Paris", "Lyon", "Nice", "Lille", "----"},
         {},
         {}},
    };
    for (const import_case& c : cases) expect_import(c);
    // What has no place in the game is left out, and said.
    const import_result r = import_questions(import_format::gift, "::T:: Q {=a#yes ~b ~c ~d####well}\n", 0);
    ASSERT_EQ(r.source.notes.size(), 2u);
    EXPECT_NE(r.source.notes[0].find("1 question title"), std::string::npos);
    EXPECT_NE(r.source.notes[1].find("2 pieces of feedback"), std::string::npos);
}

TEST(QuestionImport, OpenTriviaDb) {
    const std::string json = R"({"response_code":0,"results":[
        {"type":"multiple","difficulty":"hard","category":"Art","question":"Who painted &quot;Guernica&quot;?",
         "correct_answer":"Pablo Picasso","incorrect_answers":["Salvador Dal&iacute;","Joan Mir&oacute;","Frida Kahlo"]},
        {"type":"boolean","difficulty":"easy","question":"Is it?","correct_answer":"True","incorrect_answers":["False"]},
        {"type":"multiple","difficulty":"easy","question":"It&#039;s what?","correct_answer":"A &amp; B",
         "incorrect_answers":["C","D"]},
        {"type":"multiple","difficulty":"easy","question":"How many?","correct_answer":"7","incorrect_answers":[6,8,"9"]},
        {"type":"multiple","difficulty":"medium","question":"Which?","correct_answer":"x"}
    ]})";
    const import_case c = {
        "opentdb",
        import_format::opentdb,
        json,
        {"How many?", "7", "6", "8", "9", "----", "Who painted \"Guernica\"?", "Pablo Picasso", "Salvador Dalí",
         "Joan Miró", "Frida Kahlo", "----"},
        {{"true/false questions", 1}, {"without four answers", 1}, {"not in Open Trivia DB's form", 1}},
        {{"result 2", "true/false"}, {"result 3", "2 incorrect answers"}, {"result 5", "not a question"}},
        0};
    expect_import(c);
}

// A question bank as Moodle exports it by default.
TEST(QuestionImport, MoodleXml) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<quiz>
<!-- question: 0  -->
  <question type="category">
    <category><text>$course$/top/Default</text></category>
  </question>
  <question type="multichoice">
    <name><text>Spectrum</text></name>
    <questiontext format="html"><text><![CDATA[<p>What's between <b>orange</b> &amp; green?</p>]]></text></questiontext>
    <single>true</single>
    <answer fraction="-33.33333" format="html"><text>red</text><feedback format="html"><text>No</text></feedback></answer>
    <answer fraction="100" format="html"><text><![CDATA[<p>yellow</p>]]></text></answer>
    <answer fraction="0" format="plain_text"><text>blue &lt;i&gt;or&lt;/i&gt; so</text></answer>
    <answer fraction="0" format="markdown"><text>**violet**</text></answer>
  </question>
  <question type="truefalse">
    <questiontext format="html"><text>Is it?</text></questiontext>
    <answer fraction="100"><text>true</text></answer><answer fraction="0"><text>false</text></answer>
  </question>
  <question type="multichoice">
    <questiontext format="html"><text><![CDATA[Which? <img src="@@PLUGINFILE@@/a.png">]]></text></questiontext>
    <answer fraction="50"><text>a</text></answer><answer fraction="50"><text>b</text></answer>
    <answer fraction="-100"><text>c</text></answer><answer fraction="-100"><text>d</text></answer>
  </question>
  <question type="multichoice">
    <questiontext format="moodle_auto_format"><text>Three only?</text></questiontext>
    <answer fraction="100"><text>a</text></answer><answer fraction="0"><text>b</text></answer>
    <answer fraction="0"><text>c</text></answer>
  </question>
  <question type="essay"><questiontext format="html"><text>Write.</text></questiontext></question>
  <question type="ordering"><questiontext format="html"><text>Order.</text></questiontext></question>
</quiz>
)";
    const import_case c = {"moodle xml", import_format::moodlexml, xml,
                           {"What's between orange & green?", "yellow", "red", "blue <i>or</i> so", "violet", "----"},
                           {{"true/false questions", 1},
                            {"questions with partly right answers", 1},
                            {"without four answers", 1},
                            {"essays", 1},
                            {"ordering questions", 1}},
                           {{"16", "a true/false question"},
                            {"20", "several answers right in part"},
                            {"25", "3 answers (1 right, 2 wrong)"},
                            {"30", "an essay: the game asks only multiple-choice"},
                            {"31", "an ordering question"}}};
    expect_import(c);
    // Its own encoding, declared; and what is not Moodle's.
    const import_result latin = import_questions(
        import_format::moodlexml,
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><quiz><question type=\"multichoice\"><questiontext>"
        "<text>Caf\xE9?</text></questiontext><answer fraction=\"100\"><text>a</text></answer><answer fraction=\"0\">"
        "<text>b</text></answer><answer fraction=\"0\"><text>c</text></answer><answer fraction=\"0\"><text>d</text>"
        "</answer></question></quiz>",
        0);
    EXPECT_EQ(latin.text, "Café?\na\nb\nc\nd\n----\n");
    // Only the whole fraction makes an answer right; near it is right in part.
    for (const char* fraction : {"99.5", "99.99999", "0.5", "100.0", "100"}) {
        const import_result r = import_questions(
            import_format::moodlexml,
            std::string("<quiz><question type=\"multichoice\"><questiontext><text>Which?</text></questiontext>") +
                "<answer fraction=\"" + fraction + "\"><text>a</text></answer><answer fraction=\"0\"><text>b</text>" +
                "</answer><answer fraction=\"0\"><text>c</text></answer><answer fraction=\"0\"><text>d</text>" +
                "</answer></question></quiz>",
            0);
        const bool right = std::strtod(fraction, nullptr) >= 100;
        EXPECT_EQ(r.text, right ? "Which?\na\nb\nc\nd\n----\n" : "") << fraction;
    }
    EXPECT_NE(import_questions(import_format::moodlexml, "<quiz><question>\n<oops></quiz>", 0).source.unreadable.find(
                  "not well-formed XML"),
              std::string::npos);
    EXPECT_NE(import_questions(import_format::moodlexml, "<questions/>", 0).source.unreadable.find("stand in a <quiz>"),
              std::string::npos);
}

// The same response asked for in each of Open Trivia DB's encodings, one
// of them saved by a JSON viewer with a comment before it.
TEST(QuestionImport, OpenTriviaDbInEachOfItsEncodings) {
    const std::vector<std::string> written = {"Which Apollo mission landed first?", "Apollo 11", "Apollo 13",
                                              "Apollo 8", "\"Gemini\" 4", "----"};
    const std::string html = R"({"response_code":0,"results":[{"type":"multiple","difficulty":"easy",
        "question":"Which Apollo mission landed first?&lrm;","correct_answer":"Apollo 11",
        "incorrect_answers":["Apollo 13","Apollo 8","&quot;Gemini&quot; 4"]}]})";
    const std::string url3986 = R"({"response_code":0,"results":[{"type":"multiple","difficulty":"easy",
        "question":"Which%20Apollo%20mission%20landed%20first%3F","correct_answer":"Apollo%2011",
        "incorrect_answers":["Apollo%2013","Apollo%208","%22Gemini%22%204"]}]})";
    const std::string base64 = R"({"response_code":0,"results":[{"type":"bXVsdGlwbGU=","difficulty":"ZWFzeQ==",
        "question":"V2hpY2ggQXBvbGxvIG1pc3Npb24gbGFuZGVkIGZpcnN0Pw==","correct_answer":"QXBvbGxvIDEx",
        "incorrect_answers":["QXBvbGxvIDEz","QXBvbGxvIDg=","IkdlbWluaSIgNA=="]}]})";
    for (const std::string& source : {html, url3986, base64, "// saved from the API\n// 2024\n" + base64}) {
        const import_result r = import_questions(import_format::opentdb, source, 0);
        ASSERT_TRUE(r.source.readable) << r.source.unreadable;
        EXPECT_EQ(r.text, lines_of(written)) << source;
        EXPECT_FALSE(import_left_something_out(r));
    }
    EXPECT_NE(import_questions(import_format::opentdb, base64, 0).source.notes.at(0).find("base64"), std::string::npos);
    // A comment line puts the JSON's own error on its real line.
    const import_result broken = import_questions(import_format::opentdb, "// header\n{\"results\": [\n oops]}", 0);
    EXPECT_NE(broken.source.unreadable.find("3: this is not JSON"), std::string::npos) << broken.source.unreadable;
}

// Every text changed on its way in is listed with its place, and the letter
// the game cannot draw named; invisible characters go with a note. What the
// game draws (the Spanish marks, a no-break space) is kept as written.
TEST(QuestionImport, EveryChangedTextIsListed) {
    const std::string source = header +
                               "¿Qué es?,¡Sí!,No,Tal vez,Nunca\n"
                               "Plain?,a,b,c,d\n"
                               "Mark\xE2\x80\x8E"
                               "ed?,a\xC2\xA0"
                               "b,c,d,e\n"
                               "Ŵyn?,a\xE2\x80\x89"
                               "b,c,d,e\n";
    const import_result r = import_questions(import_format::csv, source, 0);
    EXPECT_EQ(r.text, lines_of({"¿Qué es?",
                                "¡Sí!",
                                "No",
                                "Tal vez",
                                "Nunca",
                                "Plain?",
                                "a",
                                "b",
                                "c",
                                "d",
                                "Marked?",
                                "a\xC2\xA0"
                                "b",
                                "c",
                                "d",
                                "e",
                                "Wyn?",
                                "a b",
                                "c",
                                "d",
                                "e",
                                "----"}));
    EXPECT_EQ(import_changes(r),
              (std::vector<std::string>{"4: the question changed: \"Mark<LRM>ed?\" -> \"Marked?\"",
                                        "5: the question changed: \"Ŵyn?\" -> \"Wyn?\" (the game has no glyph for 'Ŵ')",
                                        "5: the right answer changed: \"a\xE2\x80\x89"
                                        "b\" -> \"a b\""}));
    EXPECT_EQ(r.invisible, 2);
    ASSERT_EQ(r.source.notes.size(), 1u);
    EXPECT_NE(r.source.notes[0].find("2 invisible formatting characters"), std::string::npos);
    EXPECT_EQ(import_summary(r).back(), "characters changed to their plain forms: 3 in 3 texts, each listed above");
    EXPECT_EQ(import_summary(r, true).back(),
              "characters changed to their plain forms: 3 in 3 texts (--quiet leaves out which)");
}

// A stage holds what the game plays as one stage, and the stages come out
// exactly as the summary counts them.
TEST(QuestionImport, AStageHoldsWhatTheGamePlaysAsOneStage) {
    for (const int rows : {import_stage_limit, import_stage_limit + 1, 215}) {
        std::string source = "question,right,wrong1,wrong2,wrong3,stage\n";
        for (int i = 0; i < rows; ++i) source += "Q" + std::to_string(i) + ",a,b,c,d,1\n";
        source += "Last,a,b,c,d,2\n";
        const import_result r = import_questions(import_format::csv, source, 0);
        SCOPED_TRACE(rows);
        EXPECT_EQ(r.per_stage[1], import_stage_limit);
        EXPECT_EQ(r.per_stage[2], 1);
        // (Past three alike, the rest are said in one line.)
        EXPECT_EQ(static_cast<int>(r.source.problems.size()), std::min(rows - import_stage_limit, 4));
        if (rows > import_stage_limit) {
            EXPECT_EQ(r.source.skipped.begin()->second, rows - import_stage_limit);
        }
        if (rows > import_stage_limit) {
            EXPECT_EQ(r.source.problems[0].where, std::to_string(2 + import_stage_limit));
            EXPECT_NE(r.source.problems[0].message.find("stage 1 holds 199 questions already"), std::string::npos);
        }
        // The game reads the stages as reported.
        const file_groups played = read_groups(r.text, question_form::plain);
        EXPECT_EQ(played.stage_sizes, (std::vector<int>{import_stage_limit, 1}));
    }
}

TEST(QuestionImport, SourcesNotInTheirFormatAtAllAreNotRead) {
    const struct {
        import_format format;
        std::string source;
        std::string words;
    } cases[] = {
        {import_format::csv, "a,b,c\n1,2,3\n", "1: the first row must name the columns"},
        {import_format::csv, "question,right,wrong1,wrong3\n", "it has no wrong2"},
        {import_format::csv, "question,right,wrong1,wrong2,wrong3,Right\n", "names the column \"right\" twice"},
        {import_format::csv, "", "the file is empty"},
        {import_format::opentdb, "{\"results\": [1, 2,\n oops]}", "2: this is not JSON from byte"},
        {import_format::opentdb, "{\"questions\": []}", "no list \"results\""},
    };
    for (const auto& c : cases) {
        const import_result r = import_questions(c.format, c.source, 0);
        EXPECT_FALSE(r.source.readable) << c.source;
        EXPECT_NE(r.source.unreadable.find(c.words), std::string::npos) << r.source.unreadable;
        EXPECT_TRUE(r.text.empty());
    }
}

// (The plain-text rules have their own table of cases: import_plain_text_test.)
TEST(QuestionImport, HtmlReferencesAreDecoded) {
    EXPECT_EQ(decode_html_entities("&quot;a&quot; &amp;amp; &#039;b&#x27; &eacute; &nosuch; & &#0; &#xD800;"),
              "\"a\" &amp; 'b' \xC3\xA9 &nosuch; & &#0; &#xD800;");
}

namespace {

// The questions of a file as the game reads them: stage, then the five texts.
std::vector<std::vector<std::string>> as_played(const std::string& file) {
    std::vector<std::vector<std::string>> out;
    for (const question_group& g : read_groups(file, question_form::detect).groups) {
        std::vector<std::string> one = {std::to_string(g.stage)};
        for (const std::string& t : g.texts) one.push_back(t);
        out.push_back(one);
    }
    return out;
}

}  // namespace

TEST(QuestionExport, ExportThenImportGivesTheSameQuestionsBack) {
    std::vector<std::string> lines;
    const char* const awkward[] = {"Commas, \"quotes\" and (brackets)?", " blanks at the ends ", "a;b:c", "x\\y", "'"};
    for (int s = 1; s <= 4; ++s) {
        for (int g = 0; g < 16; ++g) {
            lines.push_back("Question " + std::to_string(s) + "." + std::to_string(g) + " " + awkward[g % 5]);
            for (int a = 0; a < 4; ++a) lines.push_back(std::string(awkward[(g + a) % 5]) + std::to_string(a));
        }
        lines.push_back("----");
    }
    const std::string plain = lines_of(lines);
    const std::string enciphered = join_lines(encipher_text(split_lines(plain)));
    for (const std::string& file : {plain, enciphered, join_lines(encipher_text(split_lines(plain))) + "\x1a"}) {
        const export_result out = export_csv(file, question_form::detect);
        EXPECT_TRUE(out.left_out.empty());
        EXPECT_EQ(out.questions, 64);
        const import_result back = import_questions(import_format::csv, out.csv, 0);
        EXPECT_FALSE(import_left_something_out(back)) << listing(back.source.problems);
        EXPECT_EQ(back.text, plain);
    }
}

TEST(QuestionExport, WhatASpreadsheetCannotHoldIsSaid) {
    const std::string file = lines_of({"Q", "a", "b", "c", "d", "----", "----", "R", "a", "b", "c", "d", "----", "S", "a"});
    const export_result out = export_csv(file, question_form::plain);
    EXPECT_EQ(out.questions, 2);
    ASSERT_EQ(out.left_out.size(), 2u);
    EXPECT_EQ(out.left_out[0].line, 14);  // the text at the end that makes no group
    EXPECT_EQ(out.left_out[1].line, 7);   // the empty second stage
    EXPECT_NE(out.left_out[1].message.find("stage 2 has no questions"), std::string::npos);
}

// Files the game reads otherwise than an editor shows them: export writes
// the texts the game's reader gives, and names each line that differs.
TEST(QuestionExport, MalformedLinesAreExportedAsTheGameShowsThemAndSaid) {
    const std::string group_tail = lines_of({"a", "b", "c", "d", "----"});
    struct case_ {
        const char* what;
        std::string file;
        question_form form;
        int line;
        const char* words;
    } cases[] = {
        {"a byte-order mark before an enciphered file",
         "\xEF\xBB\xBF" + join_lines(encipher_text(split_lines(lines_of({"Q?"}) + group_tail))),
         question_form::enciphered, 1, "byte-order mark"},
        {"a NUL inside a line", lines_of({std::string("Q?\0hidden", 9)}) + group_tail, question_form::plain, 1,
         "only up to its NUL"},
    };
    for (const case_& c : cases) {
        // What the game reads: an enciphered file as it is, a plain one as
        // encode writes it.
        const std::string game_reads =
            c.form == question_form::plain ? join_lines(encipher_text(split_lines(c.file))) : c.file;
        std::istringstream in(game_reads);
        question_reader reader(in);
        const question* qs = reader.stage.qs;
        const int16_t& qs_in_stage = reader.stage.qs_in_stage;
        reader.read_first_line();
        reader.read_stage();
        ASSERT_EQ(qs_in_stage, 1) << c.what;
        const std::vector<std::string> shown = {qs[0].q, qs[0].ans[0], qs[0].ans[1], qs[0].ans[2], qs[0].ans[3]};

        const file_groups got = read_groups(c.file, c.form);
        EXPECT_EQ(got.groups.size(), 1u) << c.what;
        if (got.groups.size() == 1) {
            EXPECT_EQ(std::vector<std::string>(got.groups[0].texts, got.groups[0].texts + 5), shown) << c.what;
        }
        const export_result out = export_csv(c.file, c.form);
        EXPECT_TRUE(out.left_out.empty()) << c.what;
        EXPECT_EQ(out.shown_otherwise.size(), 1u) << c.what;
        if (out.shown_otherwise.size() != 1) continue;
        EXPECT_EQ(out.shown_otherwise[0].line, c.line) << c.what;
        EXPECT_NE(out.shown_otherwise[0].message.find(c.words), std::string::npos)
            << c.what << ": " << out.shown_otherwise[0].message;
    }
}

// Whatever the shipped quiz holds today, a spreadsheet brings it back as it
// was: the same questions, answers and stages in the same order.
TEST(QuestionExport, TheShippedQuizComesBackUnchangedThroughASpreadsheet) {
    std::ifstream source(TARNWICK_SOURCE_DIR "/data/quiz.txt", std::ios::binary);
    ASSERT_TRUE(source) << "no data/quiz.txt";
    std::ostringstream text;
    text << source.rdbuf();
    const export_result out = export_csv(text.str(), question_form::plain);
    EXPECT_TRUE(out.left_out.empty());
    const import_result back = import_questions(import_format::csv, out.csv, 0);
    EXPECT_EQ(listing(back.source.problems), "");
    EXPECT_FALSE(import_left_something_out(back));
    EXPECT_EQ(back.changed, 0);
    const auto before = as_played(text.str()), after = as_played(back.text);
    EXPECT_GT(before.size(), 0u);
    EXPECT_EQ(after, before);
}

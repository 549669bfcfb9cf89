// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet layouts teachers' files come in, known by the names in their
// first row: the right answer as a text beside three wrong ones, or named
// among four options by its letter, its number or its text, or options
// joined in one cell; and Kahoot's template however it was saved.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "import/question_import.h"

namespace {

// Holds the import of sheets to its rules: which headers are known, which rows are skipped and
// with what message, and how cells are read from CSV and from workbooks. Each test passes a sheet
// to import_questions and looks at the text, at the problems with their line, or at the notes.
// Many sheets here are one question laid out differently, so they share this expected text: the
// right answer first, then the wrong ones in the order the sheet has them.
const std::string peru = "Capital of Peru?\nLima\nQuito\nCusco\nLa Paz\n----\n";

std::string fixture(const std::string& name) {
    // Opened as binary because the workbooks read through here are not text.
    std::ifstream in(TARNWICK_SOURCE_DIR "/tests/fixtures/import/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

// "Answer" is read by its neighbours: beside three "Wrong answer" columns it holds the right text
// itself, beside four options it names one of them. With the options Quito, Lima, Cusco, La Paz,
// the cells "b)", "2", "B" and "lima" all lead to Lima. The last two sheets also show that a
// semicolon may separate the cells, that options joined by "|" may have spaces round it, and that
// the columns may stand in another order.
TEST(SheetLayouts, TheCommonLayoutsAreKnownByTheirHeaders) {
    const char* const sheets[] = {
        "question,right,wrong1,wrong2,wrong3\nCapital of Peru?,Lima,Quito,Cusco,La Paz\n",
        "Question,Right Answer,Wrong 1,Wrong 2,Wrong 3\nCapital of Peru?,Lima,Quito,Cusco,La Paz\n",
        "Question,Answer,Wrong answer 1,Wrong answer 2,Wrong answer 3\nCapital of Peru?,Lima,Quito,Cusco,La Paz\n",
        "Question,Correct,Incorrect,Incorrect,Incorrect\nCapital of Peru?,Lima,Quito,Cusco,La Paz\n",
        // The right one among options, by its text, its letter or its number.
        "Question,A,B,C,D,Correct Answer\nCapital of Peru?,Quito,Lima,Cusco,La Paz,Lima\n",
        "Question,Option A,Option B,Option C,Option D,Answer\nCapital of Peru?,Quito,Lima,Cusco,La Paz,b)\n",
        "Question,Option 1,Option 2,Option 3,Option 4,Correct Answer\nCapital of Peru?,Quito,Lima,Cusco,La Paz,2\n",
        "question_text,answer_1,answer_2,answer_3,answer_4,correct_answer\nCapital of Peru?,Quito,Lima,Cusco,La Paz,"
        "lima\n",
        "Question;Options;Answer\nCapital of Peru?;Quito | Lima | Cusco | La Paz;B\n",
        "Answer,Question,Choices\nLima,Capital of Peru?,Quito|Lima|Cusco|La Paz\n",
    };
    for (const char* csv : sheets) {
        const import_result r = import_questions(import_format::csv, csv, 0);
        EXPECT_TRUE(r.source.readable) << csv << r.source.unreadable;
        EXPECT_EQ(r.text, peru) << csv;
    }
}

TEST(SheetLayouts, ARightAnswerNamingNoOptionIsSkippedWithItsRow) {
    const std::string csv =
        "Question,A,B,C,D,Answer\n"
        "Capital of Peru?,Quito,Lima,Cusco,La Paz,E\n"
        "Capital of Chile?,Santiago,Lima,,Quito,A\n"
        "Capital of Peru?,Quito,Lima,Cusco,La Paz,\n"
        "Capital of Peru?,Quito,Lima,Cusco,La Paz,2\n";
    const import_result r = import_questions(import_format::csv, csv, 0);
    ASSERT_TRUE(r.source.readable) << r.source.unreadable;
    EXPECT_EQ(r.text, peru);
    // An ASSERT, because the lines below index the list up to 2.
    ASSERT_EQ(r.source.problems.size(), 3u);
    EXPECT_EQ(r.source.problems[0].where, "2");
    EXPECT_NE(r.source.problems[0].message.find("\"E\" is neither the letter"), std::string::npos);
    EXPECT_NE(r.source.problems[1].message.find("3 options"), std::string::npos);
    EXPECT_NE(r.source.problems[2].message.find("the correct answer is empty"), std::string::npos);
    // Options with no right answer column: the layout it lacks is said.
    const import_result lacking = import_questions(import_format::csv, "Question,A,B,C,D\nQ,a,b,c,d\n", 0);
    // A missing column is a fault of the whole sheet, so it is expected in unreadable and not as a
    // problem for each row.
    EXPECT_FALSE(lacking.source.readable);
    EXPECT_NE(lacking.source.unreadable.find("it has no correct answer"), std::string::npos)
        << lacking.source.unreadable;
}

// Each workbook is read twice, once as kahoot and once as a plain sheet, and the two texts must
// agree. That needs no copy of the template's questions here.
TEST(SheetLayouts, KahootsTemplateIsKnownInEveryForm) {
    // Only the words printed when the comparison fails, not a value that is compared.
    const char* const expected = "import kahoot and import of the same workbook as a sheet";
    for (const char* file : {"kahoot-template.xlsx", "kahoot-template.ods"}) {
        const std::string book = fixture(file);
        const bool xlsx = std::string(file).find("xlsx") != std::string::npos;
        const import_result as_kahoot = import_questions(import_format::kahoot, book, 0);
        const import_result as_sheet = import_questions(xlsx ? import_format::xlsx : import_format::ods, book, 0);
        ASSERT_TRUE(as_sheet.source.readable) << file << ": " << as_sheet.source.unreadable;
        // Without this, two imports that both found nothing would have equal texts and pass.
        EXPECT_GT(as_sheet.imported, 0) << file;
        EXPECT_EQ(as_sheet.text, as_kahoot.text) << expected;
    }
    // The row of names is the third here, after a title row and an empty one, and its names carry
    // extra words such as "- max 75 characters". The answer 2 picks the second option, Lima; the
    // leading number and the time limit must not end up in the question.
    const std::string csv =
        "Kahoot Quiz Template,,,,,,\n,,,,,,\n"
        ",Question - max 120 characters,Answer 1 - max 75 characters,Answer 2,Answer 3,Answer 4,"
        "Time limit (sec),Correct answer(s) - choose at least one\n"
        "1,Capital of Peru?,Quito,Lima,Cusco,La Paz,20,2\n";
    const import_result r = import_questions(import_format::csv, csv, 0);
    EXPECT_EQ(r.text, peru) << r.source.unreadable;
}

TEST(SheetText, AQuoteNeverClosedIsNamedAndTheRowsAfterItRead) {
    const std::string csv =
        "question,right,wrong1,wrong2,wrong3\n"
        "One?,a,b,c,d\n"
        "\"Two?,a,b,c,d\n"  // line 3: never closed
        "Three?,a,b,c,d\n"
        "A 5\" screen?,a,b,c,d\n"  // a quote inside a field is a character
        "\"Five\"?,a,b,c,d\n"      // a quote that closes a field must end it
        "Six?,a,b,c,d\n";
    const import_result r = import_questions(import_format::csv, csv, 0);
    EXPECT_EQ(r.text, "One?\na\nb\nc\nd\nThree?\na\nb\nc\nd\nA 5\" screen?\na\nb\nc\nd\nSix?\na\nb\nc\nd\n----\n");
    ASSERT_EQ(r.source.problems.size(), 2u);
    EXPECT_EQ(r.source.problems[0].where, "3");
    EXPECT_NE(r.source.problems[0].message.find(
                  "never closed: read so, it would take the 2 lines after it, to line 5, into one cell"),
              std::string::npos)
        << r.source.problems[0].message;
    EXPECT_EQ(r.source.problems[1].where, "6");
    EXPECT_NE(r.source.problems[1].message.find("not valid CSV at line 6"), std::string::npos);
}

TEST(SheetText, ALongRunOfOneProblemIsSaidOnceWithItsCountAndFirstLines) {
    std::string csv = "question,right,wrong1,wrong2,wrong3\n";
    for (int i = 0; i < 1000; ++i) csv += "Question " + std::to_string(i) + "?,a,b,c,d\n";
    csv += "Odd one?,a,,,\n";
    const import_result r = import_questions(import_format::csv, csv, 0);
    EXPECT_EQ(r.imported, import_stage_limit);
    ASSERT_EQ(r.source.problems.size(), 5u);
    EXPECT_EQ(r.source.problems[0].where, "201");
    EXPECT_EQ(r.source.problems[2].where, "203");
    EXPECT_EQ(r.source.problems[3].where, "204");
    // 46 is the length of the expected beginning; what follows the colon is left unchecked.
    EXPECT_EQ(r.source.problems[3].message.substr(0, 46), "the same for 798 more, the last on line 1001: ");
    EXPECT_EQ(r.source.problems[4].where, "1002");
    // The count by reason covers all 801 rows, although the list of problems is shortened.
    EXPECT_EQ(r.source.skipped.at("past the 199 a stage holds"), 801);
    // Four alike are said in full: "the same for 1 more" would save nothing.
    std::string four = "question,right,wrong1,wrong2,wrong3\n";
    for (int i = 0; i < 203; ++i) four += "Question " + std::to_string(i) + "?,a,b,c,d\n";
    const import_result f = import_questions(import_format::csv, four, 0);
    ASSERT_EQ(f.source.problems.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(f.source.problems[i].where, std::to_string(201 + i));
        // Equal messages show that the fourth is not a summary of the rest.
        EXPECT_EQ(f.source.problems[i].message, f.source.problems[0].message);
    }
}

// Each case is one cell as it was exported and as it came back after being saved in a spreadsheet.
// The note has to give the line, both values and a likely cause: 007 turned into 7 was taken for a
// number, while Lyon for Paris is simply a change.
TEST(SheetText, AgainstTheExportEveryChangedCellIsNamed) {
    const std::string header = "question,right,wrong1,wrong2,wrong3\n";
    const struct {
        const char* exported;
        const char* saved;
        const char* said;
    } cases[] = {
        {"1e5", "100000", "took it for a number"},
        {"-0", "0", "took it for a number"},
        {"12345678901234567890", "1.23456789012346E+019", "in powers of ten with 15 digits at most"},
        {"50%", "50.00%", "a number format of its own"},
        {"$5", "$5.00", "a number format of its own"},
        {"(1)", "-1", "a number format of its own"},
        {"007", "7", "took it for a number"},
        {"Paris", "Lyon", "it has changed since"},
    };
    for (const auto& c : cases) {
        const std::string exported = header + "Which?," + c.exported + ",b,c,d\n";
        const std::string saved = header + "Which?," + c.saved + ",b,c,d\n";
        import_options o;
        // The options hold a pointer, so the exported text must live until the import has
        // returned.
        o.exported = &exported;
        const import_result r = import_questions(import_format::csv, saved, o);
        // The notes are joined because the test does not fix which place in the list the wanted
        // one has.
        std::string notes;
        for (const std::string& n : r.source.notes) notes += n + "\n";
        EXPECT_NE(notes.find(std::string("line 2: the right answer \"") + c.saved + "\" was \"" + c.exported + "\""),
                  std::string::npos)
            << notes;
        EXPECT_NE(notes.find(c.said), std::string::npos) << notes;
    }
}

TEST(SheetText, WorkbookCellsAreReadAsTheyShowInEveryNumberFormat) {
    // The same sheet saved by LibreOffice as .xlsx and as .ods: fractions,
    // currency, powers of ten, a percentage, a time, General 1/3.
    const import_result xlsx = import_questions(import_format::xlsx, fixture("number-formats.xlsx"), 0);
    // Two file formats of one sheet must give one text, so a rule applied to only one of them
    // shows up on the next line.
    const import_result ods = import_questions(import_format::ods, fixture("number-formats.ods"), 0);
    EXPECT_EQ(xlsx.text, ods.text);
    // Cells come in as displayed, not as the stored number: the space before 1/2 stays, and a
    // third shows 15 digits.
    EXPECT_EQ(xlsx.text,
              "Half of one?\n 1/2\n 1/4\n1 1/2\n2\n"
              "A coffee costs?\n$1.50\n$1,234.50\n1.23E+07\n50%\n"
              "Noon is?\n12:00\n0.333333333333333\n-3\n100000\n----\n");
    // A formula written with no value saved is named as such, not as empty.
    const import_result unsaved = import_questions(import_format::xlsx, fixture("formula-unsaved.xlsx"), 0);
    std::string notes;
    for (const std::string& n : unsaved.source.notes) notes += n + "\n";
    EXPECT_NE(notes.find("1 cell holds a formula with no value saved (the first in row 4)"), std::string::npos)
        << notes;
}

TEST(SheetLayouts, ColumnsNamedByHand) {
    import_options o;
    // One name for each column from left to right, in the same words a header could use; both
    // imports below use this list.
    o.columns = {"question", "a", "b", "c", "d", "answer"};
    // A sheet without a row of names: every row a question.
    const import_result bare = import_questions(import_format::csv, "Capital of Peru?,Quito,Lima,Cusco,La Paz,B\n", o);
    EXPECT_EQ(bare.text, peru) << bare.source.unreadable;
    // Names of its own the import does not know: the row passed over, said.
    const import_result own =
        import_questions(import_format::csv, "Frage,A,B,C,D,Antwort\nCapital of Peru?,Quito,Lima,Cusco,La Paz,B\n", o);
    // The sheet's own first row must not come in as a question, or the text would hold more than
    // the one expected.
    EXPECT_EQ(own.text, peru) << own.source.unreadable;
    ASSERT_FALSE(own.source.notes.empty());
    EXPECT_NE(own.source.notes[0].find("row 1 names the columns itself: passed over"), std::string::npos);
    // A column left out with "-".
    o.columns = {"-", "question", "right", "wrong1", "wrong2", "wrong3"};
    const import_result skipped_column =
        import_questions(import_format::csv, "7,Capital of Peru?,Lima,Quito,Cusco,La Paz\n", o);
    // The 7 stands under "-", so it must appear nowhere in the text.
    EXPECT_EQ(skipped_column.text, peru) << skipped_column.source.unreadable;
}

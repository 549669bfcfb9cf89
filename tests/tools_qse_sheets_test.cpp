// SPDX-License-Identifier: GPL-3.0-or-later
// Spreadsheets as their programs really write them: workbooks of LibreOffice
// and Excel read as the text their cells show and written with every cell
// as text, so that a quiz comes back exactly; CSV with other separators and
// in other encodings; what a spreadsheet's conversions did, said by line;
// Kahoot's template.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/question_import.h"
#include "import/workbook.h"
#include "tools/qse/question_export.h"

namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(TARNWICK_SOURCE_DIR "/tests/fixtures/import/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string listing(const std::vector<import_problem>& problems) {
    std::string out;
    for (const import_problem& p : problems) out += p.where + ": " + p.message + "\n";
    return out;
}

std::string notes_of(const import_result& r) {
    std::string out;
    for (const std::string& n : r.source.notes) out += n + "\n";
    return out;
}

// UTF-16 of ASCII (and Latin-1) text, with or without its byte-order mark.
std::string utf16le(const std::string& latin1, bool bom) {
    std::string out = bom ? "\xFF\xFE" : "";
    for (char c : latin1) {
        out += c;
        out += '\0';
    }
    return out;
}

}  // namespace

// Exported as a workbook, a quiz comes back exactly: from our own file, and
// from the file LibreOffice writes after opening and saving it.
TEST(QuestionSheets, WorkbooksGiveTheQuizBackExactly) {
    const std::string quiz = fixture("awkward-quiz.txt");
    for (const export_format format : {export_format::ods, export_format::xlsx}) {
        const export_result out = export_questions(quiz, question_form::plain, format);
        EXPECT_TRUE(out.left_out.empty());
        ASSERT_TRUE(looks_like_zip(out.csv));
        const import_result back =
            import_questions(format == export_format::ods ? import_format::ods : import_format::xlsx, out.csv, 0);
        ASSERT_TRUE(back.source.readable) << back.source.unreadable;
        EXPECT_EQ(back.text, quiz);
        EXPECT_FALSE(import_left_something_out(back)) << listing(back.source.problems);
        EXPECT_EQ(back.read_as, "the sheet \"Questions\"");
    }
    for (const auto& [name, format] : {std::pair{"saved-by-libreoffice.ods", import_format::ods},
                                       std::pair{"saved-by-libreoffice.xlsx", import_format::xlsx}}) {
        const import_result r = import_questions(format, fixture(name), 0);
        ASSERT_TRUE(r.source.readable) << name << ": " << r.source.unreadable;
        EXPECT_EQ(r.text, quiz) << name;
        EXPECT_EQ(notes_of(r), "") << name;
    }
}

// Cells of numbers, dates and times are read as the spreadsheet shows them,
// by their number formats, and dates are said.
TEST(QuestionSheets, NumbersAndDatesAreReadAsTheyShow) {
    const import_result r = import_questions(import_format::xlsx, fixture("typed-then-saved.xlsx"), 0);
    ASSERT_TRUE(r.source.readable) << r.source.unreadable;
    EXPECT_EQ(r.text, "When?\n2026-01-02\n12:30:00 PM\n1000\n0.5\nHow much?\n50.00%\n-7\n3.25\nTRUE\n----\n");
    ASSERT_EQ(r.source.notes.size(), 1u) << notes_of(r);
    EXPECT_NE(r.source.notes[0].find("2 cells hold a date or a time (the first in row 2)"), std::string::npos);
}

// The parts of each format real files use, written by hand: the sheet
// named, rows and cells repeated, what a cell's paragraphs show (a comment
// is no part of it), shared and inline strings, cells by their reference,
// number formats, a 1904 date.
TEST(QuestionSheets, EachWorkbookFormatIsReadAsItsCellsShow) {
    import_options o;
    o.sheet = "Quiz";
    const import_result ods = import_questions(import_format::ods, fixture("hand-written.ods"), o);
    ASSERT_TRUE(ods.source.readable) << ods.source.unreadable;
    const std::string group = "Two   blanks, a span and a second line?\n007\nsame\nsame\nkept without a paragraph\n";
    EXPECT_EQ(ods.text, group + group + "----\n");
    ASSERT_EQ(ods.changes.size(), 2u);
    EXPECT_EQ(ods.changes[0].where, "4");
    EXPECT_EQ(ods.changes[1].where, "5");
    EXPECT_EQ(ods.changes[0].before, "Two   blanks, a span\tand\na second line?");
    EXPECT_EQ(ods.read_as, "the sheet \"Quiz\" (of 2; --sheet NAME reads another)");

    const import_result xlsx = import_questions(import_format::xlsx, fixture("hand-written.xlsx"), o);
    ASSERT_TRUE(xlsx.source.readable) << xlsx.source.unreadable;
    EXPECT_EQ(xlsx.text, "Rich text?\n007\n1,000.0\nformula result\ninline\n"
                         "Dates?\n1904-01-01\n12.50%\nTRUE\n0.1\n----\n");
    EXPECT_EQ(xlsx.source.problems.size(), 0u) << listing(xlsx.source.problems);
    ASSERT_EQ(xlsx.source.notes.size(), 1u) << notes_of(xlsx);
    EXPECT_NE(xlsx.source.notes[0].find("1 cell holds a date or a time (the first in row 6)"), std::string::npos);
    // Without --sheet, the first sheet, which has no questions.
    EXPECT_FALSE(import_questions(import_format::xlsx, fixture("hand-written.xlsx"), 0).source.readable);
}

TEST(QuestionSheets, TheShippedQuizComesBackUnchangedThroughAWorkbook) {
    std::ifstream source(TARNWICK_SOURCE_DIR "/data/quiz.txt", std::ios::binary);
    std::ostringstream text;
    text << source.rdbuf();
    const std::string csv_back = import_questions(import_format::csv, export_csv(text.str(), question_form::plain).csv, 0).text;
    for (const auto& [e, i] : {std::pair{export_format::ods, import_format::ods}, std::pair{export_format::xlsx, import_format::xlsx}}) {
        const export_result out = export_questions(text.str(), question_form::plain, e);
        EXPECT_TRUE(out.left_out.empty());
        const import_result back = import_questions(i, out.csv, 0);
        EXPECT_EQ(back.text, csv_back);
        EXPECT_FALSE(import_left_something_out(back)) << listing(back.source.problems);
    }
}

// Opened with a spreadsheet's default settings and saved, the CSV lost its
// texts' forms; held against the export, each is said with its line.
TEST(QuestionSheets, ASpreadsheetsConversionsAreSaidByLine) {
    const std::string exported = fixture("awkward-quiz.csv");
    import_options o;
    o.exported = &exported;
    const import_result r = import_questions(import_format::csv, fixture("opened-and-saved.csv"), o);
    ASSERT_TRUE(r.source.readable);
    const std::vector<std::string> expected = {
        "line 2: the right answer \"7\" was \"007\" in the export (line 2): a spreadsheet took it for a number",
        "line 2: the first wrong answer \"1000\" was \"1,000\" in the export (line 2): a spreadsheet took it for a number",
        "line 2: the third wrong answer \"1.5\" was \"1.50\" in the export (line 2): a spreadsheet took it for a number",
        "line 3: the first wrong answer \"44\" was \"+44\" in the export (line 3): a spreadsheet took it for a number",
        "line 3: the second wrong answer \"2\" was \"=1+1\" in the export (line 3): a spreadsheet took it for a "
        "formula, and kept what it works out to",
        "line 5: the right answer \"1000\" was \"1,000\" in the export (line 5): a spreadsheet took it for a number",
    };
    ASSERT_EQ(r.source.notes.size(), expected.size() + 1) << notes_of(r);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(r.source.notes[i], expected[i]);
    EXPECT_NE(r.source.notes.back().find("Format quoted field as text"), std::string::npos);
    // Rows moved about are matched by their question; a date made of "1/2" shows too.
    const std::string rearranged = "question,stage,right,wrong1,wrong2,wrong3\n"
                                   "How many?,2,1000,TRUE,0.5,-7\n"
                                   "Which agent is 007?,1,007,\"1,000\",01/02/26,1.50\n";
    const import_result m = import_questions(import_format::csv, rearranged, o);
    ASSERT_EQ(m.source.notes.size(), 3u) << notes_of(m);
    EXPECT_EQ(m.source.notes[0].compare(0, 46, "line 2: the right answer \"1000\" was \"1,000\" in"), 0) << m.source.notes[0];
    EXPECT_NE(m.source.notes[1].find("line 3: the second wrong answer \"01/02/26\" was \"1/2\" in the export (line 2): "
                                     "a spreadsheet took it for a date or a time"),
              std::string::npos)
        << m.source.notes[1];
    // Without the export, what only a spreadsheet writes is still seen.
    const import_result alone = import_questions(
        import_format::csv, "question,right,wrong1,wrong2,wrong3\nWhen?,12:00:00 PM,01/02/26,1/2,noon\n", 0);
    ASSERT_EQ(alone.source.notes.size(), 3u) << notes_of(alone);
    EXPECT_NE(alone.source.notes[0].find("line 2: the right answer \"12:00:00 PM\" looks like a date or a time"),
              std::string::npos);
    EXPECT_NE(alone.source.notes[1].find("the first wrong answer \"01/02/26\""), std::string::npos);
}

// Separators and encodings are found out and said; --separator and
// --encoding decide them instead.
TEST(QuestionSheets, SeparatorsAndEncodingsAreFoundOut) {
    std::string plain;
    for (const char* l : {"Café?", "Oui", "Non", "Peut-être", "Jamais", "----"}) plain += std::string(l) + "\n";
    const struct {
        const char* what;
        import_format format;
        std::string source;
        std::string separator, encoding;
        std::string read_as;
    } cases[] = {
        {"semicolons, as Excel writes CSV in much of Europe", import_format::csv,
         "question;right;wrong1;wrong2;wrong3\r\nCaf\xC3\xA9?;Oui;Non;Peut-\xC3\xAAtre;Jamais\r\n", "", "",
         "UTF-8, separated by semicolons"},
        {"a byte-order mark and tabs under import csv", import_format::csv,
         "\xEF\xBB\xBFquestion\tright\twrong1\twrong2\twrong3\nCaf\xC3\xA9?\tOui\tNon\tPeut-\xC3\xAAtre\tJamais\n", "", "",
         "UTF-8 (with a byte-order mark), separated by tabs"},
        {"Windows-1252 with semicolons", import_format::csv,
         "question;right;wrong1;wrong2;wrong3\nCaf\xE9?;Oui;Non;Peut-\xEAtre;Jamais\n", "", "",
         "Windows-1252, separated by semicolons"},
        {"Excel's Unicode text: UTF-16 with its mark, tabs", import_format::tsv,
         utf16le("question\tright\twrong1\twrong2\twrong3\r\nCaf\xE9?\tOui\tNon\tPeut-\xEAtre\tJamais\r\n", true), "", "",
         "UTF-16 (little-endian), separated by tabs"},
        {"UTF-16 without its mark", import_format::csv,
         utf16le("question,right,wrong1,wrong2,wrong3\nCaf\xE9?,Oui,Non,Peut-\xEAtre,Jamais\n", false), "", "",
         "UTF-16 (little-endian), separated by commas"},
        {"told: a bar and Windows-1252", import_format::csv,
         "question|right|wrong1|wrong2|wrong3\nCaf\xE9?|Oui|Non|Peut-\xEAtre|Jamais\n", "|", "windows-1252",
         "Windows-1252, separated by '|'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        import_options o;
        o.separator = c.separator;
        o.encoding = c.encoding;
        const import_result r = import_questions(c.format, c.source, o);
        ASSERT_TRUE(r.source.readable) << r.source.unreadable;
        EXPECT_EQ(r.text, plain) << listing(r.source.problems);
        EXPECT_EQ(r.read_as, c.read_as);
        EXPECT_EQ(import_summary(r).front(), "read as " + c.read_as);
    }
    // A UTF-8 file with one stray byte stays UTF-8: the row with it is named.
    const import_result stray = import_questions(
        import_format::csv, "question,right,wrong1,wrong2,wrong3\nCaf\xC3\xA9?,a,b,c,d\nNot \xE9?,a,b,c,d\n", 0);
    EXPECT_EQ(stray.read_as, "UTF-8, separated by commas");
    ASSERT_EQ(stray.source.problems.size(), 1u);
    EXPECT_EQ(stray.source.problems[0].where, "3");
}

// A workbook is made questions a row at a time, Kahoot's template being
// known by its first rows: one with many questions, past those first rows,
// reads as a sheet just as import kahoot reads it.
TEST(QuestionSheets, ALongKahootWorkbookIsKnownAsOne) {
    std::vector<std::vector<std::string>> rows = {
        {"", "Kahoot Quiz Template"},
        {},
        {"", "Question - max 120 characters", "Answer 1 - max 75 characters", "Answer 2", "Answer 3", "Answer 4",
         "Time limit (sec)", "Correct answer(s) - choose at least one"}};
    for (int i = 1; i <= 60; ++i)
        rows.push_back({std::to_string(i), "Question " + std::to_string(i) + "?", "a", "b", "c", "d", "20",
                        std::to_string(1 + i % 4)});
    for (const workbook_kind kind : {workbook_kind::ods, workbook_kind::xlsx}) {
        std::vector<workbook_cell_problem> problems;
        const std::string book = write_workbook(kind, "Sheet1", rows, problems);
        const import_result as_sheet =
            import_questions(kind == workbook_kind::ods ? import_format::ods : import_format::xlsx, book, 0);
        const import_result as_kahoot = import_questions(import_format::kahoot, book, 0);
        ASSERT_TRUE(as_sheet.source.readable) << as_sheet.source.unreadable;
        EXPECT_EQ(as_sheet.imported, 60);
        EXPECT_EQ(as_sheet.text, as_kahoot.text);
    }
}

TEST(QuestionSheets, KahootsTemplate) {
    // The template as Excel keeps it, and saved by LibreOffice as its own.
    const import_result ods = import_questions(import_format::kahoot, fixture("kahoot-template.ods"), 0);
    const import_result r = import_questions(import_format::kahoot, fixture("kahoot-template.xlsx"), 0);
    ASSERT_TRUE(r.source.readable) << r.source.unreadable;
    EXPECT_EQ(ods.text, r.text);
    EXPECT_EQ(listing(ods.source.problems), listing(r.source.problems));
    EXPECT_EQ(r.text,
              "¿Cuál es la capital de Francia?\nParís\nMadrid\nRoma\nBerlín\n"
              "How many legs has a spider?\nEight\nSix\nTen\nTwelve\n----\n");
    EXPECT_EQ(listing(r.source.problems),
              "10: this question has 4 answers and 2 right; the game needs four, one of them right\n"
              "11: this question has 2 answers and 1 right; the game needs four, one of them right\n"
              "14: the correct answer \"5\" is not the number of an answer, 1 to 4\n");
    EXPECT_EQ(r.source.found, 5);
    // The same rows as CSV (the template saved as text) read alike.
    const std::string csv =
        ",Questions for a quiz\n\n,Question - max 120 characters,Answer 1 - max 75 characters,"
        "Answer 2 - max 75 characters,Answer 3 - max 75 characters,Answer 4 - max 75 characters,"
        "Time limit (sec),Correct answer(s) - choose at least one\n"
        "1,Which?,a,b,c,d,20,3\n2\n";
    EXPECT_EQ(import_questions(import_format::kahoot, csv, 0).text, "Which?\nc\na\nb\nd\n----\n");
    // Saved with semicolons (as Excel does where the comma is the decimal
    // point), its names first, the time limit's own commas in its name.
    const std::string semicolons =
        "Question - max 120 characters;Answer 1 - max 75 characters;"
        "Answer 2 - max 75 characters;Answer 3 - max 75 characters;"
        "Answer 4 - max 75 characters;Time limit (sec) - 5, 10, 20, 30, 60, 90, 120, "
        "or 240 secs;Correct answer(s) - choose at least one\n"
        "Which?;a;b;c;d;20;3\n";
    EXPECT_EQ(import_questions(import_format::kahoot, semicolons, 0).text, "Which?\nc\na\nb\nd\n----\n");
}

TEST(QuestionSheets, WhatIsNoWorkbookOrNoSuchSheetIsSaid) {
    const std::string ods = fixture("saved-by-libreoffice.ods"), xlsx = fixture("saved-by-libreoffice.xlsx");
    const struct {
        import_format format;
        std::string source;
        std::string sheet;
        std::string words;
    } cases[] = {
        {import_format::csv, xlsx, "", "1: this is a zip archive, as a LibreOffice or Excel workbook is"},
        {import_format::xlsx, ods, "", "it is an OpenDocument spreadsheet (import ods reads it)"},
        {import_format::ods, xlsx, "", "it is an Excel workbook (import xlsx reads it)"},
        {import_format::ods, "question,right\n", "", "not a readable zip archive"},
        {import_format::xlsx, xlsx, "Answers", "the workbook has no sheet \"Answers\"; its sheets are \"Questions\""},
        {import_format::ods, ods, "Answers", "its sheets are \"Questions\""},
        {import_format::kahoot, xlsx, "", "no row names the columns of Kahoot's template"},
        // A sheet that declares entities (which could grow without end) or
        // would unpack to more than any sheet needs is not read.
        {import_format::xlsx, fixture("declares-a-document-type.xlsx"), "", "declares a document type"},
        {import_format::xlsx, fixture("unpacks-too-large.xlsx"), "", "more than any sheet needs"},
        {import_format::csv, utf16le("question,right\n", true).substr(0, 7), "", "odd number of bytes"},
        {import_format::gift, xlsx, "", "1: this is a zip archive"},
        {import_format::csv, ",Question - max 120 characters,Answer 1 - max 75 characters\n", "",
         "it has no correct answer and options A to D"},
    };
    for (const auto& c : cases) {
        import_options o;
        o.sheet = c.sheet;
        const import_result r = import_questions(c.format, c.source, o);
        EXPECT_FALSE(r.source.readable) << c.words;
        EXPECT_NE(r.source.unreadable.find(c.words), std::string::npos) << r.source.unreadable;
    }
}

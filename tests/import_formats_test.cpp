// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's files known by what they hold, whatever their names: Moodle's
// questions.gift.txt and questions.aiken.txt, an Open Trivia DB response
// saved as .txt, workbooks, question files, and files that are no questions
// at all, each named for what it is.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "import/format_by_content.h"
#include "import/import_formats.h"

namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(TARNWICK_SOURCE_DIR "/tests/fixtures/import/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    EXPECT_TRUE(in.good() || in.eof()) << name;
    return out.str();
}

}  // namespace

TEST(FormatByContent, PublicFilesAreKnownWhateverTheirNames) {
    const struct {
        const char* file;
        const char* format;
    } cases[] = {
        {"moodle/questions.gift.txt", "gift"},
        {"moodle/examples.gift.txt", "gift"},
        {"moodle/questions.aiken.txt", "aiken"},
        {"moodle/aiken_errors.aiken.txt", "aiken"},
        {"moodle/questions_with_old_image_tag.xml", "moodlexml"},
        {"opentdb/two-responses.txt", "opentdb"},
        {"kahoot-template.xlsx", "xlsx"},
        {"kahoot-template.ods", "ods"},
        {"saved-by-libreoffice.ods", "ods"},
        {"number-formats.xlsx", "xlsx"},
        {"awkward-quiz.csv", "csv"},
        {"opened-and-saved.csv", "csv"},
        {"awkward-quiz.txt", "qse"},
        {"../cipher/known.qse", "qse"},
    };
    for (const auto& c : cases) {
        // Named as it is, named .txt, and with no name at all: the same.
        for (const std::string& name : {std::string(c.file), std::string("questions.txt"), std::string()}) {
            const content_guess g = guess_format(fixture(c.file), name);
            EXPECT_EQ(g.format, c.format) << c.file << " named \"" << name << "\": " << g.looks_like;
        }
    }
}

TEST(FormatByContent, SmallFilesOfEachKind) {
    const struct {
        const char* data;
        const char* name;
        const char* format;
    } cases[] = {
        {"Capital of Peru?\nA) Lima\nB) Quito\nC) Cusco\nD) La Paz\nANSWER: A\n", "peru.txt", "aiken"},
        {"Capital of Peru?\nA. Lima\nB. Quito\nANSWER: A) Lima\n", "", "aiken"},
        {"::Peru:: Capital of Peru? {=Lima ~Quito ~Cusco ~La Paz}\n", "peru.txt", "gift"},
        {"// a comment\nCapital of Peru? {\n=Lima\n~Quito\n}\n", "", "gift"},
        {"\xEF\xBB\xBF{\"response_code\":0,\"results\":[]}", "trivia.txt", "opentdb"},
        {"// saved\n[{\"response_code\":0,\"results\":[]}]", "", "opentdb"},
        {"<?xml version=\"1.0\"?>\n<quiz>\n</quiz>\n", "bank.txt", "moodlexml"},
        {"question,right,wrong1,wrong2,wrong3\nQ,a,b,c,d\n", "q.txt", "csv"},
        {"Question\tA\tB\tC\tD\tAnswer\nQ\ta\tb\tc\td\tA\n", "q.txt", "tsv"},
        {"Question\tA\tB\tC\tD\tAnswer\nQ\ta\tb\tc\td\tA\n", "q.csv", "csv"},
        {"Q;a;b;c;d\nR;a;b;c;d\nS;a;b;c;d\n", "", "csv"},
        // A question file whose question has a comma is no CSV.
        {"What, then?\nYes\nNo\nMaybe\nNever\n----\n", "quiz.csv", "qse"},
        {"Just a note\nof two lines\n", "note.txt", "qse"},
    };
    for (const auto& c : cases) {
        const content_guess g = guess_format(c.data, c.name);
        EXPECT_EQ(g.format, c.format) << c.data << ": " << g.looks_like;
    }
}

TEST(FormatByContent, WhatIsNoTextIsNamedAndRefused) {
    const struct {
        std::string data;
        const char* said;
    } cases[] = {
        {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(500, '\0'), ".xls"},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "PNG picture"},
        {"%PDF-1.4\n", "PDF"},
        {std::string("PK\x03\x04", 4) + "word/document.xml", "word processor"},
        {std::string("PK\x03\x04", 4) + "notes/readme.txt", "zip archive that is no workbook"},
        {std::string("abc\0def\0ghi\0jkl\0mno\0pqr\0stu\0vwx\0yz", 35) + std::string(40, 'x'), "binary"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        const content_guess g = guess_format(c.data, "quiz.gift");
        EXPECT_EQ(g.format, "") << c.said;
        EXPECT_NE(g.looks_like.find(c.said), std::string::npos) << g.looks_like;
    }
    // UTF-16 text has NUL bytes and is text all the same.
    const std::string utf16("\xFF\xFEq\0u\0e\0s\0t\0i\0o\0n\0,\0r\0i\0g\0h\0t\0\n\0", 32);
    EXPECT_EQ(binary_kind(utf16), "");
    EXPECT_EQ(guess_format(utf16, "").format, "csv");
}

TEST(FormatByContent, EachFormatsRowKnowsItsOwnContent) {
    const struct {
        import_format format;
        const char* file;
    } cases[] = {
        {import_format::csv, "awkward-quiz.csv"},
        {import_format::ods, "kahoot-template.ods"},
        {import_format::xlsx, "kahoot-template.xlsx"},
        {import_format::aiken, "moodle/questions.aiken.txt"},
        {import_format::gift, "moodle/questions.gift.txt"},
        {import_format::moodlexml, "moodle/questions_with_old_image_tag.xml"},
        {import_format::opentdb, "opentdb/two-responses.txt"},
    };
    for (const auto& c : cases) {
        const std::string data = fixture(c.file);
        for (const import_format_row& row : import_formats) {
            if (row.format == import_format::kahoot || row.format == import_format::tsv) continue;
            const content_fit want = row.format == c.format ? content_fit::yes : content_fit::no;
            EXPECT_EQ(row.recognise(data), want) << c.file << " by the row " << row.name;
        }
    }
}

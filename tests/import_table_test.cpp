// SPDX-License-Identifier: GPL-3.0-or-later
// The import's table of formats, and everything that names its formats held
// to it: a row for every format at its place, the help's paragraphs, the
// manual page, the authors' guide and the fuzz target's seeds. A format
// added to the table and forgotten in one of them fails here.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "import/import_formats.h"
#include "import/question_import.h"

namespace {

std::string source_file(const std::string& path) {
    std::ifstream in(std::string(TARNWICK_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool names_word(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool starts = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
        const size_t end = at + word.size();
        if (starts && (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end])))) return true;
    }
    return false;
}

}  // namespace

TEST(ImportTable, EveryFormatHasItsRowAtItsPlaceAndAReader) {
    std::set<std::string> names, extensions;
    for (int i = 0; i < import_format_count; ++i) {
        const import_format_row& f = import_formats[i];
        SCOPED_TRACE(f.name);
        EXPECT_EQ(static_cast<int>(f.format), i);
        EXPECT_EQ(&import_row(f.format), &f);
        EXPECT_TRUE(names.insert(f.name).second) << "two rows of one name";
        std::istringstream words(f.extensions);
        for (std::string ext; words >> ext;) {
            EXPECT_TRUE(extensions.insert(ext).second) << "." << ext << " is two formats' extension";
            EXPECT_EQ(import_row_by_extension(ext), &f);
        }
        EXPECT_NE(f.recognise, nullptr);
        if (f.kind == import_kind::sheet) {
            EXPECT_NE(f.read_rows, nullptr);
            EXPECT_TRUE(f.cells != '\0' || f.books != import_books::none) << "rows from nowhere";
        } else {
            EXPECT_NE(f.read, nullptr);
        }
        import_format named;
        ASSERT_TRUE(import_format_named(f.name, named));
        EXPECT_EQ(named, f.format);
    }
    // The last format of the enum is the last row.
    EXPECT_EQ(static_cast<int>(import_format::opentdb), import_format_count - 1);
    EXPECT_EQ(import_row_by_extension("JSON"), &import_row(import_format::opentdb));
    EXPECT_EQ(import_row_by_extension("txt"), nullptr);
    EXPECT_EQ(import_row_named("qse"), nullptr);
}

TEST(ImportTable, ListsOfFormatsComeFromTheTable) {
    EXPECT_EQ(import_format_names, "csv, tsv, ods, xlsx, kahoot, aiken, gift, moodlexml or opentdb");
    EXPECT_EQ(import_format_list(nullptr, "|", "|"), "csv|tsv|ods|xlsx|kahoot|aiken|gift|moodlexml|opentdb");
    EXPECT_EQ(import_format_list(import_takes_sheet), "ods, xlsx or kahoot");
    EXPECT_EQ(import_format_list(import_takes_separator), "csv, tsv or kahoot");
    EXPECT_EQ(import_format_list(import_takes_against), "csv, tsv, ods or xlsx");
}

// Each format is the heading of a paragraph of import --help: its own, or
// the one before's when they share it ("csv, tsv").
TEST(ImportTable, TheHelpHasAParagraphOnEveryFormat) {
    std::string heading;
    for (const import_format_row& f : import_formats) {
        SCOPED_TRACE(f.name);
        const std::string help = f.help;
        if (!help.empty()) {
            ASSERT_EQ(help.compare(0, 2, "  "), 0);
            heading = help.substr(2, 9);  // the paragraph's first line names its formats in its first 9 columns
            EXPECT_EQ(help.back(), '\n');
        }
        ASSERT_FALSE(heading.empty()) << "the first row has no paragraph";
        EXPECT_TRUE(names_word(heading, f.name)) << "heading \"" << heading << "\"";
    }
    EXPECT_NE(import_formats_help().find("  gift     Moodle's GIFT"), std::string::npos);
}

// The manual page names every format in the synopsis, in the order of the
// table, as a heading of its own in the list of formats, and among those
// install's --format takes; the guide shows an import of each.
TEST(ImportTable, TheManualPageAndTheGuideNameEveryFormat) {
    const std::string man = source_file("packaging/man/tarnwick-qse.1");
    const std::string guide = source_file("docs/AUTHORING.md");
    ASSERT_FALSE(man.empty());
    ASSERT_FALSE(guide.empty());
    EXPECT_NE(man.find(import_format_list(nullptr, " | ", " | ")), std::string::npos)
        << "the synopsis's list of formats is not the table's";
    const size_t formats = man.find("The formats:");
    ASSERT_NE(formats, std::string::npos);
    std::string headings;
    for (size_t at = man.find(".TP\n", formats); at != std::string::npos; at = man.find(".TP\n", at + 1)) {
        const size_t line = at + 4;
        headings += man.substr(line, man.find('\n', line) - line) + "\n";
    }
    const size_t format_option = man.find("\\-\\-format \" format\"");
    ASSERT_NE(format_option, std::string::npos);
    const std::string format_takes = man.substr(format_option, man.find(".TP", format_option) - format_option);
    for (const import_format_row& f : import_formats) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(names_word(headings, f.name)) << "no paragraph of the manual page's formats";
        EXPECT_TRUE(names_word(format_takes, f.name)) << "not among the manual page's --format";
        EXPECT_TRUE(names_word(guide, std::string("import ") + f.name)) << "no import of it in the guide";
    }
}

// A seed of the fuzz target is named after its format ("gift",
// "gift-past-200"), and its first byte picks that format's row.
TEST(ImportTable, EveryFormatHasAFuzzSeedThatPicksIt) {
    std::set<std::string> seeded;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(TARNWICK_SOURCE_DIR) + "/fuzz/import_seeds")) {
        const std::string file = entry.path().filename().string();
        const std::string name = file.substr(0, file.find('-'));
        SCOPED_TRACE(file);
        const import_format_row* f = import_row_named(name);
        ASSERT_NE(f, nullptr) << "a seed of no format";
        const std::string seed = source_file("fuzz/import_seeds/" + file);
        ASSERT_FALSE(seed.empty());
        EXPECT_EQ(static_cast<unsigned char>(seed[0]) % import_format_count, static_cast<int>(f->format));
        seeded.insert(name);
    }
    for (const import_format_row& f : import_formats) EXPECT_EQ(seeded.count(f.name), 1u) << f.name << " has no seed";
}

// The page's "Open a quiz" offers the files of every format the page reads:
// all but those whose libraries the browser has no build of (workbooks and
// Moodle XML, stood in on the page: import/CMakeLists.txt).
TEST(ImportTable, ThePageOffersTheFilesOfEveryFormatItReads) {
    const std::string page = source_file("platform/web/page/index.html");
    const size_t accept = page.find("accept=\"");
    ASSERT_NE(accept, std::string::npos);
    const std::string offered = page.substr(accept, page.find('"', accept + 8) - accept) + ",";
    for (const import_format_row& f : import_formats) {
        if (f.books != import_books::none && f.cells == '\0') continue;
        if (f.format == import_format::moodlexml) continue;
        std::istringstream words(f.extensions);
        for (std::string ext; words >> ext;)
            EXPECT_NE(offered.find("." + ext + ","), std::string::npos) << f.name << ": ." << ext;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-text rules against their table of cases, which the browser
// tests run on the page too (tests/web/plain_text.test.mjs), and the rule
// table's own order, which its look-ups depend on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/plain_text.h"
#include "import/plain_text_rules.h"

namespace {

// Runs to_plain_text over a table of cases kept in a text file, and checks the order of the tables
// its rules are looked up in. cases reads the file line by line and splits each at its tabs;
// unescaped then turns the escapes into bytes, with append_utf8 encoding the characters given by
// number. The test compares each result with its case and reports the line of the file it came
// from. Splitting has to come before unescaping, or a tab written as an escape would cut a field
// in two.
void append_utf8(std::string& out, unsigned long c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes, for example E9 (é): the upper bits give C3 and the lower six A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes, for example 20AC (€): E2, 82, AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Four bytes, for example 1F600: F0, 9F, 98, 80.
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The case file's escapes: \u{HEX} a character, \x{HEX} a byte, \t \r \n.
std::string unescaped(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash that ends the string has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char e = s[++i];
        if ((e == 'u' || e == 'x') && i + 1 < s.size() && s[i + 1] == '{') {
            const size_t close = s.find('}', i);
            const unsigned long n = std::strtoul(s.substr(i + 2, close - i - 2).c_str(), nullptr, 16);
            if (e == 'u')
                append_utf8(out, n);
            else
                out += static_cast<char>(n);
            // The loop's own step then moves past the brace.
            i = close;
        } else {
            // Any other letter stands for itself, so a doubled backslash gives one.
            out += e == 't' ? '\t' : e == 'r' ? '\r' : e == 'n' ? '\n' : e;
        }
    }
    return out;
}

// ok decides which fields count: plain, changed and invisible when the text is accepted, why when
// it is refused.
struct plain_case {
    int line;
    std::string text, plain, why;
    bool ok;
    int changed, invisible;
};

std::vector<plain_case> cases() {
    std::ifstream in(TARNWICK_SOURCE_DIR "/tests/fixtures/plain_text/cases.txt", std::ios::binary);
    std::vector<plain_case> out;
    std::string line;
    // n counts the comments and empty lines too, so it is the line number an editor shows.
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
        plain_case c{n, unescaped(fields[0]), "", "", false, 0, 0};
        // The number of fields is tested first, so fields[1] is not touched on a line that has
        // only one.
        c.ok = fields.size() == 4 && fields[1].compare(0, 2, "= ") == 0;
        if (c.ok) {
            c.plain = unescaped(fields[1].substr(2));
            c.changed = std::atoi(fields[2].c_str());
            c.invisible = std::atoi(fields[3].c_str());
        } else {
            // A line of neither form fails the test here but reading goes on, which is why the
            // next line checks the size again.
            EXPECT_TRUE(fields.size() == 2 && fields[1].compare(0, 2, "! ") == 0) << "cases.txt:" << n << ": " << line;
            if (fields.size() == 2) c.why = unescaped(fields[1].substr(2));
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace

TEST(PlainText, EveryCaseOfTheTable) {
    const std::vector<plain_case> all = cases();
    // A case file that could not be opened would give no cases, and the loop would pass without
    // testing anything.
    ASSERT_GT(all.size(), 20u);
    for (const plain_case& c : all) {
        SCOPED_TRACE("cases.txt:" + std::to_string(c.line));
        const plain_text_result r = to_plain_text(c.text);
        EXPECT_EQ(r.ok, c.ok) << r.why;
        if (c.ok) {
            EXPECT_EQ(r.text, c.plain);
            EXPECT_EQ(r.changed, c.changed);
            EXPECT_EQ(r.invisible, c.invisible);
        } else {
            // The case gives only the beginning of the reason; the message may go on after it.
            EXPECT_EQ(r.why.compare(0, c.why.size(), c.why), 0) << r.why;
        }
    }
}

// The look-ups halve the table: a row out of order would go unfound.
TEST(PlainText, TheRuleTableIsInOrderAndFoldsToPrintableAscii) {
    for (size_t i = 1; i < sizeof plain_folds / sizeof plain_folds[0]; ++i)
        EXPECT_LT(plain_folds[i - 1].code, plain_folds[i].code) << std::hex << plain_folds[i].code;
    // Printable ASCII is 32 to 126; a fold to nothing has no characters to check and passes.
    for (const plain_fold& f : plain_folds)
        for (const char* p = f.plain; *p; ++p) EXPECT_TRUE(*p >= 32 && *p < 127) << std::hex << f.code;
    // Ranges may touch but not overlap: 1-3 then 4-6 is in order, 1-4 then 4-6 is not.
    const auto in_order = [](const code_range* r, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (r[i].first > r[i].last || (i > 0 && r[i - 1].last >= r[i].first)) return false;
        return true;
    };
    EXPECT_TRUE(in_order(invisible_characters, sizeof invisible_characters / sizeof(code_range)));
    EXPECT_TRUE(in_order(other_spaces, sizeof other_spaces / sizeof(code_range)));
    EXPECT_TRUE(in_order(dropped_marks, sizeof dropped_marks / sizeof(code_range)));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The font builder reads Hershey font files by their pair counts, whether a
// glyph stands on one long line or is folded onto several.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

const std::string fontgen = std::string(TARNWICK_BINARY_DIR) + "/fontgen";
const std::string hershey = "/usr/share/hershey-fonts/";

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int run(const std::string& args) { return std::system((fontgen + " " + args + " 2>/dev/null").c_str()); }

// The file with every line longer than width folded onto further lines.
std::string folded(const std::string& text, size_t width, const char* line_end) {
    std::string out, line;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            for (size_t p = 0; p < line.size(); p += width) out += line.substr(p, width) + line_end;
            line.clear();
        } else {
            line += text[i];
        }
    }
    return out;
}

TEST(fontgen_test, long_and_folded_lines_give_the_same_fonts) {
    temp_dir dir;
    const std::string simplex = slurp(hershey + "rowmans.jhf");
    const std::string triplex = slurp(hershey + "rowmant.jhf");
    ASSERT_FALSE(simplex.empty());
    ASSERT_FALSE(triplex.empty());
    dir.write("s.jhf", simplex);
    dir.write("t.jhf", triplex);
    dir.write("s72.jhf", folded(simplex, 72, "\n"));
    dir.write("t72.jhf", folded(triplex, 72, "\r\n"));
    ASSERT_EQ(run(dir.file("s.jhf") + " " + dir.file("t.jhf") + " " + dir.file("long.cpp")), 0);
    ASSERT_EQ(run(dir.file("s72.jhf") + " " + dir.file("t72.jhf") + " " + dir.file("folded.cpp")), 0);
    const std::string a = dir.read("long.cpp"), b = dir.read("folded.cpp");
    EXPECT_GT(a.size(), 10000u);
    EXPECT_EQ(a, b);
}

TEST(fontgen_test, damaged_files_are_refused) {
    temp_dir dir;
    const std::string simplex = slurp(hershey + "rowmans.jhf");
    const std::string triplex = slurp(hershey + "rowmant.jhf");
    dir.write("t.jhf", triplex);
    struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"missing glyphs", simplex.substr(0, simplex.size() / 2)},
        {"count beyond the data", "   32 99JZ\n" + simplex.substr(simplex.find('\n') + 1)},
        {"count not a number", "   32 xxJZ\n" + simplex.substr(simplex.find('\n') + 1)},
        {"empty", ""},
    };
    for (auto& c : cases) {
        dir.write("s.jhf", c.text);
        EXPECT_NE(run(dir.file("s.jhf") + " " + dir.file("t.jhf") + " " + dir.file("out.cpp")), 0) << c.name;
        EXPECT_FALSE(dir.exists("out.cpp")) << c.name;
    }
    EXPECT_NE(run(dir.file("none.jhf") + " " + dir.file("t.jhf") + " " + dir.file("out.cpp")), 0);
    EXPECT_NE(run(""), 0);
}

}  // namespace

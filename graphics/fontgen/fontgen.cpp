// Builds the game's two stroked fonts from Hershey font files (.jhf) into C++
// data that is linked into the program.
//
//   fontgen SMALL.jhf TRIPLEX.jhf OUT.cpp
//
// A .jhf glyph is: columns 0-4 its number, 5-7 the count of coordinate pairs
// (the bounds pair included), then the left and right bounds and the pairs,
// each value a character minus 'R'; " R" lifts the pen. Lines may be longer
// than 72 columns or folded onto the next line, so a glyph is read by its
// count, not by its line.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct glyph {
    int left = 0, right = 0;
    std::vector<int> points;  // x, y pairs; pen-up as (-50, 0)
};

bool read_font(const char* path, std::vector<glyph>& glyphs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "fontgen: cannot read %s\n", path);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t p = 0;
    auto skip_line_ends = [&] {
        while (p < text.size() && (text[p] == '\n' || text[p] == '\r')) ++p;
    };
    while (glyphs.size() < 96) {
        skip_line_ends();
        if (p + 8 > text.size()) break;
        int count = std::atoi(text.substr(p + 5, 3).c_str());
        p += 8;
        std::string data;
        while (p < text.size() && int(data.size()) < 2 * count) {
            if (text[p] != '\n' && text[p] != '\r') data += text[p];
            ++p;
        }
        if (int(data.size()) < 2 * count || count < 1) {
            std::fprintf(stderr, "fontgen: %s: glyph %zu is cut short\n", path, glyphs.size());
            return false;
        }
        glyph g;
        g.left = data[0] - 'R';
        g.right = data[1] - 'R';
        for (int i = 1; i < count; ++i) {
            g.points.push_back(data[2 * i] - 'R');
            g.points.push_back(data[2 * i + 1] - 'R');
        }
        glyphs.push_back(g);
    }
    if (glyphs.size() != 96) {
        std::fprintf(stderr, "fontgen: %s holds %zu glyphs, not 96\n", path, glyphs.size());
        return false;
    }
    // A glyph with strokes but no advance (the triplex J of some copies of the
    // data) is widened to its strokes and a margin like its neighbours'.
    for (glyph& g : glyphs) {
        if (g.right - g.left > 0 || g.points.empty()) continue;
        int lo = 1000, hi = -1000;
        for (size_t i = 0; i < g.points.size(); i += 2) {
            if (g.points[i] == -50) continue;
            lo = std::min(lo, g.points[i]);
            hi = std::max(hi, g.points[i]);
        }
        g.left = lo - 3;
        g.right = hi + 3;
    }
    return true;
}

void write_font(std::ostringstream& out, const char* name, const std::vector<glyph>& glyphs) {
    out << "static const signed char " << name << "_points[] = {";
    size_t n = 0;
    for (const glyph& g : glyphs)
        for (int v : g.points) out << (n++ % 24 ? " " : "\n    ") << v << ",";
    if (n == 0) out << "0";
    out << "\n};\n\nstatic const font_glyph " << name << "_glyphs[96] = {\n";
    size_t first = 0;
    for (const glyph& g : glyphs) {
        out << "    {" << g.left << ", " << g.right << ", " << first << ", " << g.points.size() / 2 << "},\n";
        first += g.points.size() / 2;
    }
    out << "};\n\nconst stroke_font " << name << "_stroke_font = {" << name << "_glyphs, " << name
        << "_points};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fontgen SMALL.jhf TRIPLEX.jhf OUT.cpp\n");
        return 2;
    }
    std::vector<glyph> small, triplex;
    if (!read_font(argv[1], small) || !read_font(argv[2], triplex)) return 1;
    std::ostringstream out;
    out << "// Made by fontgen from the Hershey fonts. The Hershey Fonts were originally\n"
           "// created by Dr. A. V. Hershey while working at the U. S. National Bureau of\n"
           "// Standards; the format of the font data was originally created by James\n"
           "// Hurt, Cognition, Inc.\n"
           "#include \"graphics/font.h\"\n\n";
    write_font(out, "small", small);
    write_font(out, "triplex", triplex);
    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file << out.str();
    file.close();
    if (!file) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the game's two stroked fonts from the Hershey fonts at build time:
//
//     fontgen rowmans.jhf rowmant.jhf OUT.cpp
//
// writes C++ tables (graphics/font_data.h) for the characters 32 to 127 and
// for the letters and symbols composed from them (compose.h): Roman simplex
// becomes the small font, Roman triplex the triplex font.
//
// A .jhf glyph is: 5 columns glyph number, 3 columns the count of coordinate
// pairs (the bounds pair included), then the pairs, each value a character
// minus 'R'; " R" lifts the pen. Some copies of the files wrap long glyphs
// onto further lines, others keep each glyph on one long line, so a glyph is
// read by its pair count and line ends inside it are skipped.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/fontgen/compose.h"

namespace {

constexpr int glyph_count = 96;  // characters 32 to 127
constexpr int pen_up = -128;

struct glyph {
    int left = 0, right = 0;
    std::vector<int> coords;  // x, y pairs; (pen_up, pen_up) lifts the pen
};

[[noreturn]] void fail(const char* file, const std::string& why) {
    std::fprintf(stderr, "fontgen: %s: %s\n", file, why.c_str());
    std::exit(2);
}

bool read_file(const char* path, std::string& text) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Reads the glyphs of one .jhf file.
std::vector<glyph> parse(const char* path) {
    std::string text;
    if (!read_file(path, text)) fail(path, "cannot be read");

    // Split into lines; a glyph that needs more pairs than its line holds
    // continues on the next line(s).
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }

    std::vector<glyph> glyphs;
    size_t li = 0;
    while (li < lines.size() && int(glyphs.size()) < glyph_count) {
        std::string rec = lines[li++];
        if (rec.find_first_not_of(" \t") == std::string::npos) continue;  // blank line
        if (rec.size() < 8) fail(path, "glyph " + std::to_string(glyphs.size()) + ": short header");
        int pairs = 0;
        for (int i = 5; i < 8; ++i) {
            char c = rec[i];
            if (c == ' ') continue;
            if (c < '0' || c > '9') fail(path, "glyph " + std::to_string(glyphs.size()) + ": bad pair count");
            pairs = pairs * 10 + (c - '0');
        }
        if (pairs < 1) fail(path, "glyph " + std::to_string(glyphs.size()) + ": no bounds");
        size_t need = 8 + 2 * size_t(pairs);
        while (rec.size() < need && li < lines.size()) rec += lines[li++];
        if (rec.size() < need) fail(path, "glyph " + std::to_string(glyphs.size()) + ": data ends early");
        if (rec.find_first_not_of(" \t", need) != std::string::npos)
            fail(path, "glyph " + std::to_string(glyphs.size()) + ": more data than its pair count");

        glyph g;
        for (size_t i = 8; i < need; ++i)
            if (rec[i] < ' ' || rec[i] > '~')
                fail(path, "glyph " + std::to_string(glyphs.size()) + ": bad coordinate character");
        g.left = rec[8] - 'R';
        g.right = rec[9] - 'R';
        bool pen_down = false;
        for (size_t i = 10; i < need; i += 2) {
            if (rec[i] == ' ' && rec[i + 1] == 'R') {
                if (pen_down) {
                    g.coords.push_back(pen_up);
                    g.coords.push_back(pen_up);
                }
                pen_down = false;
                continue;
            }
            g.coords.push_back(rec[i] - 'R');
            g.coords.push_back(rec[i + 1] - 'R');
            pen_down = true;
        }
        glyphs.push_back(g);
    }
    if (int(glyphs.size()) != glyph_count)
        fail(path, "holds " + std::to_string(glyphs.size()) + " glyphs, not 96");
    return glyphs;
}

// A glyph whose bounds do not cover its own strokes (the J of Debian's
// triplex file has bounds "JJ", no width at all) gets bounds from its strokes
// with two units of space either side, so that it takes its room in a word.
void widen_narrow_glyphs(std::vector<glyph>& glyphs) {
    for (glyph& g : glyphs) {
        int lo = 1000, hi = -1000;
        for (size_t i = 0; i < g.coords.size(); i += 2) {
            if (g.coords[i] == pen_up) continue;
            if (g.coords[i] < lo) lo = g.coords[i];
            if (g.coords[i] > hi) hi = g.coords[i];
        }
        if (lo > hi) continue;  // no strokes (the space)
        if (g.right - g.left <= 0) {
            g.left = lo - 2;
            g.right = hi + 2;
        }
    }
}

fontgen::shape to_shape(const glyph& g) {
    fontgen::shape s;
    s.left = g.left;
    s.right = g.right;
    bool down = false;
    for (size_t i = 0; i + 1 < g.coords.size(); i += 2) {
        if (g.coords[i] == pen_up) {
            down = false;
            continue;
        }
        if (!down) s.strokes.emplace_back();
        s.strokes.back().push_back({double(g.coords[i]), double(g.coords[i + 1])});
        down = true;
    }
    return s;
}

int rounded(double v) { return int(std::floor(v + 0.5)); }

// A composed glyph in the tables' form: whole units, a pen lift between
// strokes.
glyph from_shape(const fontgen::shape& s) {
    glyph g;
    g.left = rounded(s.left);
    g.right = rounded(s.right);
    for (size_t k = 0; k < s.strokes.size(); ++k) {
        if (k > 0) {
            g.coords.push_back(pen_up);
            g.coords.push_back(pen_up);
        }
        for (const fontgen::point& p : s.strokes[k]) {
            g.coords.push_back(rounded(p.x));
            g.coords.push_back(rounded(p.y));
        }
    }
    return g;
}

void write_coords(FILE* out, const glyph& g, size_t& total) {
    std::fputs("   ", out);
    for (size_t i = 0; i < g.coords.size(); ++i) std::fprintf(out, " %d,", g.coords[i]);
    std::fputc('\n', out);
    total += g.coords.size();
}

void write_font(FILE* out, const char* name, const std::vector<glyph>& glyphs,
                const std::vector<fontgen::composed>& extras) {
    std::vector<glyph> more;
    for (const fontgen::composed& c : extras) more.push_back(from_shape(c.glyph));
    std::fprintf(out, "const signed char %s_coords[] = {\n", name);
    size_t total = 0;
    for (size_t c = 0; c < glyphs.size(); ++c) {
        std::fprintf(out, "    // %zu\n", c + 32);
        write_coords(out, glyphs[c], total);
    }
    for (size_t c = 0; c < more.size(); ++c) {
        std::fprintf(out, "    // U+%04X\n", unsigned(extras[c].code));
        write_coords(out, more[c], total);
    }
    if (total == 0) std::fputs("    0,\n", out);
    std::fputs("};\n\n", out);
    std::fprintf(out, "const glyph %s_glyphs[glyph_count] = {\n", name);
    size_t offset = 0;
    for (size_t c = 0; c < glyphs.size(); ++c) {
        size_t points = glyphs[c].coords.size() / 2;
        std::fprintf(out, "    {%d, %d, %zu, %zu},\n", glyphs[c].left, glyphs[c].right, offset, points);
        offset += glyphs[c].coords.size();
    }
    std::fputs("};\n\n", out);
    std::fprintf(out, "const extra_glyph %s_extras[] = {\n", name);
    for (size_t c = 0; c < more.size(); ++c) {
        size_t points = more[c].coords.size() / 2;
        std::fprintf(out, "    {0x%X, {%d, %d, %zu, %zu}},\n", unsigned(extras[c].code), more[c].left, more[c].right,
                     offset, points);
        offset += more[c].coords.size();
    }
    std::fputs("};\n\n", out);
    // The highest any glyph of the old alphabet reaches (the dots, the round
    // tops, the brackets): top-justified text starts there, so that nothing
    // of it rises above its place. The composed letters keep below it.
    int ink_top = 0;
    for (const glyph& g : glyphs)
        for (size_t i = 0; i + 1 < g.coords.size(); i += 2)
            if (g.coords[i] != pen_up && g.coords[i + 1] < ink_top) ink_top = g.coords[i + 1];
    std::fprintf(out, "const font %s = {%s_glyphs, %s_coords, %d, %s_extras, %zu};\n\n", name, name, name, ink_top,
                 name, more.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fontgen rowmans.jhf rowmant.jhf OUT.cpp\n");
        return 2;
    }
    std::vector<glyph> simplex = parse(argv[1]);
    std::vector<glyph> triplex = parse(argv[2]);
    widen_narrow_glyphs(simplex);
    widen_narrow_glyphs(triplex);

    std::string tmp = std::string(argv[3]) + ".tmp";
    FILE* out = std::fopen(tmp.c_str(), "w");
    if (!out) fail(argv[3], "cannot be written");
    std::fputs(
        "// The game's stroked fonts, generated by fontgen from the Hershey fonts\n"
        "// (Roman simplex as the small font, Roman triplex as the triplex font).\n"
        "// Do not edit: the build writes this file again.\n"
        "//\n"
        "// The Hershey Fonts were originally created by Dr. A. V. Hershey while\n"
        "// working at the U. S. National Bureau of Standards.\n"
        "// The format of the Font data in this distribution was originally created by\n"
        "// James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821\n"
        "// (mit-eddie!ci-dandelion!hurt).\n"
        "#include \"graphics/font_data.h\"\n\n"
        "namespace font_data {\n\n",
        out);
    auto extras = [](const std::vector<glyph>& font) {
        std::vector<fontgen::shape> shapes;
        for (const glyph& g : font) shapes.push_back(to_shape(g));
        return fontgen::compose_letters(shapes);
    };
    write_font(out, "simplex", simplex, extras(simplex));
    write_font(out, "triplex", triplex, extras(triplex));
    std::fputs("}  // namespace font_data\n", out);
    if (std::fclose(out) != 0) fail(argv[3], "cannot be written");
    if (std::rename(tmp.c_str(), argv[3]) != 0) fail(argv[3], "cannot be written");
    return 0;
}

// Enciphers the plain quiz (quiz.txt) into the question file "qse" the game
// reads, line by line, and checks the quiz's shape first, so that a slip in
// the source stops the build instead of shifting every later question:
// groups of five lines (question, right answer, three wrong ones), each stage
// closed by a line "----", nothing after the last stage, no empty lines, no
// line longer than the game reads whole.
//
//   make_qse <quiz.txt> <qse>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "quiz/cipher.h"

namespace {

const size_t longest_line = 248;  // the game reads a line of up to 248 characters whole

bool check(const std::string& path, const std::vector<std::string>& lines) {
    bool ok = true;
    int in_group = 0, stages = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& l = lines[n];
        const int at = int(n + 1);
        if (l.compare(0, 4, "----") == 0) {
            if (in_group != 0) {
                std::fprintf(stderr, "%s:%d: the stage ends in the middle of a question\n",
                             path.c_str(), at);
                ok = false;
            }
            in_group = 0;
            ++stages;
            continue;
        }
        if (l.empty()) {
            std::fprintf(stderr, "%s:%d: empty line\n", path.c_str(), at);
            ok = false;
        }
        if (l.size() > longest_line) {
            std::fprintf(stderr, "%s:%d: line of %zu characters, at most %zu\n", path.c_str(), at,
                         l.size(), longest_line);
            ok = false;
        }
        for (char ch : l) {
            if (ch == '\0' || !std::strchr(k, ch)) {
                std::fprintf(stderr, "%s:%d: '%c' is not in the cipher alphabet\n", path.c_str(),
                             at, ch);
                ok = false;
                break;
            }
        }
        in_group = (in_group + 1) % 5;
    }
    if (lines.empty() || lines.back().compare(0, 4, "----") != 0) {
        std::fprintf(stderr, "%s: the last line must close the last stage with ----\n",
                     path.c_str());
        ok = false;
    }
    if (ok && stages == 0) ok = false;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_qse <quiz.txt> <qse>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (!check(argv[1], lines)) return 1;

    const std::string temp = std::string(argv[2]) + ".part";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", temp.c_str());
        return 1;
    }
    bool written = true;
    for (const std::string& l : lines) {
        const std::string e = encipher(l) + "\n";
        written = written && std::fwrite(e.data(), 1, e.size(), out) == e.size();
    }
    written = (std::fclose(out) == 0) && written;
    if (!written || std::rename(temp.c_str(), argv[2]) != 0) {
        std::remove(temp.c_str());
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}

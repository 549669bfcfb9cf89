// SPDX-License-Identifier: GPL-3.0-or-later
// A file of the source or the build read whole, and text cut into its lines,
// for the tests that read the game's content as it ships.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// The bytes of the file at path; "" when it cannot be read.
inline std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The lines of text without their line ends ("\r" of a CR LF kept).
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    return lines;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/temp_dir.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

temp_dir::temp_dir() {
    char name[] = "/tmp/tarnwick-test-XXXXXX";
    if (mkdtemp(name)) path = name;
}

temp_dir::~temp_dir() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::string temp_dir::file(const std::string& name) const { return path + "/" + name; }

void temp_dir::write(const std::string& name, const std::string& contents) const {
    std::ofstream out(file(name), std::ios::binary);
    out << contents;
}

std::string temp_dir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool temp_dir::exists(const std::string& name) const { return access(file(name).c_str(), F_OK) == 0; }

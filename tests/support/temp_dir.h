// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh directory for one test's files, removed with everything in it when
// the test ends.
#pragma once

#include <string>

struct temp_dir {
    std::string path;

    temp_dir();
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;

    std::string file(const std::string& name) const;  // the full path of name
    void write(const std::string& name, const std::string& contents) const;
    std::string read(const std::string& name) const;  // "" when missing
    bool exists(const std::string& name) const;
};

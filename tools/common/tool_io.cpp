// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/common/tool_io.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>

namespace {

bool is_standard_stream(const std::string& path) { return path.empty() || path == "-"; }

}  // namespace

std::string input_label(const std::string& path) {
    return is_standard_stream(path) ? "<stdin>" : path;
}

bool read_input(const std::string& path, std::string& data, std::string& error) {
    data.clear();
    std::FILE* f = is_standard_stream(path) ? stdin : std::fopen(path.c_str(), "rb");
    if (!f) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, got);
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    if (f != stdin) std::fclose(f);
    if (failed) {
        error = input_label(path) + ": cannot read: " + std::strerror(err);
        return false;
    }
    return true;
}

bool write_output(const std::string& path, const std::string& data, std::string& error) {
    if (is_standard_stream(path)) {
        std::fwrite(data.data(), 1, data.size(), stdout);
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            error = std::string("<stdout>: cannot write: ") + std::strerror(errno);
            return false;
        }
        return true;
    }
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    const int write_err = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = path + ": cannot write: " + std::strerror(written ? errno : write_err);
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = path + ": cannot write: " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

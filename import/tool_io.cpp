// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/tool_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <new>

namespace {

bool is_standard_stream(const std::string& path) { return path.empty() || path == "-"; }

// The file being written beside an output, for the handler of a shortage
// to take away: it asks for no memory, so the name is kept in place.
char temp_being_written[4096] = "";
const char* memory_tool_name = "tool";

void note_temp(const std::string& temp) {
    if (temp.size() < sizeof temp_being_written) std::memcpy(temp_being_written, temp.c_str(), temp.size() + 1);
}

void temp_done() { temp_being_written[0] = 0; }

void out_of_memory() {
    if (temp_being_written[0]) unlink(temp_being_written);
    const char* words = ": not enough memory\n";
    (void)!write(STDERR_FILENO, memory_tool_name, std::strlen(memory_tool_name));
    (void)!write(STDERR_FILENO, words, std::strlen(words));
    _exit(exit_out_of_memory);
}

std::string cannot_write(const std::string& path, int err) { return path + ": cannot write: " + std::strerror(err); }

// Writes all of data to fd, however the system splits it up.
bool write_all(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file a chain of symbolic links ends at, found without the file itself
// having to exist (a link may name a file still to be written). Gives path
// itself when it is no link, and "" for a loop.
std::string link_target(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), buf, sizeof buf - 1);
        if (n < 0) return at;
        const std::string to(buf, static_cast<size_t>(n));
        const size_t slash = at.rfind('/');
        at = to[0] == '/' || slash == std::string::npos ? to : at.substr(0, slash + 1) + to;
    }
    return "";
}

// A regular file (or a name not yet taken) is written beside its final place
// and renamed over it, so that a failure leaves the old file as it was.
bool replace_whole(const std::string& label, const std::string& path, const std::string& data, std::string& error) {
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    note_temp(temp);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        temp_done();
        error = cannot_write(label, errno);
        return false;
    }
    const bool written = write_all(fd, data);
    const int write_err = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int err = written ? errno : write_err;
        std::remove(temp.c_str());
        temp_done();
        error = cannot_write(label, err);
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        std::remove(temp.c_str());
        temp_done();
        error = cannot_write(label, err);
        return false;
    }
    temp_done();
    return true;
}

// A device, a pipe or a terminal is written where it is: a file put in its
// place would take the name from whatever else reads or writes there.
bool write_in_place(const std::string& label, const std::string& path, const std::string& data, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        error = cannot_write(label, errno);
        return false;
    }
    const bool written = write_all(fd, data);
    const int write_err = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = cannot_write(label, written ? errno : write_err);
        return false;
    }
    return true;
}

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

bool output_clear_of_inputs(const std::string& output, const std::vector<std::string>& inputs, std::string& error) {
    if (is_standard_stream(output)) return true;
    struct stat out;
    if (::stat(output.c_str(), &out) != 0 || !S_ISREG(out.st_mode)) return true;
    for (const std::string& input : inputs) {
        struct stat in;
        if (is_standard_stream(input) || ::stat(input.c_str(), &in) != 0) continue;
        if (in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
            error = output + ": the output is the input " + input +
                    ", which writing would replace: name another file with -o";
            return false;
        }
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
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            error = cannot_write(path, EISDIR);
            return false;
        }
        if (!S_ISREG(st.st_mode)) return write_in_place(path, path, data, error);
    }
    // A link keeps pointing where it did: what it points at is written.
    const std::string target = link_target(path);
    if (target.empty()) {
        error = cannot_write(path, ELOOP);
        return false;
    }
    return replace_whole(path, target, data, error);
}

void end_when_memory_runs_out(const char* tool_name) {
    memory_tool_name = tool_name;
    std::set_new_handler(out_of_memory);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/support/scripted_host.h"

namespace {

// The child's standard error: every write made while graphics mode is on
// is marked, so that a fatal report written before graphics mode was left
// is seen.
ssize_t write_err(void*, const char* data, size_t size) {
    if (headless::display_is_open()) {
        static const char mark[] = "[in graphics mode] ";
        if (::write(2, mark, sizeof mark - 1) < 0) return -1;
    }
    return ::write(2, data, size);
}

void note_display() {
    std::fprintf(stderr, "graphics %d %d\n", headless::display_opens, headless::display_closes);
    std::fflush(stderr);
}

}  // namespace

void mark_writes_in_graphics_mode() {
    cookie_io_functions_t io = {nullptr, write_err, nullptr, nullptr};
    if (FILE* marked = fopencookie(nullptr, "w", io)) {
        setvbuf(marked, nullptr, _IONBF, 0);
        stderr = marked;
    }
}

child_outcome in_child(const std::function<int()>& f, unsigned seconds) {
    child_outcome o;
    char err_name[] = "/tmp/tarnwick-child-XXXXXX";
    const int err_fd = mkstemp(err_name);
    if (err_fd < 0) return o;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(err_fd, 2);
        const int null_fd = ::open("/dev/null", O_WRONLY);
        if (null_fd >= 0) dup2(null_fd, 1);
        mark_writes_in_graphics_mode();
        alarm(seconds);
        std::atexit(note_display);
        std::exit(f());
    }
    int status = 0;
    rusage usage{};
    if (pid > 0) wait4(pid, &status, 0, &usage);
    std::ifstream in(err_name);
    std::stringstream text;
    text << in.rdbuf();
    o.err = text.str();
    ::close(err_fd);
    std::remove(err_name);
    o.max_rss_kb = usage.ru_maxrss;
    if (WIFEXITED(status)) o.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        o.signal = WTERMSIG(status);
        o.timed_out = o.signal == SIGALRM;
    }
    std::smatch m;
    static const std::regex graphics_line("graphics ([0-9]+) ([0-9]+)\n$");
    if (std::regex_search(o.err, m, graphics_line)) {
        o.opens = std::stoi(m[1]);
        o.closes = std::stoi(m[2]);
    }
    return o;
}

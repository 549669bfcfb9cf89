// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a quiz file whole: a file that goes on growing while it is read (a
// log being written, a download still coming in) is read no further than a
// byte past what a quiz may hold.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "quiz/quiz_load.h"
#include "tests/support/temp_dir.h"

namespace {

// The file that grows: reads of it past its end find more lines, up to
// this many bytes in all, then its end.
struct stat growing {};
bool grows = false;
size_t grown = 0;
constexpr size_t grows_to = size_t(64) << 20;

bool is_growing(int fd) {
    struct stat st;
    return grows && ::fstat(fd, &st) == 0 && st.st_dev == growing.st_dev && st.st_ino == growing.st_ino;
}

}  // namespace

// The program's own read, which the quiz's reader calls, sees the growing
// file grow; every other read is the system's.
extern "C" ssize_t read(int fd, void* buf, size_t n) {
    const ssize_t got = static_cast<ssize_t>(::syscall(SYS_read, fd, buf, n));
    if (got != 0 || !is_growing(fd) || grown >= grows_to) return got;
    static const char line[] = "Another line written meanwhile\n";
    const size_t give = std::min(n, grows_to - grown) / (sizeof line - 1) * (sizeof line - 1);
    for (size_t at = 0; at < give; at += sizeof line - 1)
        std::memcpy(static_cast<char*>(buf) + at, line, sizeof line - 1);
    grown += give;
    return static_cast<ssize_t>(give);
}

namespace {

TEST(quiz_load, a_file_that_grows_while_it_is_read_is_read_a_byte_past_a_quizs_most) {
    temp_dir d;
    d.write("growing.qse", "What is two and two?\nFour\nThree\nFive\nSix\n");
    ASSERT_EQ(::stat(d.file("growing.qse").c_str(), &growing), 0);
    grows = true;
    grown = 0;
    std::string enciphered;
    quiz_problem p;
    const bool loaded = load_quiz(d.file("growing.qse"), enciphered, p);
    grows = false;
    EXPECT_FALSE(loaded);
    // What was read is what a quiz may hold and at most one read more.
    const std::string words = "and a quiz is at most " + std::to_string(max_quiz_bytes);
    ASSERT_NE(p.message.find(words), std::string::npos) << p.message;
    const unsigned long long bytes = std::stoull(p.message.substr(std::strlen("the file is ")));
    EXPECT_GT(bytes, static_cast<unsigned long long>(max_quiz_bytes));
    EXPECT_LE(bytes, static_cast<unsigned long long>(max_quiz_bytes) + 65536);
    EXPECT_LT(grown, grows_to);
}

}  // namespace

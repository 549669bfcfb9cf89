// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/quiz_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "base/data_file.h"
#include "quiz/question_file.h"
#include "quiz/question_text.h"

std::string too_large_problem(unsigned long long bytes) {
    return "the file is " + std::to_string(bytes) + " bytes long, and a quiz is at most " +
           std::to_string(max_quiz_bytes) + " (4 MB): this is no quiz";
}

std::string zero_byte_problem() {
    return "a zero byte, which no text holds: this is no quiz but another kind of file (a picture, a "
           "program, a word processor's document?)";
}

std::string unplayed_lines_problem(int lines, bool after_stages) {
    return (lines == 1 ? std::string("this line") : "these " + std::to_string(lines) + " lines") +
           (after_stages ? " after the last stage" : "") +
           " make no whole question group (a question and its 4 answers), so the game plays no stage of " +
           (lines == 1 ? "it" : "them");
}

std::string no_questions_problem() { return "the file holds no questions: the game plays no stage"; }

std::string empty_stage_problem(int stage) {
    return "stage " + std::to_string(stage) + " has no questions: the game shows its screen and asks nothing";
}

long zero_byte_line(const std::string& data) {
    const size_t zero = data.find('\0');
    if (zero == std::string::npos) return 0;
    long line = 1;
    for (size_t i = 0; i < zero; ++i)
        if (data[i] == '\n') ++line;
    return line;
}

bool quiz_from_bytes(const std::string& data, std::string& enciphered, quiz_problem& problem) {
    problem = quiz_problem();
    if (data.size() > static_cast<size_t>(max_quiz_bytes)) {
        problem.message = too_large_problem(data.size());
        return false;
    }
    if (const long line = zero_byte_line(data)) {
        problem = {line, zero_byte_problem()};
        return false;
    }
    question_text text = split_lines(data);
    std::string why;
    if (!text.lines.empty() && detect_form(text, why) == question_form::plain) text = encipher_text(text);
    // A byte-order mark an editor put before the first line is no part of
    // the quiz in either form, and is left out.
    enciphered = join_lines(text);

    // Read through the game's own reader: a quiz has at least one whole
    // question group in a stage the game plays.
    std::istringstream in(enciphered);
    int stages = 0, groups = 0;
    long first_stage_end = 0;
    question_file_trace reading;
    question_reader reader(in, &reading);
    reader.read_first_line();
    while (!in.fail()) {
        reader.read_stage();
        ++stages;
        groups += reader.stage.qs_in_stage;
        if (stages == 1) first_stage_end = reading.end_line;
    }
    if (groups > 0) return true;
    if (reading.unplayed_line > 0) {
        const long to = reading.blank_end_line > 0 ? reading.blank_end_line : static_cast<long>(text.lines.size()) + 1;
        problem = {reading.unplayed_line,
                   unplayed_lines_problem(static_cast<int>(to - reading.unplayed_line), stages > 0)};
    } else if (stages > 0) {
        problem = {first_stage_end, empty_stage_problem(1)};
    } else {
        problem = {static_cast<long>(text.lines.size()), no_questions_problem()};
    }
    return false;
}

bool load_quiz(const std::string& path, std::string& enciphered, quiz_problem& problem) {
    problem = quiz_problem();
    // A pipe or a device in a quiz's place would never end, and is opened
    // without waiting for a writer only to be refused; a folder is no file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOMEM) check_open_failed();
        problem.message =
            errno == EISDIR ? "is a folder, not a quiz file" : std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        problem.message =
            S_ISDIR(st.st_mode) ? "is a folder, not a quiz file" : "is not an ordinary file: this is no quiz";
        ::close(fd);
        return false;
    }
    if (st.st_size > max_quiz_bytes) {
        problem.message = too_large_problem(static_cast<unsigned long long>(st.st_size));
        ::close(fd);
        return false;
    }
    // At most one byte more than a quiz may hold, however the file grows
    // while it is read.
    std::string data;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem.message = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (data.size() > static_cast<size_t>(max_quiz_bytes)) break;
    }
    ::close(fd);
    return quiz_from_bytes(data, enciphered, problem);
}

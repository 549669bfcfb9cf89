// SPDX-License-Identifier: GPL-3.0-or-later
// A quiz opened on the page ("Open a quiz", or a file dropped on it): put
// into the player's quiz folder in the browser's storage by the tools' own
// install, where the quiz screen finds it as it finds an installed one on
// the desktop. A file that is no quiz is refused with the words install
// uses for it, and nothing is written.
#include <emscripten.h>

#include <string>

#include "base/quiz_list.h"
#include "import/install.h"
#include "platform/web/page_contract.h"
#include "quiz/quiz_load.h"

namespace {

std::string answer;  // what web_open_quiz gives the page, kept until the next call

const char* refused(const std::string& words) {
    answer = "refused\n" + words;
    return answer.c_str();
}

}  // namespace

// file_name: the opened file's own name; data and size: its bytes, or none
// when file_size (what the browser says the file holds) is over the most a
// quiz may be, so that a huge file is refused unread. Gives the page lines:
// "stored", the quiz's file name in the folder and its shown name, then
// what the page lists for the player; or "refused" and why.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_open_quiz(const char* file_name, const char* data, int size,
                                                          double file_size) {
    const std::string label = file_name;
    if (file_size > double(max_quiz_bytes))
        return refused(label + ": " + too_large_problem(static_cast<unsigned long long>(file_size)));
    install_request request;
    request.label = request.file_name = label;
    // A name the folder cannot hold is mended: the player chose a file, not a name.
    request.safe_name = true;
    // The check's findings are for an author at the tools.
    request.check = false;
    const install_report report = install_quiz(std::string(data, data + size), request);
    if (report.status == 2)
        return refused(report.usage || report.not_installed
                           ? report.refused
                           : label + ": the browser did not let the page keep it (" + report.refused + ")");
    // What import could not take, by its line, then what it changed and read.
    std::string listed;
    for (const install_line& line : report.lines)
        if (line.what == install_said::problem || line.what == install_said::change ||
            line.what == install_said::summary)
            listed += line.text + "\n";
    answer = "stored\n" + report.file + "\n" + report.shown_name + "\n" + listed;
    return answer.c_str();
}

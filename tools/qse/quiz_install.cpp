// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/qse/quiz_install.h"

#include <dirent.h>
#include <limits.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "base/quiz_list.h"
#include "import/install.h"
#include "quiz/question_file.h"
#include "quiz/quiz_load.h"
#include "records/table_place.h"
#include "tools/qse/qse_commands.h"

#ifndef TARNWICK_GAME_FROM_TOOLS
#define TARNWICK_GAME_FROM_TOOLS "../share/tarnwick"
#endif

namespace {

// Whether two quiz files go by one name (quiz_name_key).
bool named_alike(const std::string& file_a, const std::string& file_b) {
    return quiz_name_key(quiz_name_from_file(file_a)) == quiz_name_key(quiz_name_from_file(file_b));
}

// Whether the game in game ships a quiz of that file name, or one that
// goes by the same name.
bool game_ships_a_quiz_named_like(const std::string& game, const std::string& file) {
    if (game.empty()) return false;
    DIR* dir = ::opendir((game + "/quizzes").c_str());
    if (dir == nullptr) return false;
    bool found = false;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name[0] != '.' && extension_of(name) == "qse" && (name == file || named_alike(name, file))) found = true;
    }
    ::closedir(dir);
    return found;
}

}  // namespace

std::string tool_game_directory() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    self[n] = '\0';
    std::string dir = self;
    dir.erase(dir.rfind('/'));
    // The game beside the tools, or the command there that leads to it.
    char real[PATH_MAX];
    const std::string beside = dir + "/tarnwick";
    if (is_file(beside) && ::realpath(beside.c_str(), real)) {
        std::string game = real;
        return game.substr(0, game.rfind('/'));
    }
    const std::string installed = dir + "/" + TARNWICK_GAME_FROM_TOOLS;
    if (::realpath(installed.c_str(), real) && is_file(std::string(real) + "/tarnwick")) return real;
    return "";
}

int qse_install(const tool_syntax& syntax, const std::string& input, const std::string& name,
                const std::string& format) {
    const std::string label = input_label(input);
    // Far too large to be a quiz: refused before it is read.
    struct stat st;
    if (::stat(input.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > max_quiz_bytes)
        return tool_fail(
            syntax, label + ": " + too_large_problem(static_cast<unsigned long long>(st.st_size)) + ": not installed",
            exit_usage);
    std::string data, error;
    if (!read_input(input, data, error)) return tool_fail(syntax, error, exit_usage);
    install_request request;
    request.label = label;
    request.file_name = input == "-" || input.empty() ? "quiz" : input;
    request.format = format;
    request.name = name;
    request.game_dir = tool_game_directory();
    const install_report report = install_quiz(data, request);
    // Everything the install found, the texts import changed included: its
    // summary says they are listed, as import lists them.
    for (const install_line& line : report.lines) std::fprintf(stderr, "%s\n", line.text.c_str());
    if (report.usage) return usage_error(syntax, report.refused);
    if (report.status == exit_usage)
        return tool_fail(syntax, report.refused + (report.not_installed ? ": not installed" : ""), exit_usage);
    if (game_ships_a_quiz_named_like(request.game_dir, report.file))
        qse_note(label, "it takes the place of the game's own quiz of that name, until it is removed");
    return report.status;
}

int qse_list(const tool_syntax& syntax, const std::string& game_dir) {
    if (game_dir.empty())
        return tool_fail(syntax, "cannot find the game (tarnwick) beside the tools or where it is installed",
                         exit_usage);
    const std::vector<quiz_file> quizzes = find_quizzes(game_dir);
    // A folder of the player's that is there and cannot be read hides the
    // player's quizzes: said, and no success.
    int status = exit_ok;
    const std::string folder = players_quiz_folder();
    struct stat fst;
    if (!folder.empty() && ::stat(folder.c_str(), &fst) == 0) {
        DIR* dir = S_ISDIR(fst.st_mode) ? ::opendir(folder.c_str()) : nullptr;
        const int why = S_ISDIR(fst.st_mode) ? errno : ENOTDIR;
        if (dir != nullptr) {
            ::closedir(dir);
        } else {
            std::fprintf(stderr, "%s: cannot read the player's quizzes: %s\n", folder.c_str(), std::strerror(why));
            status = exit_problems;
        }
    }
    if (quizzes.size() <= 1) std::printf("The game offers its own quiz alone: Start plays it at once.\n");
    static const char* const where[] = {"the game's own", "shipped with the game", "the player's", "given"};
    for (const quiz_file& q : quizzes) {
        std::string enciphered;
        quiz_problem problem;
        struct stat st;
        const long long bytes = ::stat(q.path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
        std::string what;
        if (load_quiz(q.path, enciphered, problem)) {
            what = quiz_stages_text(enciphered);
        } else {
            what = "not a quiz: " + (problem.line > 0 ? "line " + std::to_string(problem.line) + ": " : "") +
                   problem.message;
            status = exit_problems;
        }
        std::printf("%s\t%s, %lld bytes\t%s: %s\n", q.name.c_str(), what.c_str(), bytes, where[q.from], q.path.c_str());
    }
    return status;
}

int qse_remove(const tool_syntax& syntax, const std::string& game_dir, const std::string& name) {
    if (name.empty()) return usage_error(syntax, "remove needs the name of a quiz (tarnwick-qse list names them)");
    const std::string folder = players_quiz_folder();
    std::string file, why;
    // By its file name, or by its name as the screens show it, known by its
    // key (any case, blanks, hyphens and underscores alike).
    std::string stem = name;
    if (extension_of(stem) == "qse") stem.erase(stem.size() - 4);
    for (const quiz_file& q : find_quizzes(game_dir)) {
        const std::string own_file = file_name_of(q.path);
        const bool named = own_file == name || own_file == name + quiz_extension ||
                           quiz_name_key(q.name) == quiz_name_key(stem) ||
                           quiz_name_key(q.name) == quiz_name_key(quiz_name_from_file(stem + quiz_extension));
        if (!named) continue;
        if (q.from != quiz_file::players)
            return tool_fail(syntax,
                             "\"" + q.name + "\" is " +
                                 (q.from == quiz_file::own ? "the game's own quiz" : "shipped with the game") +
                                 ": only the player's own quizzes can be removed",
                             exit_usage);
        if (::unlink(q.path.c_str()) != 0)
            return tool_fail(syntax, q.path + ": cannot remove: " + std::strerror(errno), exit_usage);
        std::fprintf(stderr, "removed \"%s\" (%s); its high-score table is kept\n", q.name.c_str(), q.path.c_str());
        return exit_ok;
    }
    return tool_fail(syntax, "no quiz of the player's named '" + name + "'" + (folder.empty() ? "" : " in " + folder),
                     exit_usage);
}

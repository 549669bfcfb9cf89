// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/quiz_install.h"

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
#include "import/format_by_content.h"
#include "import/question_check.h"
#include "import/question_import.h"
#include "quiz/question_file.h"
#include "quiz/quiz_load.h"
#include "records/table_place.h"
#include "tools/qse/qse_commands.h"

#ifndef TARNWICK_GAME_FROM_TOOLS
#define TARNWICK_GAME_FROM_TOOLS "../share/tarnwick"
#endif

namespace {

bool is_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string extension_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

std::string file_name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The quiz's file name in the folder: NAME.qse. A name that would be no
// file name of the folder's own (a slash, a leading dot, a control
// character), one of nothing but blanks, hyphens and underscores, and the
// name of the game's own quiz are refused with why.
bool quiz_file_name(const std::string& name, std::string& file, std::string& why) {
    std::string stem = name;
    if (extension_of(stem) == "qse") stem.erase(stem.size() - 4);
    if (stem.empty()) {
        why = "a quiz needs a name";
        return false;
    }
    if (quiz_name_key(stem).empty()) {
        why = "'" + name + "' cannot be a quiz's name: it needs a letter or a digit";
        return false;
    }
    if (stem[0] == '.' || stem.find('/') != std::string::npos) {
        why = "'" + name + "' cannot be a quiz's name: it may neither begin with a dot nor hold a slash";
        return false;
    }
    for (char c : stem)
        if (static_cast<unsigned char>(c) < 32 || c == 127) {
            why = "a quiz's name holds no control characters";
            return false;
        }
    file = stem + quiz_extension;
    if (quiz_name_key(quiz_name_from_file(file)) == quiz_name_key(own_quiz_name)) {
        why = "'" + name + "' cannot be a quiz's name: \"" + own_quiz_name + "\" is the game's own quiz";
        return false;
    }
    return true;
}

// Whether two quiz files go by one name (quiz_name_key).
bool named_alike(const std::string& file_a, const std::string& file_b) {
    return quiz_name_key(quiz_name_from_file(file_a)) == quiz_name_key(quiz_name_from_file(file_b));
}

// How many question groups each stage of an enciphered quiz has, as the
// game reads it.
std::vector<int> stage_sizes(const std::string& enciphered) {
    std::vector<int> sizes;
    std::istringstream in(enciphered);
    question_reader reader(in);
    reader.read_first_line();
    while (!in.fail()) {
        reader.read_stage();
        sizes.push_back(qs_in_stage);
    }
    release_questions();
    return sizes;
}

std::string stages_text(const std::vector<int>& sizes) {
    std::string out = std::to_string(sizes.size()) + (sizes.size() == 1 ? " stage" : " stages") + " (";
    for (size_t i = 0; i < sizes.size(); ++i) out += (i ? ", " : "") + std::to_string(sizes[i]);
    return out + (sizes.size() == 1 && sizes[0] == 1 ? " question)" : " questions)");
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

// The quizzes the game offers, or, where the game is not found, the
// player's alone (a game directory that does not exist has none of its own).
std::vector<quiz_file> quizzes_offered_by(const std::string& game) {
    return find_quizzes(game.empty() ? "/nonexistent" : game);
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

    // Any format import reads, named or found from what the file holds (a
    // GIFT or Aiken file is often named .txt): a file in none is no quiz.
    std::string format_name = format;
    import_format f;
    if (!format_name.empty() && format_name != "qse" && !import_format_named(format_name, f))
        return usage_error(syntax, "unknown format '" + format_name + "': install reads qse, " + import_format_names);
    const std::string binary = binary_kind(data);
    if (!binary.empty())
        return tool_fail(syntax, label + ": this is " + binary + ", not a quiz: not installed", exit_usage);
    if (format_name.empty()) {
        const content_guess guess = guess_format(data, input);
        if (guess.format.empty())
            return tool_fail(syntax, label + ": this is " + guess.looks_like + ", not a quiz: not installed",
                             exit_usage);
        format_name = guess.format;
        if (format_name != "qse" || guess.looks_like.compare(0, 5, "text ") != 0)
            std::fprintf(stderr, "%s: read as %s, by what it holds\n", label.c_str(), guess.looks_like.c_str());
    }
    std::string plain_or_enciphered = data;
    bool left_out = false;
    if (format_name != "qse") {
        import_format_named(format_name, f);
        const import_result imported = import_questions(f, data, 0);
        left_out = import_left_something_out(imported);
        if (!imported.source.readable)
            return tool_fail(syntax, label + ":" + imported.source.unreadable + ": not installed", exit_usage);
        for (const import_problem& p : imported.source.problems)
            std::fprintf(stderr, "%s:%s: %s\n", label.c_str(), p.where.c_str(), p.message.c_str());
        for (const std::string& n : imported.source.notes) qse_note(label, n);
        for (const std::string& line : import_summary(imported))
            std::fprintf(stderr, "%s: %s\n", label.c_str(), line.c_str());
        plain_or_enciphered = imported.text;
    }

    std::string enciphered;
    quiz_problem problem;
    if (!quiz_from_bytes(plain_or_enciphered, enciphered, problem)) {
        const std::string line = problem.line > 0 ? ":" + std::to_string(problem.line) : "";
        return tool_fail(syntax, label + line + ": " + problem.message + ": not installed", exit_usage);
    }
    std::string file, why;
    // Without a name given, the input's file name without its extension.
    std::string default_name = file_name_of(input == "-" || input.empty() ? "quiz" : input);
    if (!extension_of(default_name).empty() && default_name.rfind('.') > 0) default_name.erase(default_name.rfind('.'));
    // Moodle names its files questions.gift.txt and questions.aiken.txt.
    for (const char* inner : {"gift", "aiken", "json", "xml", "csv", "tsv"})
        if (extension_of(default_name) == inner && default_name.rfind('.') > 0)
            default_name.erase(default_name.rfind('.'));
    if (!quiz_file_name(name.empty() ? default_name : name, file, why)) return usage_error(syntax, why);
    const std::string folder = players_quiz_folder();
    if (folder.empty())
        return tool_fail(syntax, "no home directory (HOME) to keep the player's quizzes in", exit_usage);

    // What the check finds is said, and the quiz installed all the same: a
    // short stage or a long word is no reason to keep a quiz from a class.
    // The lines are those of the quiz as installed, which for an import are
    // not the source's.
    qse_check_result check;
    const bool checked = check_question_file(plain_or_enciphered, question_form::detect, check);
    const std::string check_label = plain_or_enciphered == data ? label : folder + "/" + file;
    if (checked)
        for (const qse_problem& p : check.problems)
            std::fprintf(stderr, "%s:%d: %s\n", check_label.c_str(), p.line, p.message.c_str());
    // The folder is made as the game makes the player's directories: never
    // a home that is gone.
    if (!make_directories_for(folder + "/" + file, players_data_root())) {
        const int error_number = errno;
        return tool_fail(syntax, folder + ": cannot make the folder: " + std::strerror(error_number), exit_usage);
    }
    const std::string target = folder + "/" + file;
    // A quiz of the player's that goes by the same name under another file
    // name would stand beside this one as a second quiz of one name.
    const std::string game = tool_game_directory();
    for (const quiz_file& q : quizzes_offered_by(game))
        if (q.from == quiz_file::players && file_name_of(q.path) != file && named_alike(file_name_of(q.path), file))
            return tool_fail(syntax,
                             label + ": not installed: the quiz \"" + q.name + "\" (" + q.path +
                                 ") goes by that name; remove it first, or install with --name '" +
                                 file_name_of(q.path).substr(0, file_name_of(q.path).size() - 4) + "' to replace it",
                             exit_usage);
    const bool replaced = is_file(target);
    if (!write_output(target, enciphered, error)) return tool_fail(syntax, error, exit_usage);
    std::fprintf(stderr, "%s: installed as \"%s\", %s, in %s%s\n", label.c_str(), quiz_name_from_file(file).c_str(),
                 stages_text(stage_sizes(enciphered)).c_str(), target.c_str(),
                 replaced ? " (the quiz there before is replaced)" : "");
    if (game_ships_a_quiz_named_like(game, file))
        qse_note(label, "it takes the place of the game's own quiz of that name, until it is removed");
    // As import: questions skipped on the way in are something left out.
    return left_out || (checked && !check.problems.empty()) ? exit_problems : exit_ok;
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
            what = stages_text(stage_sizes(enciphered));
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shutdown: the frame around the opening and the front menu.
#include <limits.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "assets/alloc.h"
#include "assets/assets.h"
#include "base/exit_codes.h"
#include "base/identity.h"
#include "base/player_settings.h"
#include "base/quiz_list.h"
#include "base/settings.h"
#include "graphics/bgi.h"
#include "graphics/screen.h"
#include "input/commands.h"
#include "input/selector.h"
#include "platform/host.h"
#include "quiz/quiz_load.h"
#include "records/table_place.h"
#include "shell/shell.h"
#include "sound/timing.h"

namespace {

// The game takes no parameters; any it is given are reported and nothing
// else is done.
bool parameters_refused(int argc, char** argv) {
    if (argc <= 1) return false;
    std::printf("Error calling %s\n", program_name);
    std::printf("This program does not need any parameters.\n");
    if (argc == 2)
        std::printf("You supplied one parameter: %s\n", argv[1]);
    else
        std::printf("You supplied %d parameters.\n", argc - 1);
    std::fflush(stdout);
    return true;
}

// One parameter that names a file is a quiz to play in place of the game's
// own (a file manager's "open with" and a double-click give it so). It is
// read and looked at before anything else is done: a file that is no quiz
// is said so on the error output, naming the file and what is wrong, and
// the program ends with exit_not_a_quiz. True when the quiz is taken; false
// when the parameters name no file and are refused as ever.
bool quiz_given(int argc, char** argv, int& refusal) {
    refusal = 0;
    struct stat st;
    if (argc != 2 || ::stat(argv[1], &st) != 0) return false;
    std::string enciphered;
    quiz_problem problem;
    // A spreadsheet saved as text would read as lines of a question file,
    // every row a line, and play as nonsense.
    const std::string given = argv[1];
    const size_t dot = given.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : given.substr(dot);
    const bool spreadsheet = ::strcasecmp(extension.c_str(), ".csv") == 0 || ::strcasecmp(extension.c_str(), ".tsv") == 0;
    if (spreadsheet)
        problem.message = "a spreadsheet, which the game does not read: tarnwick-qse install makes a quiz of it";
    if (spreadsheet || !load_quiz(argv[1], enciphered, problem)) {
        const std::string line = problem.line > 0 ? ":" + std::to_string(problem.line) : "";
        std::fprintf(stderr, "%s: %s%s: %s\n", program_name, argv[1], line.c_str(), problem.message.c_str());
        std::fprintf(stderr, "%s plays a quiz from a question file; tarnwick-qse check says what is wrong "
                             "with one.\n", program_name);
        refusal = exit_not_a_quiz;
        return false;
    }
    // Its path as it stands before the program goes to its own directory.
    char real[PATH_MAX];
    given_quiz = quiz_from_file(::realpath(argv[1], real) ? real : argv[1]);
    return true;
}

// The player's settings given on the command line, in the words of the
// settings file ("--read=aloud", "--time=more"), hold for this run over the
// file's. They are taken out of the parameters, wherever they stand, before
// the parameters are looked at; a "--" parameter that names no setting is
// said so, and the program ends with exit_parameters.
bool settings_given(int& argc, char** argv, player_settings& s) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        const std::string given = argv[i];
        const size_t eq = given.find('=');
        if (eq == std::string::npos || !setting_from_words(given.substr(2, eq - 2), given.substr(eq + 1), s)) {
            std::fprintf(stderr,
                         "%s: %s: no such setting. The settings are --read=aloud or --read=off, and "
                         "--time=own, --time=more (twice as long) or --time=none (no limit).\n",
                         program_name, argv[i]);
            return false;
        }
    }
    argc = kept;
    return true;
}

// The program's own path where the system cannot tell it: the name it was
// started by, taken as a path when it holds a slash and otherwise looked up
// on PATH as the shell looked it up, through symbolic links either way.
// Empty when that names no program file.
std::string path_from_command_name(const char* name) {
    if (name == nullptr || name[0] == 0) return "";
    std::string found;
    if (std::strchr(name, '/')) {
        found = name;
    } else {
        const char* search = host::environment("PATH");
        if (search == nullptr) return "";
        for (const char* at = search;; ++at) {
            const char* end = std::strchr(at, ':');
            std::string dir = end ? std::string(at, end) : std::string(at);
            std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
            struct stat st;
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
                found = candidate;
                break;
            }
            if (end == nullptr) return "";
            at = end;
        }
    }
    char real[PATH_MAX];
    struct stat st;
    if (::realpath(found.c_str(), real) == nullptr || ::stat(real, &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return real;
}

// Whether two names lead to the same file (the same device and inode).
bool same_file(const std::string& a, const char* b) {
    struct stat sa, sb;
    return b != nullptr && ::stat(a.c_str(), &sa) == 0 && ::stat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Every data file lies beside the program and is opened by its bare name, so
// the program's own directory becomes the current one, wherever it was started
// from and through whatever link. Returns whether it did: when it cannot be
// found or entered, the program goes on where it is and finds what it finds
// there, but it must not write there (a "scores" of the caller's is no table
// of the game's).
bool go_home(const char* command_name) {
    std::string path = host::program_path();
    // The name the program was started by can be anything (exec -a, another
    // program of that name earlier on PATH): it finds the game's directory
    // only when it leads to the very file the system executed.
    if (path.empty()) {
        path = path_from_command_name(command_name);
        if (!path.empty() && !same_file(path, host::executed_file())) path.clear();
    }
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return false;
    std::string dir = slash == 0 ? "/" : path.substr(0, slash);
    return chdir(dir.c_str()) == 0;
}

// The text screen is cleared only on a terminal: written into a file or a
// pipe, the control codes would only be noise.
void clear_text_screen() {
    if (isatty(STDOUT_FILENO)) std::fputs("\033[H\033[2J", stdout);
}

}  // namespace

int tarnwick_main(int argc, char** argv) {
    // The old program switched the system's extended Ctrl-Break checking off
    // here; there is no such thing on this system, and a break (Ctrl+C, or
    // closing the window) ends the program at once through the host.
    // Standard output may be a pipe whose reader has gone (the game started
    // as `tarnwick | head -0`, say): the banner is then lost, not the game.
    std::signal(SIGPIPE, SIG_IGN);
    // A string, a stream's buffer or a table that cannot be had ends the
    // program as a game object that cannot be had does.
    report_every_failed_allocation();
    // The settings file is the player's wherever the game was started from.
    chosen_settings = player_settings();
    read_settings(settings_file(), chosen_settings);
    if (!settings_given(argc, argv, chosen_settings)) return exit_parameters;
    int refusal = 0;
    const bool quiz_file_given = quiz_given(argc, argv, refusal);
    if (refusal != 0) return refusal;
    if (!quiz_file_given && parameters_refused(argc, argv)) return exit_parameters;
    in_game_directory = go_home(argc > 0 ? argv[0] : nullptr);
    if (quiz_file_given) {
        // The game's own quiz given by its path is the game's own quiz, with
        // the game's own table; a shipped quiz or a player's given by its
        // path keeps its own table.
        char own[PATH_MAX];
        if (::realpath("qse", own) && given_quiz.path == own) given_quiz = {own_quiz_name, "qse", "scores", quiz_file::own};
        if (given_quiz.from != quiz_file::own) know_given_quiz(given_quiz, find_quizzes("."));
        chosen_quiz = given_quiz;
    }
    clear_text_screen();
    std::printf("%s%s\n", copyright, version);
    std::fflush(stdout);

    load_assets();
    screen* the_screen = new (std::nothrow) screen();
    check_alloc(the_screen);
    randomize();
    flush_commands();
    sound_level = 0;  // the opening is silent

    setviewport(0, 0, getmaxx(), getmaxy(), 0);
    clearviewport();
    logo();
    opening_sequence();

    selector* front = nullptr;
    run_front_menu(front);

    free_assets();
    delete front;  // its hand is already gone
    front = nullptr;
    delete the_screen;
    the_screen = nullptr;
    return 0;
}

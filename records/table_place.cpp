// SPDX-License-Identifier: GPL-3.0-or-later
// Where the high-score table lives.
#include "records/table_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "base/player_settings.h"
#include "base/quiz_list.h"
#include "records/score_file.h"

bool in_game_directory = true;
#ifdef TARNWICK_INSTALLED_GAME
bool installed_game = true;
#else
bool installed_game = false;
#endif

namespace {

const char* const beside_the_game = "scores";

// Whether the program may write path, judged by its effective ids (a game
// made setgid to share a table is judged as it runs); where the system
// cannot judge that way, by its real ids.
bool may_write(const std::string& path, int mode) {
    if (::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0) return true;
    return (errno == EINVAL || errno == ENOSYS) && ::access(path.c_str(), mode) == 0;
}

// Whether the table at name could be written there: a new file beside it
// (where a link at name leads), or the file itself in place.
bool can_be_written(const char* name) {
    const std::string target = table_written_at(name);
    if (may_write(directory_of(target), W_OK | X_OK)) return true;
    struct stat st;
    return ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           may_write(target, W_OK);
}

// Whether path lies below root (anywhere, when root is empty).
bool below(const std::string& path, const std::string& root) {
    if (root.empty()) return true;
    const std::string prefix = root.back() == '/' ? root : root + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

// Whether the last name of file, with ending added, fits its folder's
// limit on the length of a name (ENAMETOOLONG past it, 255 bytes on most
// file systems).
bool name_fits(const std::string& file, const char* ending) {
    const std::string dir = directory_of(file);
    long most = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    if (most <= 0) most = NAME_MAX;
    const size_t slash = file.rfind('/');
    const size_t length = file.size() - (slash == std::string::npos ? 0 : slash + 1) + std::strlen(ending);
    return length <= size_t(most);
}

}  // namespace

table_place where_the_table_lives(const std::string& table) {
    // Another quiz's table stands where the game's own stands; until it is
    // first written it is empty (nothing shipped starts it).
    const bool own_quiz = table == beside_the_game;
    const std::string shipped = own_quiz ? beside_the_game : table;
    if (!in_game_directory) return {shipped, "", false};
    if (!installed_game && can_be_written(beside_the_game)) return {table, table, false};
    const std::string data = players_data_directory();
    if (data.empty()) return {own_quiz ? shipped : "", "", false};
    const std::string own = data + "/" + table;
    struct stat st;
    const bool started = ::lstat(own.c_str(), &st) == 0;
    return {started ? own : own_quiz ? shipped : "", own, true};
}

bool table_can_be_kept(const table_place& place) {
    if (place.stored.empty()) return false;
    const std::string target = table_written_at(place.stored.c_str());
    struct stat st;
    const bool there = ::stat(target.c_str(), &st) == 0;
    // A table whose name, or the name of the new file written beside it,
    // is longer than its folder takes can be written only in place.
    if (!name_fits(target, "")) return false;
    if (!name_fits(target, ".new")) return there && S_ISREG(st.st_mode) && may_write(target, W_OK);
    if (!place.players_own) return can_be_written(place.stored.c_str());
    if (there) return S_ISREG(st.st_mode) && (may_write(directory_of(target), W_OK | X_OK) || may_write(target, W_OK));
    // The directories still to be made are made in the nearest one that
    // stands, which is never above the player's home: a home that is gone
    // is not made afresh.
    const std::string root = players_data_root();
    std::string dir = directory_of(target);
    while (::stat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT || dir == "/" || dir == "." || dir == root || !below(dir, root)) return false;
        dir = directory_of(dir);
    }
    return S_ISDIR(st.st_mode) && may_write(dir, W_OK | X_OK);
}

// A game played with more time or none keeps its table apart.
table_place where_the_chosen_table_lives() {
    return where_the_table_lives(table_for_time(chosen_quiz.table, chosen_settings.time));
}

bool make_directories_for(const std::string& file, const std::string& root) {
    const std::string dir = directory_of(file);
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) errno = ENOTDIR;  // a file where a folder should be
        return S_ISDIR(st.st_mode);
    }
    if (errno != ENOENT) return false;
    if (dir == "/" || dir == "." || dir == root || !below(dir, root)) return false;  // errno: ENOENT
    if (!make_directories_for(dir, root)) return false;
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

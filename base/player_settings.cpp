// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings and their file.
#include "base/player_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/host.h"

player_settings chosen_settings;

bool setting_from_words(const std::string& key, const std::string& value, player_settings& s) {
    if (key == "read") {
        if (value == "aloud") {
            s.read_aloud = true;
            return true;
        }
        if (value == "off") {
            s.read_aloud = false;
            return true;
        }
        return false;
    }
    if (key == "time") {
        if (value == "own") {
            s.time = time_allowed::own;
        } else if (value == "more") {
            s.time = time_allowed::more;
        } else if (value == "none") {
            s.time = time_allowed::none;
        } else {
            return false;
        }
        return true;
    }
    return false;
}

std::string table_for_time(const std::string& table, time_allowed time) {
    if (time == time_allowed::own) return table;
    // Still a table by its name (NAME.scores), as the web page knows its
    // tables; a "+" no quiz's own table name is likely to hold.
    const char* apart = time == time_allowed::more ? "+more-time.scores" : "+no-limit.scores";
    const std::string suffix = ".scores";
    const bool named =
        table.size() > suffix.size() && table.compare(table.size() - suffix.size(), suffix.size(), suffix) == 0;
    return (named ? table.substr(0, table.size() - suffix.size()) : table) + apart;
}

const char* table_time_words(time_allowed time) {
    switch (time) {
        case time_allowed::more: return "with more time";
        case time_allowed::none: return "with no time limit";
        case time_allowed::own: break;
    }
    return "";
}

std::string settings_file() {
    const char* config = host::environment("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/tarnwick/settings";
    const char* home = host::environment("HOME");
    if (home != nullptr && home[0] != 0) return std::string(home) + "/.config/tarnwick/settings";
    return "";
}

bool read_settings(const std::string& path, player_settings& s) {
    if (path.empty()) return false;
    struct stat st;
    // A settings file is a few lines: anything but an ordinary file, or a
    // file far too long to be one, is no settings file.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 4096) return false;
    std::ifstream in(path);
    if (!in) return false;
    player_settings read = s;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        setting_from_words(line.substr(0, eq), line.substr(eq + 1), read);
    }
    s = read;
    return true;
}

std::string settings_text(const player_settings& s) {
    static const char* const times[3] = {"own", "more", "none"};
    return std::string("read=") + (s.read_aloud ? "aloud" : "off") + "\ntime=" + times[int(s.time)] + "\n";
}

namespace {

bool make_parents(const std::string& file) {
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
        const std::string dir = file.substr(0, slash);
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

bool write_settings(const std::string& path, const player_settings& s) {
    if (path.empty() || !make_parents(path)) return false;
    const std::string fresh = path + ".new";
    ::unlink(fresh.c_str());
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string text = settings_text(s);
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(fresh.c_str(), path.c_str()) != 0) {
        ::unlink(fresh.c_str());
        return false;
    }
    return true;
}

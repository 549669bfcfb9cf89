// SPDX-License-Identifier: GPL-3.0-or-later
// Where quizzes are found, and what they are called.
#include "base/quiz_list.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>

#include "base/data_file.h"
#include "platform/host.h"

const char* const quiz_extension = ".qse";
const char* const own_quiz_name = "Everyone";

quiz_file given_quiz;
quiz_file chosen_quiz = {own_quiz_name, "qse", "scores", quiz_file::own};

namespace {

std::string base_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file name without its extension (any, for a file given by its path;
// a quiz in a folder always has ".qse").
std::string stem(const std::string& path) {
    std::string name = base_name(path);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

// Where the language tag of a file name's stem begins ("fruits.fr": 7), or
// npos when it has none: a dot, two or three letters, and perhaps a hyphen
// and a region of two letters or three digits ("pt-BR", "es-419").
size_t language_tag_at(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::string::npos;
    const std::string tag = name.substr(dot + 1);
    const size_t hyphen = tag.find('-');
    const std::string language = tag.substr(0, hyphen);
    auto all = [](const std::string& t, int (*is)(int)) {
        return std::all_of(t.begin(), t.end(), [is](char c) { return is(static_cast<unsigned char>(c)) != 0; });
    };
    if (language.size() < 2 || language.size() > 3 || !all(language, ::isalpha)) return std::string::npos;
    if (hyphen != std::string::npos) {
        const std::string region = tag.substr(hyphen + 1);
        const bool letters = region.size() == 2 && all(region, ::isalpha);
        const bool digits = region.size() == 3 && all(region, ::isdigit);
        if (!letters && !digits) return std::string::npos;
    }
    return dot;
}

bool ends_with_extension(const std::string& name) {
    const size_t n = std::char_traits<char>::length(quiz_extension);
    return name.size() > n && name.compare(name.size() - n, n, quiz_extension) == 0;
}

// The quizzes in one folder, in the order of their names.
std::vector<quiz_file> quizzes_in(const std::string& folder, quiz_file::origin from) {
    std::vector<quiz_file> found;
    if (folder.empty()) return found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        // Out of memory is no folder without quizzes: a player's quiz left
        // out would make another quiz play in its place.
        check_open_failed();
        return found;
    }
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name[0] == '.' || !ends_with_extension(name)) continue;
        const std::string path = folder + "/" + name;
        if (!is_data_file(path.c_str())) continue;
        found.push_back({quiz_name_from_file(name), path, quiz_table_name(name), from});
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end(), [](const quiz_file& a, const quiz_file& b) {
        const int c = ::strcasecmp(a.name.c_str(), b.name.c_str());
        return c != 0 ? c < 0 : a.path < b.path;
    });
    return found;
}

}  // namespace

std::string players_data_directory() {
    const char* data = host::environment("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return std::string(data) + "/tarnwick";
    const char* home = host::environment("HOME");
    if (home == nullptr || home[0] != '/') return "";
    return std::string(home) + "/.local/share/tarnwick";
}

std::string players_data_root() {
    const std::string data = players_data_directory();
    if (data.empty()) return "";
    const char* home = host::environment("HOME");
    const std::string in_home = home != nullptr && home[0] == '/' ? std::string(home) : "";
    if (!in_home.empty() && data.compare(0, in_home.size() + 1, in_home + "/") == 0) return in_home;
    // $XDG_DATA_HOME outside the home: its own folder is made, not what holds it.
    const std::string xdg = data.substr(0, data.rfind('/'));
    const size_t slash = xdg.rfind('/');
    return slash == 0 ? "/" : xdg.substr(0, slash);
}

std::string players_quiz_folder() {
    const std::string data = players_data_directory();
    return data.empty() ? "" : data + "/quizzes";
}

std::string quiz_language(const std::string& file) {
    const std::string name = stem(file);
    const size_t at = language_tag_at(name);
    return at == std::string::npos ? "en" : name.substr(at + 1);
}

namespace {

// The length of the UTF-8 letter at s[at], 0 when none begins there (a
// stray byte, a letter cut short, an overlong form).
size_t utf8_letter_at(const std::string& s, size_t at) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    const size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || at + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 0;
    const unsigned char second = static_cast<unsigned char>(s[at + 1]);
    if ((c == 0xE0 && second < 0xA0) || (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F)) return 0;
    return n;
}

// The Latin-1 letters of U+00C0 to U+00FE, written C3 80 to C3 BE: the
// small one is 0x20 after the capital, but for the sign between them
// (U+00D7, U+00F7) and the sharp s.
bool latin_capital(unsigned char lead, unsigned char second) {
    return lead == 0xC3 && second >= 0x80 && second <= 0x9E && second != 0x97;
}
bool latin_small(unsigned char lead, unsigned char second) {
    return lead == 0xC3 && second >= 0xA0 && second <= 0xBE && second != 0xB7;
}

}  // namespace

std::string quiz_name_from_file(const std::string& file) {
    std::string name = stem(file);
    const size_t tag = language_tag_at(name);
    if (tag != std::string::npos) name.erase(tag);
    // Letters beyond ASCII stay as they are written (UTF-8); what is no
    // letter (a control character, a byte of no UTF-8 letter) shows as '?'.
    std::string shown;
    for (size_t at = 0; at < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[at]);
        const size_t n = c < 0x80 ? 1 : utf8_letter_at(name, at);
        if (n > 1)
            shown.append(name, at, n);
        else
            shown += c == '-' || c == '_' ? ' ' : c < 32 || c > 126 ? '?' : static_cast<char>(c);
        at += n > 0 ? n : 1;
    }
    // Blanks at either end show nothing.
    const size_t first = shown.find_first_not_of(' ');
    if (first == std::string::npos) return "Quiz";
    shown = shown.substr(first, shown.find_last_not_of(' ') - first + 1);
    if (shown.size() >= 2 && latin_small(static_cast<unsigned char>(shown[0]), static_cast<unsigned char>(shown[1])))
        shown[1] = static_cast<char>(shown[1] - 0x20);
    else
        shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    return shown;
}

std::string quiz_name_key(const std::string& name) {
    std::string key;
    for (size_t at = 0; at < name.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(name[at]);
        if (c == ' ' || c == '-' || c == '_' || c == '\t') {
            if (!key.empty() && key.back() != ' ') key += ' ';
        } else if (at + 1 < name.size() && latin_capital(c, static_cast<unsigned char>(name[at + 1]))) {
            key += name[at];
            key += static_cast<char>(name[++at] + 0x20);
        } else {
            key += static_cast<char>(std::tolower(c));
        }
    }
    if (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

namespace {

// Sixteen hexadecimal digits that differ wherever two texts differ (but
// for a chance of one in 2^64): FNV-1a of 64 bits.
std::string key_of(const std::string& text) {
    uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(h));
    return digits;
}

// A table's name, the longest a folder takes (255 bytes) with room for the
// ".new" written beside it: a longer stem is cut, at a whole character,
// and told apart from others cut alike by a key of the whole of it.
const size_t longest_stem = 255 - std::char_traits<char>::length(".scores.new");

std::string cut_stem(const std::string& name, size_t room) {
    size_t n = room;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;  // not inside a UTF-8 letter
    return name.substr(0, n);
}

std::string table_stem(const std::string& file) {
    std::string name = stem(file);
    if (name.empty() || name[0] == '.') name = "quiz" + name;
    if (name.size() > longest_stem) name = cut_stem(name, longest_stem - 17) + "-" + key_of(name);
    return name;
}

}  // namespace

std::string quiz_table_name(const std::string& file) { return table_stem(file) + ".scores"; }

std::string quiz_table_name_of_its_own(const std::string& path) {
    std::string name = stem(path);
    if (name.empty() || name[0] == '.') name = "quiz" + name;
    return cut_stem(name, std::min(name.size(), longest_stem - 17)) + "-" + key_of(path) + ".scores";
}

quiz_file quiz_from_file(const std::string& path) {
    return {quiz_name_from_file(path), path, quiz_table_name_of_its_own(path), quiz_file::given};
}

void know_given_quiz(quiz_file& given, const std::vector<quiz_file>& quizzes) {
    struct stat g;
    if (::stat(given.path.c_str(), &g) != 0) return;
    for (const quiz_file& q : quizzes) {
        struct stat s;
        if (::stat(q.path.c_str(), &s) != 0 || s.st_dev != g.st_dev || s.st_ino != g.st_ino) continue;
        if (q.from == quiz_file::own)
            given = q;
        else
            given.table = q.table;
        return;
    }
}

std::vector<quiz_file> find_quizzes(const std::string& game_dir) {
    std::vector<quiz_file> all;
    const std::string own = game_dir == "." ? "qse" : game_dir + "/qse";
    if (is_data_file(own.c_str())) all.push_back({own_quiz_name, own, "scores", quiz_file::own});
    std::vector<quiz_file> shipped =
        quizzes_in(game_dir == "." ? "quizzes" : game_dir + "/quizzes", quiz_file::shipped);
    const std::vector<quiz_file> players = quizzes_in(players_quiz_folder(), quiz_file::players);
    // A quiz's name is known by its key: a player's quiz of a shipped one's
    // name takes its place, and one named like the game's own, or like a
    // player's quiz before it, is passed over, so that no two names on the
    // quiz screen read alike.
    const auto same_name = [](const quiz_file& a, const quiz_file& b) {
        return base_name(a.path) == base_name(b.path) || quiz_name_key(a.name) == quiz_name_key(b.name);
    };
    for (const quiz_file& q : shipped) {
        const bool replaced =
            std::any_of(players.begin(), players.end(), [&](const quiz_file& p) { return same_name(p, q); });
        if (!replaced) all.push_back(q);
    }
    std::vector<quiz_file> taken;
    for (quiz_file p : players) {
        const bool clash = quiz_name_key(p.name) == quiz_name_key(own_quiz_name) ||
                           std::any_of(taken.begin(), taken.end(), [&](const quiz_file& q) { return same_name(p, q); });
        if (clash) continue;
        taken.push_back(p);
        // In a shipped one's place it is another quiz: the shipped one's
        // table stays the shipped one's.
        const bool shadows =
            std::any_of(shipped.begin(), shipped.end(), [&](const quiz_file& q) { return same_name(p, q); });
        if (shadows) p.table = quiz_table_name_of_its_own(p.path);
        all.push_back(p);
    }
    return all;
}

std::vector<quiz_file> offered_quizzes() {
    if (!given_quiz.path.empty()) return {given_quiz};
    return find_quizzes(".");
}

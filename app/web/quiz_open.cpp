// SPDX-License-Identifier: GPL-3.0-or-later
// A quiz opened on the page ("Open a quiz", or a file dropped on it): read
// by the game's own reader, and kept enciphered in the player's quiz folder
// in the browser's storage, where the quiz screen finds it as it finds an
// installed one on the desktop. A file that is no quiz is refused with the
// words the game and the check use for it, and nothing is written.
#include <emscripten.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/quiz_list.h"
#include "import/question_import.h"
#include "platform/web/page_contract.h"
#include "quiz/quiz_load.h"

namespace {

std::string answer;  // what web_open_quiz gives the page, kept until the next call

std::string lower_extension(const std::string& file) {
    const size_t dot = file.rfind('.');
    if (dot == std::string::npos || dot == 0) return "";
    std::string ext = file.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The quiz's file name in the folder, from the opened file's name: its stem
// with ".qse". A name the folder could not hold as its own (a leading dot, a
// slash, a control character) has those characters left out.
std::string folder_file_name(const std::string& file) {
    std::string stem = file;
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) stem.erase(dot);
    std::string safe;
    for (char c : stem)
        if (c != '/' && static_cast<unsigned char>(c) >= 32) safe += c;
    const size_t first = safe.find_first_not_of(". ");
    safe = first == std::string::npos ? "" : safe.substr(first);
    if (safe.empty()) safe = "quiz";
    return safe + quiz_extension;
}

bool make_folder(const std::string& dir) {
    struct stat st;
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const size_t slash = dir.rfind('/');
    if (slash != std::string::npos && slash > 0 && !make_folder(dir.substr(0, slash))) return false;
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

bool write_whole(const std::string& path, const std::string& data) {
    // Written beside it and renamed into place: a quiz there before stays
    // whole until the new one is.
    const std::string part = path + ".new";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (f == nullptr) return false;
    const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    if (std::fclose(f) != 0 || !written || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        return false;
    }
    return true;
}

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
    const std::string bytes(data, data + size);
    const std::string ext = lower_extension(label);
    std::string listed;  // lines for the player under the quiz's name
    std::string plain_or_enciphered = bytes;
    if (ext == "ods" || ext == "xlsx" || ext == "json" || ext == "gift" || ext == "aiken" || ext == "xml")
        return refused(label +
                       ": the page opens quiz files (.qse or plain text) and spreadsheets saved as "
                       "CSV or TSV; tarnwick-qse install or import makes a quiz of this one");
    if (ext == "csv" || ext == "tsv") {
        // The authors' import, as tarnwick-qse install runs it: what it could
        // not take is listed by its line, then what it read.
        const import_result imported =
            import_questions(ext == "csv" ? import_format::csv : import_format::tsv, bytes, 0);
        if (!imported.source.readable) return refused(label + ":" + imported.source.unreadable);
        for (const import_problem& p : imported.source.problems)
            listed += label + ":" + p.where + ": " + p.message + "\n";
        for (const std::string& line : import_changes(imported)) listed += label + ":" + line + "\n";
        for (const std::string& line : import_summary(imported)) listed += label + ": " + line + "\n";
        plain_or_enciphered = imported.text;
    }
    std::string enciphered;
    quiz_problem problem;
    if (!quiz_from_bytes(plain_or_enciphered, enciphered, problem))
        return refused(label + (problem.line > 0 ? ":" + std::to_string(problem.line) : "") + ": " + problem.message);
    const std::string folder = players_quiz_folder();
    const std::string file = folder_file_name(label);
    if (folder.empty() || !make_folder(folder) || !write_whole(folder + "/" + file, enciphered))
        return refused(label + ": the browser did not let the page keep it (" + std::strerror(errno) + ")");
    answer = "stored\n" + file + "\n" + quiz_name_from_file(file) + "\n" + listed;
    return answer.c_str();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A quiz put where the game finds it: any file import reads, or a plain or
// enciphered question file, from its bytes and its name into the player's
// quiz folder, enciphered as NAME.qse. The one install of tarnwick-qse
// install and of a file opened on the page; each says the report its own way.
#pragma once

#include <string>
#include <vector>

struct install_request {
    std::string label;       // the name the file's lines are reported under
    std::string file_name;   // its name, a hint of its format and the quiz's name when none is given
    std::string format;      // "qse", an import format's name, or "": found from what the file holds
    std::string name;        // the quiz's name; "": the file's own without its extensions
    std::string game_dir;    // the game's directory, whose quizzes a new one's name is held to; "": the player's alone
    bool safe_name = false;  // a name the folder cannot hold as its own is mended, not refused (the page)
    bool check = true;       // the check's findings are reported, and make the status 1
};

// What an install has to say, a line each, in order.
enum class install_said {
    read_as,    // the format found from what the file holds
    problem,    // a question import could not take, with its line
    note,       // what else the author should know
    change,     // a text import changed on its way in
    summary,    // import's summary
    check,      // what the check finds in the quiz as installed
    installed,  // where it went
};

struct install_line {
    install_said what;
    std::string text;  // whole, "LABEL:LINE: message"
};

struct install_report {
    // 0 installed; 1 installed, with questions import skipped or problems
    // the check found; 2 nothing installed (then refused says why).
    int status = 2;
    std::vector<install_line> lines;
    std::string refused;        // "LABEL:LINE: why", with no word of the install
    bool not_installed = true;  // refused is about the file: "not installed" may be said after it
    bool usage = false;         // refused for what was asked (a format or a name), not for the file
    std::string file;           // NAME.qse, once installed
    std::string path;           // in the player's folder
    std::string shown_name;     // as the game shows it
    bool replaced = false;      // a quiz of the player's by that name was there before
};

// Installs data as the request says.
install_report install_quiz(const std::string& data, const install_request& request);

// Pieces of a path the install and its command line share: whether it is an
// ordinary file, its extension in lower case ("" when none), its last part.
bool is_file(const std::string& path);
std::string extension_of(const std::string& path);
std::string file_name_of(const std::string& path);

// "4 stages (15, 15, 15, 15 questions)": an enciphered quiz's stages as the
// game reads them.
std::string quiz_stages_text(const std::string& enciphered);

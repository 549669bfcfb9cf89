// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick-qse install, list and remove: quizzes for the game to offer,
// put into and taken out of the player's own quiz folder.
#pragma once

#include <string>

#include "tools/common/command_line.h"

// The game directory the tools belong to: their own directory when the game
// is beside them (a built or unpacked game), else the installed game's,
// found from the tools' own place; "" when neither holds the game.
std::string tool_game_directory();

// Checks the quiz in input (a plain or enciphered question file, or, with
// format, any format import reads; "" decides by the file's extension) and
// writes it enciphered as NAME.qse into the player's quiz folder. name ""
// takes the input's file name. Gives the exit code: 0 installed, 1 installed
// with problems the check reports, 2 nothing installed.
int qse_install(const tool_syntax& syntax, const std::string& input, const std::string& name,
                const std::string& format);
// Names every quiz the game in game_dir offers, with its stages, their
// questions and its size, and where it is; gives the exit code.
int qse_list(const tool_syntax& syntax, const std::string& game_dir);
// Takes a quiz of the player's out of the player's folder, by its file name
// or the name the game shows; its table stays.
int qse_remove(const tool_syntax& syntax, const std::string& game_dir, const std::string& name);

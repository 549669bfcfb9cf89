// SPDX-License-Identifier: GPL-3.0-or-later
// Where the high-score table lives. A game in a directory of its own that the
// player may write keeps "scores" beside it, as it always did; an installed
// game, whose directory and table belong to the system, keeps each player's
// own table in the player's data directory, started from the table shipped
// with the game. All of that is decided here and nowhere else.
#pragma once

#include <string>

// Set by start-up: whether it found the program's own directory and made it
// the current one. When it did not, the current directory is the caller's,
// and nothing is ever written there.
extern bool in_game_directory;

// Whether this is an installed game (a build made for a package or a system
// install): its directory and the table in it belong to the system and are
// never written, whoever plays, root included. Fixed when the game is built.
extern bool installed_game;

struct table_place {
    std::string shown;   // the table the high-score screen shows and a game's end starts from
    std::string stored;  // where a game's end writes the new table; empty: nowhere
    bool players_own;    // stored is the player's own table, whose directories are made when needed
};

// The rule:
// - the game's directory unknown: the table there is shown, nothing is stored;
// - "scores" beside the game can be written, and the game is not an
//   installed one (its directory takes a new file,
//   or the file itself may be written; through a symbolic link, where the
//   link leads): it is the table, shown and stored;
// - otherwise the player's own: $XDG_DATA_HOME/tarnwick/scores, or
//   $HOME/.local/share/tarnwick/scores when XDG_DATA_HOME is not set (or not
//   an absolute path). Until it exists the shipped "scores" is shown and is
//   what the first stored table starts from;
// - no HOME either: the shipped table is shown and nothing is stored.
// The environment is read through the host, which on a host without one
// answers nothing.
// Every other quiz's table (named by quiz_table_name, "young-ones.scores")
// follows "scores": beside it when "scores" beside the game is the table,
// else in the player's own directory; one that does not exist yet is empty.
table_place where_the_table_lives(const std::string& table = "scores");
// The table of the quiz chosen last (chosen_quiz), which a game's end writes
// and the high-score screen shows first.
table_place where_the_chosen_table_lives();

// Whether a new table could be written where place stores it, judged before
// the player types initials: false when it is stored nowhere, when neither
// the file nor the directory that is to hold it may be written (for the
// player's own table, the nearest directory that stands, in which the
// missing ones would be made, and which is never above the player's home),
// or when the table's name, or that of the new file written beside it
// ("NAME.new"), is too long for its folder, unless the table stands and may
// be written in place.
bool table_can_be_kept(const table_place& place);

// Makes the directories that are to hold file (mode 0700, as a user's data
// directories are made), none of them root or above it (the player's home,
// players_data_root: one that is gone is not made afresh); true when they
// stand. An empty root makes any that are missing. When false, errno says
// why (ENOTDIR: a file stands where a folder should; ENOENT: a folder that
// is not to be made is missing).
bool make_directories_for(const std::string& file, const std::string& root = "");

// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own settings, for every player: the questions read aloud, and
// the time a question gives. They are few, kept for the player in a small
// text file, and given on the command line (or by the web page's address) as
// the same words the file holds. With every one at its start, the game is
// the game as it always was.
#pragma once

#include <string>

// The time a question gives: the game's own 16 seconds, twice as long, or no
// limit at all. A game played with more time or none keeps a table of its
// own apart from the game's own.
enum class time_allowed { own, more, none };

struct player_settings {
    bool read_aloud = false;
    time_allowed time = time_allowed::own;
};

// The table a game played with the time given keeps: the quiz's own table
// for the game's own time, one apart from it for more time or none, so that
// neither pushes the other's scores out: "scores" ->
// "scores+more-time.scores", "young-ones.scores" ->
// "young-ones+more-time.scores" ("+no-limit" for no limit).
std::string table_for_time(const std::string& table, time_allowed time);
// What the table's screen says of a table kept apart ("with more time",
// "with no time limit"); "" for the game's own time.
const char* table_time_words(time_allowed time);

// What the game plays with now: the file's, with the command line's on top.
extern player_settings chosen_settings;

// The words of a setting, as the file, the command line and the page's
// address have them: "read" is "aloud" or "off", "time" is "own", "more" or
// "none". True when key and value name a setting, which is then set in s.
bool setting_from_words(const std::string& key, const std::string& value, player_settings& s);

// The settings file: $XDG_CONFIG_HOME/tarnwick/settings (when that is an
// absolute path), else $HOME/.config/tarnwick/settings; "" when the
// environment names neither. Read through the host.
std::string settings_file();

// Reads the file's lines ("read=aloud", "time=more"; one a line) into s. A
// line that names no setting is passed over, so a file of a later game with
// settings this one does not know still gives what this one knows. False
// when there is no file to read (s unchanged).
bool read_settings(const std::string& path, player_settings& s);

// Writes s whole into path (its directories made with mode 0700), by a new
// file renamed over the old, so the file is always the old settings or the
// new. False when it could not be written.
bool write_settings(const std::string& path, const player_settings& s);

// The file's text for s.
std::string settings_text(const player_settings& s);

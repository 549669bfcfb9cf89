// SPDX-License-Identifier: GPL-3.0-or-later
// The quizzes the game offers. The game's own quiz is "qse" beside the game;
// every other quiz is a file NAME.qse, shipped in the game's quizzes/ folder
// or put by the player (or an author's tarnwick-qse install) into the
// player's own quiz folder. Where quizzes are found is decided here and
// nowhere else: the game, its quiz screen, the high-score screen, the
// authors' tools and every host ask find_quizzes.
#pragma once

#include <string>
#include <vector>

struct quiz_file {
    enum origin { own, shipped, players, given };
    std::string name;   // as the screens show it
    std::string path;   // the file
    std::string table;  // the file name of its high-score table: "scores" for the game's own
    origin from = own;
};

// The quiz file's extension, and the name the game's own quiz goes by.
extern const char* const quiz_extension;  // ".qse"
extern const char* const own_quiz_name;   // "Everyone"

// The player's own data directory for the game: $XDG_DATA_HOME/tarnwick
// (when that is an absolute path), else $HOME/.local/share/tarnwick; "" when
// the environment names neither. Read through the host, so a host without
// an environment has none.
std::string players_data_directory();
// The directory that must already stand for the player's data directory to
// be made in it: HOME, when the data directory lies in the home (a home that
// is gone is no place to make one afresh), else the folder that holds
// $XDG_DATA_HOME. "" when there is no data directory.
std::string players_data_root();
// Its quizzes/ folder; "" when there is no such directory to be had.
std::string players_quiz_folder();

// The name a screen shows for a quiz file: the file name without its folder
// and its extension, hyphens and underscores as blanks, the first letter a
// capital ("young-ones.qse" -> "Young ones", "ålands-frågor.qse" ->
// "Ålands frågor"). Letters beyond ASCII stay as written (UTF-8); a control
// character or a byte of no UTF-8 letter shows as '?'. A file name with
// nothing left is "Quiz".
std::string quiz_name_from_file(const std::string& file);
// The key a quiz's name is known by, the one rule for telling names apart:
// blanks, hyphens and underscores alike (a run of them one blank, none at
// either end), capitals as small letters (A to Z and the Latin-1 letters);
// "Class-4B", "class 4b" and "CLASS_4b" are one name, "class 4b". Two
// quizzes of one key are one quiz to a player: the game offers one of them,
// and an install refuses the second. A name whose key is empty is no name.
std::string quiz_name_key(const std::string& name);
// The language a quiz's questions are in, for reading them aloud: the tag
// before the file's extension ("fruits.fr.qse" French, "frutas.pt-BR.qse"
// Brazilian Portuguese: two or three letters, perhaps a hyphen and a region
// of two letters or three digits), else English, "en". The name shown
// leaves the tag out ("Fruits").
std::string quiz_language(const std::string& file);
// The file name of the high-score table of the quiz in file, the quiz
// that owns its name (a shipped quiz, a player's of a name of its own):
// "young-ones.qse" -> "young-ones.scores". A name too long to leave room
// for the new file written beside the table is cut, with a key of the whole
// name after it.
std::string quiz_table_name(const std::string& file);
// The table of a quiz file that does not own its name (one given by its
// path from elsewhere, a player's of a shipped one's name): the name with a
// key of the whole path, so that no two files share a table
// ("/elsewhere/young-ones.qse" -> "young-ones-0123456789abcdef.scores").
std::string quiz_table_name_of_its_own(const std::string& path);
// A quiz file named on the command line or opened by a host, by its whole
// path: the table is one of its own.
quiz_file quiz_from_file(const std::string& path);
// A quiz given by its path that is one of the quizzes found (the same file,
// by any path) keeps that quiz's table; the game's own is the game's own.
void know_given_quiz(quiz_file& given, const std::vector<quiz_file>& quizzes);

// The quizzes of the game in game_dir ("." for the game itself, which works
// in its own directory): its own quiz first when "qse" is there, then every
// NAME.qse of its quizzes/ folder, then every one of the player's folder,
// each group in the order of their names. A quiz of the player's takes the
// place of a shipped one of the same file name or name key; one whose name
// has the key of the game's own ("Everyone") or of a player's quiz before
// it is passed over. Hidden files and whatever is no ordinary file are
// passed over.
std::vector<quiz_file> find_quizzes(const std::string& game_dir);

// What the game offers: the quiz given on the command line alone, when one
// was; otherwise find_quizzes(".").
std::vector<quiz_file> offered_quizzes();

// The quiz given on the command line (from is given), or none (path empty).
extern quiz_file given_quiz;
// The quiz a game plays and the high-score screen shows: the game's own
// until another is chosen.
extern quiz_file chosen_quiz;

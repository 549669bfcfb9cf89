// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz screen: at Start, when the game offers more than its own quiz,
// the quizzes by name with the pointing hand beside the chosen one.
#pragma once

#include <string>

// Chooses the quiz a game plays and sets chosen_quiz. With the game's own
// quiz alone it is chosen at once and nothing is drawn. enciphered receives
// the chosen quiz's questions as the reader takes them, or is left empty
// for the game's own, which is read from its file as it always was. A quiz
// that cannot be played is said so on the screen, which stays. False when
// the player goes back to the front menu.
bool choose_quiz(std::string& enciphered);

// SPDX-License-Identifier: GPL-3.0-or-later
// The program's exit codes, each the one the old program ended with. 0 is an
// ordinary end (leaving the front menu, closing the window, a signal).
#pragma once

constexpr int exit_parameters = 1;         // started with parameters, which it takes none of
constexpr int exit_not_a_quiz = 2;          // the file it was given to play is no quiz
constexpr int exit_abnormal = 3;           // an internal error of the selector or the face
constexpr int exit_no_memory = 5;          // check_alloc: an object could not be created
constexpr int exit_too_many_pictures = 1;  // a picture shown while 199 were on the screen
constexpr int exit_driver = 11;            // registering the graphics driver failed
constexpr int exit_no_display = 12;        // graphics mode could not be entered
constexpr int exit_small_font = 1;         // registering the small font failed
constexpr int exit_triplex_font = 13;      // registering the triplex font failed

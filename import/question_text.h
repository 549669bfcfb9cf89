// SPDX-License-Identifier: GPL-3.0-or-later
// The lines and the two forms of a question file live with the game's reader
// (quiz/question_text.h), which reads every quiz the same way.
#pragma once

#include "quiz/question_text.h"

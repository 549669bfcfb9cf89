// SPDX-License-Identifier: GPL-3.0-or-later
// One game: the stages of the question file, their question turns and closing
// displays, then the high-score entry.
#pragma once

void quiz();

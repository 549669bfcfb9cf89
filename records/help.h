// SPDX-License-Identifier: GPL-3.0-or-later
// The help screen: "help.txt" line by line.
#pragma once

void show_help();

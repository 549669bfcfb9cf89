// SPDX-License-Identifier: GPL-3.0-or-later
// The game binary: everything else lives in the game library.
#include "shell/shell.h"

int main(int argc, char** argv) { return tarnwick_main(argc, argv); }

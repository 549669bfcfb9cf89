// SPDX-License-Identifier: GPL-3.0-or-later
// The page's program: the game, and then its end reported to the page. The
// game's blocking loops sleep through asyncify, so by the time it returns
// its first call from the browser is long over, and only an explicit exit
// tells the page that it ended and how.
#include <emscripten.h>

#include "shell/shell.h"

int main(int argc, char** argv) {
    int code = tarnwick_main(argc, argv);
    emscripten_force_exit(code);
    return code;
}

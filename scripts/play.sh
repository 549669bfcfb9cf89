#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and starts the game: only what the game needs is installed
# and only the game and its data are built (scripts/test.sh does the rest).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
bash "$here/scripts/setup.sh" game
# A build directory of its own leaves out the tests, the benchmarks and the
# authoring tools, whose libraries are not installed; one the tests have set
# up stays as it is.
options=()
[ -f "$build/build.ninja" ] || options=(-DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF -DTARNWICK_TOOLS=OFF)
# A warning never stops the game from being played, whatever build/ was
# configured with before.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_WARNINGS_AS_ERRORS=OFF "${options[@]}" >/dev/null
cmake --build "$build" --target tarnwick content starting_scores
exec "$build/game/tarnwick"

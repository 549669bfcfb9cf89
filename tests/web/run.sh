#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser tests: the built site in Debian's chromium, and the page's
# own tests (the opening, the menu, its screens and its layout at every
# size, every player's keys and reading aloud, a phone's whole game, two
# tabs and no network, the plain-text rules) in firefox-esr too, held
# against the headless host of a native build (its tests/web helpers and game
# directory).
#   bash tests/web/run.sh <site dir> <native build dir>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export TARNWICK_SITE=$(cd "$1" && pwd)
export TARNWICK_NATIVE_BUILD=$(cd "$2" && pwd)
cd "$here"
# One file at a time: each starts its own browser, and the sound test
# measures moments to the millisecond.
TARNWICK_BROWSER=chromium node --test --test-concurrency=1 page.test.mjs screens.test.mjs gestures.test.mjs \
  gamepad.test.mjs tune.test.mjs game.test.mjs quizzes.test.mjs phone.test.mjs storage.test.mjs layout.test.mjs \
  players.test.mjs plain_text.test.mjs
TARNWICK_BROWSER=firefox node --test --test-concurrency=1 page.test.mjs screens.test.mjs quizzes.test.mjs phone.test.mjs \
  storage.test.mjs layout.test.mjs players.test.mjs plain_text.test.mjs

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds everything, tests, benchmarks and tools included, into
# build/ (or the directory given; further arguments go to cmake). With
# "tools" first, the game and the quiz authors' tools only, without the tests
# and benchmarks (what scripts/setup.sh tools installs is enough).
#   bash scripts/build.sh [tools] [BUILD_DIR] [CMAKE_ARGS...]
# Warnings fail the build only where asked (-DTARNWICK_WARNINGS_AS_ERRORS=ON,
# as the test command asks).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
parts=(-DTARNWICK_TESTS=ON -DTARNWICK_BENCH=ON)
tools_only=
if [ "${1:-}" = tools ]; then
  tools_only=1
  parts=(-DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF)
  shift
fi
build=${1:-$here/build}
shift || true
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "${parts[@]}" -DTARNWICK_TOOLS=ON -DTARNWICK_WARNINGS_AS_ERRORS=OFF "$@" >/dev/null
cmake --build "$build"
if [ -n "$tools_only" ]; then
  echo "The tools are in $build/game/ (tarnwick-qse, tarnwick-sprite, tarnwick-tune), beside the game;"
  echo "their manual pages: man -l $build/man/man1/tarnwick-qse.1"
fi

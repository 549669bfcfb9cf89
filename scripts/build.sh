#!/usr/bin/env bash
# Configures and builds everything, tests, benchmarks and tools included, into
# build/ (or the directory given; further arguments go to cmake).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
shift || true
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNWICK_TESTS=ON -DTARNWICK_BENCH=ON -DTARNWICK_TOOLS=ON "$@" >/dev/null
cmake --build "$build"

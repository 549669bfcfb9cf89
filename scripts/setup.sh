#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing on a Debian machine: with "game", only what
# building and running the game needs; with "tools", that and the libraries
# of the quiz authors' tools; with "web", the game's and what building and
# serving the web page needs; without any, the tests' tools, the web page's
# and the authors' tools' libraries as well.
#   bash scripts/setup.sh [game|tools|web]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-}
case $mode in
  "" | game | tools | web) ;;
  *) echo "usage: bash scripts/setup.sh [game|tools|web]" >&2; exit 2 ;;
esac
packages=(cmake g++ pkgconf libsdl2-dev libpng-dev libespeak-ng-dev espeak-ng-data hershey-fonts-data ninja-build)
# What the authors' tools read other programs' formats with.
tool_libraries=(libcsv-dev nlohmann-json3-dev libxml2-dev libicu-dev libzip-dev)
if [ "$mode" = tools ]; then
  packages+=("${tool_libraries[@]}")
fi
if [ "$mode" = web ] || [ -z "$mode" ]; then
  packages+=(emscripten)
fi
if [ -z "$mode" ]; then
  packages+=(make pkg-config googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick openbox
             clang-14 clang-format-14 libclang-rt-14-dev valgrind chromium firefox-esr "${tool_libraries[@]}")
fi
# The web page is served, and its tests driven, by Node.js.
if { [ "$mode" = web ] || [ -z "$mode" ]; } && ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi
bash "$here/scripts/install_missing.sh" "${packages[@]}"

# The web page's browser tests drive Debian's chromium and firefox-esr with puppeteer-core,
# as tests/web/package-lock.json pins it; nothing downloads a browser.
if [ -z "$mode" ]; then
  lock=$here/tests/web/package-lock.json stamp=$here/tests/web/node_modules/.installed-lock.json
  if ! cmp -s "$lock" "$stamp" 2>/dev/null; then
    (cd "$here/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    cp "$lock" "$stamp"
  fi
fi

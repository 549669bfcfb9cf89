#!/usr/bin/env bash
# Installs what is missing on a Debian machine: with "game", only what
# building and running the game needs; without it, the tests' tools as well.
#   bash scripts/setup.sh [game]
set -euo pipefail
packages=(cmake g++ libsdl2-dev libpng-dev hershey-fonts-data ninja-build)
if [ "${1:-}" != game ]; then
  packages+=(make pkg-config googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick
             clang-14 libclang-rt-14-dev valgrind)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi

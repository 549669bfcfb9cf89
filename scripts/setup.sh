#!/usr/bin/env bash
# Installs whatever the build, the game and the tests need on a Debian machine.
set -euo pipefail
packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev hershey-fonts-data
          ninja-build googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick
          clang-14 libclang-rt-14-dev valgrind)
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

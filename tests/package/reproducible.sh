#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The packages are the same to the byte however they were built: the source
# package and every binary package (with their debug symbols) built twice
# by scripts/package.sh, once in a folder of plain names under umask 0022
# and once in a folder whose name holds a space under umask 0002.
#   bash tests/package/reproducible.sh
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/program/lib/common.bash"
command -v dpkg-buildpackage >/dev/null || skip "no dpkg-buildpackage"
plain=$work/plain
spaced="$work/with a space"
(umask 0022 && TARNWICK_PACKAGE_DIR=$plain bash "$here/../scripts/package.sh" >"$work/plain.log" 2>&1) &
first=$!
(umask 0002 && TARNWICK_PACKAGE_DIR=$spaced bash "$here/../scripts/package.sh" >"$work/spaced.log" 2>&1) &
second=$!
wait "$first" || fail "the build in $plain: $(tail -5 "$work/plain.log")"
wait "$second" || fail "the build in $spaced: $(tail -5 "$work/spaced.log")"
made=0
for f in "$plain"/*.deb "$plain"/*.dsc "$plain"/*.tar.*; do
    name=$(basename "$f")
    [ -f "$spaced/$name" ] || fail "$name was made in one folder only"
    cmp -s "$f" "$spaced/$name" || fail "$name differs between the two builds"
    made=$((made + 1))
done
[ "$made" -ge 5 ] || fail "only $made files to compare"
echo "PASS: $made files the same from both builds"

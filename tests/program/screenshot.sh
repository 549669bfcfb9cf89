#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window shows exactly what the game drew: once the real binary
# idles on its front menu under Xvfb, a screenshot of its window equals the
# headless rendering of the same moment, each pixel doubled. Then keys typed
# into the window reach the game's commands: the down arrow twice moves the
# hand to "Sound", Return there switches the sound to level 2 (its icon
# changes), as the same keys do headless; Escape ends the game with 0.
#   bash screenshot.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
binary=$1
build=$2
game_dir=$(dirname "$binary")
renderer=$build/tests/headless_screen
[ -x "$renderer" ] || skip "no headless_screen in $build/tests"
command -v xdotool >/dev/null || skip "no xdotool"

# The headless game 40 s in: long past the opening sequence, on the menu.
"$renderer" "$game_dir" 40 "$work/headless.png" >"$work/headless.out" 2>&1
rc=$?
[ "$rc" = 0 ] || fail "headless rendering failed ($rc): $(cat "$work/headless.out")"

start_xvfb
start_game "$binary"
# Past the opening (about 10 s; without sprite files it shows nothing that
# moves), then still for 3 s: longer than any pause of the opening sequence.
sleep 11
wait_until_still "$wid" 3 || fail "the window never stood still"
import -window "$wid" "$work/shown.png" || fail "no screenshot"
convert "$work/headless.png" -filter point -resize 200% "$work/expected.png"
diff_pixels=$(compare -metric AE "$work/shown.png" "$work/expected.png" "$work/diff.png" 2>&1)
if [ "$diff_pixels" != 0 ]; then
    keep=${TMPDIR:-/tmp}/tarnwick_screenshot_$$
    mkdir -p "$keep" && cp "$work"/*.png "$keep"/
    fail "the window differs from the headless screen in $diff_pixels pixels (images in $keep)"
fi

"$renderer" "$game_dir" 45 "$work/headless_keys.png" down@40 down@41 return@42 >"$work/headless.out" 2>&1 ||
    fail "headless rendering with keys failed: $(cat "$work/headless.out")"
xdotool windowfocus --sync "$wid"
xdotool key --delay 1000 Down Down Return
wait_until_still "$wid" 3 || fail "the window never stood still after the keys"
import -window "$wid" "$work/shown_keys.png" || fail "no screenshot"
convert "$work/headless_keys.png" -filter point -resize 200% "$work/expected_keys.png"
[ "$(compare -metric AE "$work/expected.png" "$work/expected_keys.png" null: 2>&1)" != 0 ] ||
    fail "the keys changed nothing headless"
diff_pixels=$(compare -metric AE "$work/shown_keys.png" "$work/expected_keys.png" "$work/diff_keys.png" 2>&1)
if [ "$diff_pixels" != 0 ]; then
    keep=${TMPDIR:-/tmp}/tarnwick_screenshot_$$
    mkdir -p "$keep" && cp "$work"/*.png "$keep"/
    fail "after the keys the window differs from the headless screen in $diff_pixels pixels (images in $keep)"
fi

xdotool key Escape
wait_exit "$pid" 5
[ "$exit_code" = 0 ] || fail "after Escape on the menu: exit code $exit_code"
echo "PASS"

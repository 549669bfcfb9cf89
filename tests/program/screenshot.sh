#!/usr/bin/env bash
# The real window shows exactly what the game drew: once the real binary
# idles on its front menu under Xvfb, a screenshot of its window equals the
# headless rendering of the same moment, each pixel doubled.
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
[ "$rc" = 3 ] && skip "the game ends before its front menu"
[ "$rc" = 0 ] || fail "headless rendering failed ($rc): $(cat "$work/headless.out")"

start_xvfb
start_program game "$binary"
pid=$started_pid
wid=$(find_window "$pid" 15)
if [ -z "$wid" ] || ! kill -0 "$pid" 2>/dev/null; then
    wait_exit "$pid" 5
    [ "$exit_code" = 0 ] && skip "the program ends without waiting in its window"
    fail "no window titled Tarnwick; exit code $exit_code; stderr: $(cat "$work/game.err")"
fi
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
kill -TERM "$pid"
wait_exit "$pid" 5
[ "$exit_code" = 0 ] || fail "after SIGTERM: exit code $exit_code"
echo "PASS"

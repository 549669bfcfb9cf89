#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary in a real X server: it opens its window titled Tarnwick,
# and closing the window (as a desktop's close button does), SIGTERM and
# SIGINT each end it at once with exit code 0.
#   bash window.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
binary=$1
closer=$2/tests/close_window
command -v xdotool >/dev/null || skip "no xdotool"
start_xvfb

start_game "$binary"
xprop -id "$wid" WM_NAME | grep -q '= "Tarnwick"$' || fail "title: $(xprop -id "$wid" WM_NAME)"
sleep 1  # into the opening sequence or the menu
if [ -x "$closer" ]; then
    "$closer" "$wid"
    wait_exit "$pid" 5
    [ "$exit_code" = 0 ] || fail "after closing the window: exit code $exit_code; stderr: $(cat "$work/game.err")"
fi

for signal in TERM INT; do
    start_game "$binary"
    sleep 1
    kill -"$signal" "$pid"
    wait_exit "$pid" 5
    [ "$exit_code" = 0 ] || fail "after SIG$signal: exit code $exit_code; stderr: $(cat "$work/game.err")"
done
echo "PASS"

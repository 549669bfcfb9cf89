#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A window manager (openbox) that ended leaves its name on the root window,
# naming a window that is gone. F11 then does what it does on a bare server
# (the window laid over the whole display and back) and the program plays
# on.
#   bash window_manager_gone.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
build=$2
probe=$build/tests/host_probe
[ -x "$probe" ] || skip "no host_probe in $build/tests"
command -v xdotool >/dev/null || skip "no xdotool"
command -v openbox >/dev/null || skip "no openbox"
start_xvfb 1920x1080

start_probe "$build"
windowed=$(geometry)

# Each press of F11 covers the display and the next puts the window back.
toggle_twice() {
    local what=$1 i
    xdotool windowfocus --sync "$wid"
    xdotool key F11
    for i in $(seq 25); do
        kill -0 "$pid" 2>/dev/null && [ "$(geometry)" != 1920x1080+0+0 ] || break
        sleep 0.2
    done
    kill -0 "$pid" 2>/dev/null || { wait_exit "$pid" 1; fail "$what: F11 ended the program with $exit_code: $(cat "$work/probe.err")"; }
    [ "$(geometry)" = 1920x1080+0+0 ] || fail "$what: F11 left the window at $(geometry)"
    xdotool key F11
    for i in $(seq 25); do [ "$(geometry)" = "$windowed" ] && break; sleep 0.2; done
    [ "$(geometry)" = "$windowed" ] || fail "$what: the second F11 left the window at $(geometry)"
    echo "$what: F11 covered the display and the next put the window back"
}

# A manager that starts and ends while the game runs.
start_program openbox openbox
box=$started_pid
for i in $(seq 100); do xprop -root _NET_SUPPORTED 2>/dev/null | grep -q FULLSCREEN && break; sleep 0.05; done
gone=$(xprop -root _NET_SUPPORTING_WM_CHECK | awk '{print $NF}')
kill "$box"
wait "$box" 2>/dev/null
sleep 0.5
windowed=$(geometry)
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "$gone" || fail "openbox left no name on the root window"
! xwininfo -id "$gone" >/dev/null 2>&1 || fail "the window $gone named by the root window is still there"
toggle_twice "a manager gone"

xdotool key Escape
wait_exit "$pid" 5
[ "$exit_code" = 0 ] || fail "Escape ended the probe with $exit_code"
echo "PASS"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A gamepad in the real window (SDL's virtual joystick, preloaded): while it
# is plugged in the host waits on the X server itself and looks at the pad
# between, and quick presses of A, the D-pad and B reach the menus' commands
# as Return, the down arrow and Escape do; the keys still come through.
#   bash gamepad_window.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
build=$2
probe=$build/tests/host_probe
presser=$build/tests/libpad_presser.so
[ -x "$probe" ] || skip "no host_probe in $build/tests"
[ -f "$presser" ] || skip "no $presser"
command -v xdotool >/dev/null || skip "no xdotool"
start_xvfb

# SDL gives gamepads only to a window with the keyboard's focus.
LD_PRELOAD=$presser start_program probe "$probe" "$work/expected.ppm" commands
pid=$started_pid
wid=$(find_window "$pid" 10)
[ -n "$wid" ] || fail "no window titled Tarnwick: $(cat "$work/probe.err")"
xdotool windowfocus --sync "$wid"
sleep 1
xdotool key Left  # before the pad's first press, two seconds in
wait_exit "$pid" 8
[ "$exit_code" = 0 ] || fail "B did not end the probe (exit code $exit_code): $(cat "$work/probe.out")"
got=$(grep '^command' "$work/probe.out")
expected="command 5 character 0
command 1 character 0
command 3 character 0
command 2 character 0"
[ "$got" = "$expected" ] || fail "commands: got
$got
expected
$expected"
echo "PASS"

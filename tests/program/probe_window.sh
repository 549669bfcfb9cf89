#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real host in a real X server, through a small program that shows a
# known picture and reports its input: the window's title and size, the
# picture as shown, keys and mouse as the game reads them, and closing.
#   bash probe_window.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
build=$2
probe=$build/tests/host_probe
closer=$build/tests/close_window
[ -x "$probe" ] || skip "no host_probe in $build/tests"
command -v xdotool >/dev/null || skip "no xdotool"
start_xvfb

start_program probe "$probe" "$work/expected.ppm"
pid=$started_pid
wid=$(find_window "$pid" 10)
[ -n "$wid" ] || fail "no window titled Tarnwick: $(cat "$work/probe.err")"
for i in $(seq 100); do grep -q ready "$work/probe.out" && break; sleep 0.05; done
xprop -id "$wid" WM_NAME | grep -q '= "Tarnwick"$' || fail "title: $(xprop -id "$wid" WM_NAME)"

# On a 1920 x 1080 desktop the window opens at twice the screen's size.
size=$(xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = 1280x960 ] || fail "window size $size, expected 1280x960"

# The picture as shown equals VGA memory through the palette, each pixel
# doubled (pixel-exact: any smoothing fails the checkerboard).
sleep 0.2
import -window "$wid" "$work/shown.png" || fail "no screenshot"
convert "$work/expected.ppm" -filter point -resize 200% "$work/expected.png"
diff_pixels=$(compare -metric AE "$work/shown.png" "$work/expected.png" "$work/diff.png" 2>&1)
[ "$diff_pixels" = 0 ] || fail "the window differs from VGA memory in $diff_pixels pixels"

xdotool windowfocus --sync "$wid"
# The mouse: presses of the two buttons, and motion in screen pixels (the
# window shows them doubled) at one mickey across and two down. (A pointer
# resting away from the window's middle is put back there: the motion is
# relative.)
xdotool mousemove --window "$wid" 200 200
sleep 0.3
mark=$(wc -l <"$work/probe.out")
xdotool mousemove_relative -- 40 -40
sleep 0.3
xdotool click 1
sleep 0.2
xdotool click 3
sleep 0.2
xdotool click 3
sleep 0.3
got=$(tail -n +$((mark + 1)) "$work/probe.out" | awk '
    /^motion/ {x += $2; y += $3; next} {print} END {print "motion " x " " y}' | sort)
expected=$(printf 'motion 20 -40\npress 0 1\npress 1 1\npress 1 1\n' | sort)
[ "$got" = "$expected" ] || fail "mouse: got
$got
expected
$expected"

# Keys: each stroke once, as the old keyboard gave it. F11 and Alt+Enter
# belong to the window and never reach the game.
mark=$(wc -l <"$work/probe.out")
xdotool key --delay 30 Return KP_Enter Tab BackSpace Down Up Left Right KP_Down KP_Up KP_Left KP_Right \
    KP_Home KP_Begin Home End Prior Next Insert Delete F1 F10 F11 alt+Return F12 \
    a A shift+b space asciitilde 7 KP_7
sleep 0.5
expected="key 13
key 13
key 9
key 8
key 0 80
key 0 72
key 0 75
key 0 77
key 0 80
key 0 72
key 0 75
key 0 77
key 0 71
key 0 76
key 0 71
key 0 79
key 0 73
key 0 81
key 0 82
key 0 83
key 0 59
key 0 68
key 97
key 65
key 66
key 32
key 126
key 55
key 55"
got=$(tail -n +$((mark + 1)) "$work/probe.out" | grep '^key')
[ "$got" = "$expected" ] || fail "keys: got
$got
expected
$expected"

# Closing the window as a desktop's close button does ends it at once with 0.
[ -x "$closer" ] || skip "no close_window helper"
"$closer" "$wid"
wait_exit "$pid" 5
[ "$exit_code" = 0 ] || fail "after closing the window: exit code $exit_code"

# So does SIGTERM, and SIGINT.
for signal in TERM INT; do
    start_program probe "$probe" "$work/expected.ppm"
    pid=$started_pid
    wid=$(find_window "$pid" 10)
    [ -n "$wid" ] || fail "no window the second time"
    kill -"$signal" "$pid"
    wait_exit "$pid" 5
    [ "$exit_code" = 0 ] || fail "after SIG$signal: exit code $exit_code"
done
# Keys and gestures reach the game's get_command as the commands it expects
# (in a fresh X server: the keypad keys typed above may have left NumLock on):
# the down arrow gives Up (3) and the up arrow Down (4), Left 5, Right 6,
# Return Enter (1), a letter only its character, F1 and Tab nothing; moving
# the mouse down gives Up, a left click Enter, a right click Exit (2).
start_xvfb
start_program probe "$probe" "$work/expected.ppm" commands
pid=$started_pid
wid=$(find_window "$pid" 10)
[ -n "$wid" ] || fail "no window for the commands"
for i in $(seq 100); do grep -q ready "$work/probe.out" && break; sleep 0.05; done
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 640 300
sleep 0.5
mark=$(wc -l <"$work/probe.out")
xdotool key --delay 100 Down Up Left Right Return a F1 Tab KP_Down
sleep 0.5
got=$(tail -n +$((mark + 1)) "$work/probe.out")
expected="command 3 character 0
command 4 character 0
command 5 character 0
command 6 character 0
command 1 character 0
command 0 character 97
command 3 character 0"
[ "$got" = "$expected" ] || fail "commands from keys: got
$got
expected
$expected"
mark=$(wc -l <"$work/probe.out")
for i in $(seq 30); do
    xdotool mousemove_relative -- 0 4
    sleep 0.01
done
sleep 0.5
tail -n +$((mark + 1)) "$work/probe.out" | grep -q '^command 3 ' ||
    fail "moving the mouse down gave no Up: $(tail -n +$((mark + 1)) "$work/probe.out")"
sleep 0.3
mark=$(wc -l <"$work/probe.out")
xdotool click 1
sleep 0.5
got=$(tail -n +$((mark + 1)) "$work/probe.out")
[ "$got" = "command 1 character 0" ] || fail "a left click gave: $got"
xdotool click 3
wait_exit "$pid" 5
[ "$exit_code" = 0 ] || fail "a right click (Exit) should end the probe: exit code $exit_code"
tail -1 "$work/probe.out" | grep -q '^command 2 ' || fail "a right click gave: $(tail -1 "$work/probe.out")"
# A desktop without room for twice the size gets the window at the screen's
# own size, showing VGA memory pixel for pixel.
start_xvfb 1024x768
start_program probe "$probe" "$work/expected.ppm"
pid=$started_pid
wid=$(find_window "$pid" 10)
[ -n "$wid" ] || fail "no window on the small desktop"
size=$(xwininfo -id "$wid" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = 640x480 ] || fail "window size $size on a 1024 x 768 desktop, expected 640x480"
sleep 0.3
import -window "$wid" "$work/shown_small.png" || fail "no screenshot"
convert "$work/expected.ppm" "$work/expected_small.png"
diff_pixels=$(compare -metric AE "$work/shown_small.png" "$work/expected_small.png" null: 2>&1)
[ "$diff_pixels" = 0 ] || fail "the small window differs from VGA memory in $diff_pixels pixels"
echo "PASS"

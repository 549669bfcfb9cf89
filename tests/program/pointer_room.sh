#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The hidden pointer under a window manager (openbox) at 1280 x 1024: only
# the player's own pushes count. A push counts the same at the fortieth as at
# the first, however far the pushes before went; switching to the full
# screen and back, or the window being resized or moved under the resting
# pointer, counts for nothing; and the pointer still leaves the window.
#   bash pointer_room.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
build=$2
probe=$build/tests/host_probe
[ -x "$probe" ] || skip "no host_probe in $build/tests"
command -v xdotool >/dev/null || skip "no xdotool"
command -v openbox >/dev/null || skip "no openbox"
start_xvfb 1280x1024
start_program openbox openbox
for i in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done

start_probe "$build"
xdotool windowactivate --sync "$wid"
xdotool mousemove --window "$wid" 600 500
sleep 0.6

# The motion the probe reported since the mark, summed: "across down".
mark() { mark=$(wc -l <"$work/probe.out"); }
motion_since_mark() {
    tail -n +$((mark + 1)) "$work/probe.out" | awk '/^motion/ {x += $2; y += $3} END {print x + 0, y + 0}'
}

# Pushes of 24 window pixels (12 of the screen's at twice its size, so 24
# mickeys down or 12 across), each followed by a rest: forty down are more
# than the window and the display are high.
[ "$(geometry | cut -dx -f1)" = 1280 ] || fail "the window opened at $(geometry)"
push=0
for move in $(printf '0,24 %.0s' $(seq 40)) $(printf -- '-24,0 %.0s' $(seq 8)); do
    push=$((push + 1))
    mark
    xdotool mousemove_relative -- "${move%,*}" "${move#*,}"
    sleep 0.4
    case $move in
        0,24) expected="0 24" ;;
        *) expected="-12 0" ;;
    esac
    got=$(motion_since_mark)
    [ "$got" = "$expected" ] || fail "push $push ($move): motion $got, expected $expected"
done
echo "48 pushes each counted in full"

# The full screen and back, four times, the pointer resting over the window.
before=$(geometry)
for key in F11 F11 alt+Return alt+Return; do
    mark
    xdotool key "$key"
    sleep 0.8
    got=$(motion_since_mark)
    [ "$got" = "0 0" ] || fail "$key moved the pointer by $got (window now $(geometry))"
done
[ "$(geometry)" = "$before" ] || fail "the window came back at $(geometry), not $before"
echo "full screen and back: no motion"

# The window resized and moved by the desktop under the resting pointer.
for change in "windowsize $wid 900 700" "windowmove $wid 200 150" "windowsize $wid 1000 760"; do
    mark
    xdotool $change
    sleep 0.8
    got=$(motion_since_mark)
    [ "$got" = "0 0" ] || fail "$change moved the pointer by $got"
done
echo "resized and moved: no motion"

# On its way out the pointer is not held back: it leaves for the desktop.
xdotool mousemove --window "$wid" 550 450
sleep 0.6
for i in $(seq 50); do
    xdotool mousemove_relative -- 20 0
    sleep 0.005
done
sleep 0.6
eval "$(xdotool getmouselocation --shell)"
read -r w h x y < <(geometry | tr 'x+' '   ')
[ "$X" -ge $((x + w)) ] || fail "the pointer stayed in the window at $X,$Y (window $(geometry))"
echo "the pointer left the window to $X,$Y"
kill -0 "$pid" 2>/dev/null || fail "the probe ended: $(cat "$work/probe.err")"
echo "PASS"

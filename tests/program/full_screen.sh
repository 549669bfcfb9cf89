#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# F11 and Alt+Enter on an X server without a window manager (a kiosk's bare
# server): the window covers the whole display and shows the whole picture,
# centred in whole steps with black borders; the next press puts it back
# where it was, at its size, pixel for pixel, and so on at every press.
#   bash full_screen.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
build=$2
probe=$build/tests/host_probe
[ -x "$probe" ] || skip "no host_probe in $build/tests"
command -v xdotool >/dev/null || skip "no xdotool"
start_xvfb 1920x1080

start_probe "$build"
xdotool windowfocus --sync "$wid"

windowed=$(geometry)
[ "$windowed" = 1280x960+320+60 ] || fail "the window opened at $windowed"
convert "$work/expected.ppm" -filter point -resize 200% "$work/windowed.png"
convert "$work/windowed.png" -background black -gravity center -extent 1920x1080 "$work/full.png"

# Waits up to 5 s for the display to show $1 (the window $2, or the root).
shows() {
    local expected=$1 what=$2 i seen
    for i in $(seq 25); do
        sleep 0.2
        import -window "$what" "$work/shown.png" 2>/dev/null || continue
        seen=$(compare -metric AE "$work/shown.png" "$expected" null: 2>&1)
        [ "$seen" = 0 ] && return 0
    done
    echo "$seen"
    return 1
}

press=0
for key in F11 F11 alt+Return alt+Return F11; do
    press=$((press + 1))
    xdotool key "$key"
    if [ $((press % 2)) = 1 ]; then
        differ=$(shows "$work/full.png" root) ||
            fail "press $press ($key): the display differs from the whole picture in $differ pixels; window $(geometry)"
        [ "$(geometry)" = 1920x1080+0+0 ] || fail "press $press ($key): the window is at $(geometry)"
        echo "press $press ($key): full screen, the whole picture"
    else
        differ=$(shows "$work/windowed.png" "$wid") ||
            fail "press $press ($key): the window differs from VGA memory in $differ pixels; window $(geometry)"
        [ "$(geometry)" = "$windowed" ] || fail "press $press ($key): the window came back at $(geometry)"
        echo "press $press ($key): back to the window at $windowed"
    fi
done
# The game never saw those keys.
! grep -q '^key' "$work/probe.out" || fail "the keys reached the game: $(grep '^key' "$work/probe.out")"
echo "PASS"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# From a key's arrival in the real host to the picture that shows its effect:
# the hand moved one line on the front menu. The game runs whole on the real
# host in an X server of its own, built into host_bench, which notes both
# moments against the monotonic clock; xdotool types the down arrow at
# irregular moments. Measured without a mouse (the keyboard path only) and
# with one (each poll then samples the mouse for about 25 ms, to the next
# tick of the clock, as the game always did).
#   bash bench/responsiveness.sh <tarnwick binary> <build dir> [keys]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/bench_common.bash"
binary=$1
build=$2
keys=${3:-25}
bench=$build/bench/host_bench
[ -x "$bench" ] || skip "no $bench (ninja -C $build host_bench)"
command -v xdotool >/dev/null || skip "no xdotool"
start_xvfb

game=$work/game
cp -r "$(dirname "$binary")" "$game"
rm -rf "$game/quizzes"  # the game's own quiz alone: Start plays it at once
cp "$bench" "$game/"

for mouse in none mouse; do
    start_program "keys_$mouse" "$game/host_bench" keys "$mouse"
    pid=$started_pid
    wid=$(find_window "$pid" 15)
    [ -n "$wid" ] || skip "the game did not open its window: $(cat "$work/keys_$mouse.err")"
    wait_until_still "$wid" 2 >/dev/null
    xdotool windowfocus --sync "$wid" 2>/dev/null
    for i in $(seq "$keys"); do
        xdotool key Down
        sleep "0.$((300 + RANDOM % 400))"
    done
    sleep 0.5
    kill "$pid"
    wait "$pid" 2>/dev/null
    label="key to picture, $([ $mouse = none ] && echo without || echo with) a mouse"
    awk '$1 == "key" {print $2}' "$work/keys_$mouse.err" | sort -n |
        awk -v label="$label" -v mouse=$mouse -v sent="$keys" '
        {v[++n] = $1 / 1000}
        END {
            if (n == 0) { printf "%-44s no key moved the hand\n", label; exit }
            if (mouse == "none")
                printf "%-44s %6.1f ms median, %.1f ms at most (%d of %d keys)   goal <= 17 ms  %s\n",
                       label, v[int((n + 1) / 2)], v[n], n, sent, v[n] <= 17 ? "MET" : "MISSED"
            else
                printf "%-44s %6.1f ms median, %.1f ms at most (%d of %d keys)   (mouse sampling kept as it was)\n",
                       label, v[int((n + 1) / 2)], v[n], n, sent
        }'
done

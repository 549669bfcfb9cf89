#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Closing the window (as a desktop's close button does) and SIGTERM, at each
# kind of screen: the opening, the front menu, a stage, the initials editor,
# the high-score screen and the help screen; on the front menu SIGINT and
# SIGHUP too. Each ends the real binary with exit code 0 within a fraction of
# a second and leaves "scores" as it was.
# Each run plays in a fresh copy of the game directory made here.
#   bash close_at_each_screen.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
binary=$1
closer=$2/tests/close_window
command -v xdotool >/dev/null || skip "no xdotool"
[ -x "$closer" ] || skip "no close_window in $2/tests"


# The keys that lead from start-up to each screen. Where a screen shows the
# blue grey at a point of its own (the question window, the initials box, the
# first row's initials), the script waits until it does.
go_to() {
    case $1 in
        opening) sleep 1.5 ;;
        menu) sleep 1.5; keys Escape; sleep 1 ;;
        stage) sleep 1.5; keys Escape; sleep 1; keys Return; wait_for_blue_grey 600,240 "$1" ;;
        # Escape at the go button ends the game; any score joins the table.
        initials)
            go_to stage
            keys Escape
            wait_for_blue_grey 620,700 "$1"
            keys x ;;
        high_scores) sleep 1.5; keys Escape; sleep 1; keys Down Return; wait_for_blue_grey 464,206 "$1" ;;
        help) sleep 1.5; keys Escape; sleep 1; keys Up Return; sleep 1 ;;
    esac
}

start_xvfb
slowest=0
for screen in opening menu stage initials high_scores help; do
    ways="close TERM"
    [ "$screen" = menu ] && ways="$ways INT HUP"
    for way in $ways; do
        game=$work/game_${screen}_$way
        rm -rf "$game"
        copy_game_dir "$(dirname "$binary")" "$game" || fail "cannot copy the game directory"
        : >"$game/scores"
        for i in 1 2 3 4 5 6 7 8 9 10; do printf 'LOW 0\r\n' >>"$game/scores"; done
        cp "$game/scores" "$work/scores.before"

        start_game "$game/tarnwick"
        xdotool windowfocus --sync "$wid"
        go_to "$screen"
        kill -0 "$pid" 2>/dev/null || fail "$screen: the game ended before it was closed"
        t0=$(date +%s%N)
        if [ "$way" = close ]; then "$closer" "$wid"; else kill -"$way" "$pid"; fi
        wait_exit "$pid" 5
        ms=$((($(date +%s%N) - t0) / 1000000))
        [ "$exit_code" = 0 ] || fail "$screen, $way: exit code $exit_code; stderr: $(cat "$work/game.err")"
        [ "$ms" -lt 1000 ] || fail "$screen, $way: took $ms ms to end"
        cmp -s "$game/scores" "$work/scores.before" || fail "$screen, $way: scores changed: $(cat -A "$game/scores")"
        [ -z "$(ls "$game" | grep -v -x -f <(ls "$(dirname "$binary")"))" ] ||
            fail "$screen, $way: files left behind: $(ls "$game")"
        [ "$ms" -gt "$slowest" ] && slowest=$ms
        echo "$screen, $way: exit 0 after $ms ms"
    done
done
echo "PASS: the slowest end took $slowest ms"

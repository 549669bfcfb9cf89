#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary played with real keys in a real X server: through the
# opening and the front menu into a game, a few answers, Escape to the
# high-score entry, initials typed, and the new entry in "scores" on disk
# afterwards. The game runs from a copy of the game directory made here.
#   bash play_to_high_score.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
binary=$1
command -v xdotool >/dev/null || skip "no xdotool"
[ -f "$(dirname "$binary")/qse" ] || skip "no question file in the game directory"

game=$work/game
copy_game_dir "$(dirname "$binary")" "$game" || fail "cannot copy the game directory"
# A table of low scores, so that any result of the game earns a place.
: >"$game/scores"
for i in 1 2 3 4 5 6 7 8 9 10; do printf 'LOW 0\r\n' >>"$game/scores"; done

start_xvfb
start_game "$game/tarnwick"
xdotool windowfocus --sync "$wid"

sleep 3          # into the opening sequence
keys Escape      # skips the rest of it
sleep 1.5
keys Return      # "Start" on the front menu
wait_for_blue_grey 600,240 "the question window"
# Three turns: Return at the go button, then Return on the first answer
# button (typed during the question, it is kept and read once the answers
# stand: only what was typed before the go button is thrown away).
for turn in 1 2 3; do
    keys Return
    sleep 0.5
    keys Return
    sleep 6
done
keys Escape      # leaves the game: the high-score entry follows
enter_initials_and_leave
wait_exit "$pid" 5
[ "$exit_code" = 0 ] || fail "exit code $exit_code; stderr: $(cat "$work/game.err")"

lines=$(wc -l <"$game/scores")
[ "$lines" = 10 ] || fail "scores holds $lines lines: $(cat -A "$game/scores")"
grep -qE $'^ABC [0-9]+\r$' "$game/scores" || fail "no entry for ABC in scores: $(cat -A "$game/scores")"
[ "$(grep -c '^LOW 0' "$game/scores")" = 9 ] || fail "the old entries: $(cat -A "$game/scores")"
echo "PASS: $(grep '^ABC' "$game/scores" | tr -d '\r') stored"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary reads a question aloud: with the sound of the tunes off on
# the front menu, a question started with --read=aloud puts a voice into the
# sound stream (written to a file by SDL's disk audio driver), and the same
# game without it has only the menu's few tunes from before the sound was
# switched off.
#   bash read_aloud.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
binary=$1
command -v xdotool >/dev/null || skip "no xdotool"
command -v python3 >/dev/null || skip "no python3"
[ -f "$(dirname "$binary")/qse" ] || skip "no question file in the game directory"
ldd "$binary" | grep -q libespeak-ng || skip "built without the speech library"

game=$work/game
copy_game_dir "$(dirname "$binary")" "$game" || fail "cannot copy the game directory"
export XDG_CONFIG_HOME=$work/config SDL_AUDIODRIVER=disk
start_xvfb

# Seconds of sound above a whisper in a file of 48 kHz float samples.
loud_seconds() {
    python3 - "$1" <<'PY'
import array, sys
s = array.array("f")
with open(sys.argv[1], "rb") as f:
    s.frombytes(f.read())
print(sum(1 for v in s if abs(v) > 0.01) / 48000.0)
PY
}

# One game: the tunes off, Start, the go button, eight seconds of the first
# question, then out of the game and the program.
play_a_question() {
    export SDL_DISKAUDIOFILE=$work/sound-$1.raw
    start_program game "$game/tarnwick" "${@:2}"
    pid=$started_pid
    wid=$(find_window "$pid" 15)
    [ -n "$wid" ] || fail "no window; stderr: $(cat "$work/game.err")"
    xdotool windowfocus --sync "$wid"
    sleep 3
    keys Escape                  # the rest of the opening
    sleep 1.5
    keys Down Down Return Return # "Sound": tunes, richer tunes, off
    keys Up Up Return            # "Start"
    wait_for_blue_grey 600,240 "the question window"
    keys Return                  # the go button
    sleep 8
    keys Escape                  # out of the game (no high score)
    sleep 1.5
    keys Escape Escape           # the table, if any, and the menu: the end
    wait_exit "$pid" 10
    [ "$exit_code" = 0 ] || fail "exit code $exit_code; stderr: $(cat "$work/game.err")"
}

play_a_question aloud --read=aloud
aloud=$(loud_seconds "$work/sound-aloud.raw")
play_a_question silent
silent=$(loud_seconds "$work/sound-silent.raw")
python3 -c "import sys; sys.exit(0 if $aloud - $silent > 1.0 else 1)" ||
    fail "read aloud, $aloud s of sound; without, $silent s: no voice"
python3 -c "import sys; sys.exit(0 if $silent < 1.5 else 1)" || fail "without reading aloud, $silent s of sound"
[ ! -e "$XDG_CONFIG_HOME/tarnwick/settings" ] || fail "a setting for one run was kept"
echo "PASS: $aloud s of voice read aloud, $silent s without"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Quizzes on the real binary in a real X server: two quizzes installed by
# tarnwick-qse into the player's folder give the quiz screen at Start, whose
# third line plays that quiz and writes its own table, not "scores"; then
# tarnwick FILE plays a plain quiz given by its path, with its own table;
# a file that is no quiz ends with exit code 2 before any window.
#   bash quizzes.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
binary=$1
qse=$2/game/tarnwick-qse
command -v xdotool >/dev/null || skip "no xdotool"
[ -x "$qse" ] || skip "no $qse"
[ -f "$(dirname "$binary")/qse" ] || skip "no question file in the game directory"

game=$work/game
copy_game_dir "$(dirname "$binary")" "$game" || fail "cannot copy the game directory"
printf 'ABC 50\r\n' >"$game/scores"

# A quiz of one stage whose questions all say which quiz they are.
quiz() {
    local i a
    for i in 1 2 3; do
        echo "A question of the $1 quiz, number $i?"
        for a in right wrong other last; do echo "The $a answer $i"; done
    done
    echo "----"
}
quiz "first" >"$work/animals.txt"
quiz "second" >"$work/class.txt"
"$qse" install "$work/animals.txt" 2>"$work/install.err" || [ $? = 1 ] || fail "install: $(cat "$work/install.err")"
"$qse" install "$work/class.txt" --name class-4b 2>>"$work/install.err" || [ $? = 1 ] || fail "install: $(cat "$work/install.err")"
folder=$XDG_DATA_HOME/tarnwick/quizzes
[ -f "$folder/animals.qse" ] && [ -f "$folder/class-4b.qse" ] || fail "not installed: $(ls -la "$folder"; cat "$work/install.err")"
list=$("$qse" list) || fail "list: $list"
echo "$list" | grep -q $'^Class 4b\t1 stage (3 questions)' || fail "list says: $list"

start_xvfb
start_game "$game/tarnwick"
xdotool windowfocus --sync "$wid"
sleep 3
keys Escape      # skips the rest of the opening
sleep 1.5
keys Return      # "Start": the quiz screen, Everyone, Animals, Class 4b
sleep 1
keys Down Down Return
wait_for_blue_grey 600,240 "the question window of the chosen quiz"
keys Return      # the go button
sleep 1
keys Escape      # leaves the game: the entry follows
enter_initials_and_leave
wait_exit "$pid" 5
[ "$exit_code" = 0 ] || fail "exit code $exit_code; stderr: $(cat "$work/game.err")"
grep -q '^ABC ' "$game/class-4b.scores" || fail "no entry in the chosen quiz's table: $(ls "$game")"
[ "$(cat "$game/scores")" = $'ABC 50\r' ] || fail "scores changed: $(cat -A "$game/scores")"
[ ! -e "$game/animals.scores" ] || fail "the quiz not chosen has a table"

# A plain quiz given by its path, as a file manager gives it.
quiz "given" >"$work/spelling-test.txt"
start_program game "$game/tarnwick" "$work/spelling-test.txt"
pid=$started_pid
wid=$(find_window "$pid" 15)
[ -n "$wid" ] || fail "no window for tarnwick FILE: $(cat "$work/game.err")"
xdotool windowfocus --sync "$wid"
sleep 3
keys Escape
sleep 1.5
keys Return      # "Start" plays the given quiz at once
wait_for_blue_grey 600,240 "the question window of the given quiz"
keys Return
sleep 1
keys Escape
enter_initials_and_leave
wait_exit "$pid" 5
[ "$exit_code" = 0 ] || fail "tarnwick FILE: exit code $exit_code; stderr: $(cat "$work/game.err")"
# A table of its own, named by the file and a key of its whole path.
grep -q '^ABC ' "$game"/spelling-test-????????????????.scores || fail "no entry in the given quiz's table: $(ls "$game")"
[ "$(cat "$game/scores")" = $'ABC 50\r' ] || fail "scores changed: $(cat -A "$game/scores")"

# A file that is no quiz: its first problem, exit code 2, no window.
printf '\x89PNG\r\n\x1a\n\0\0\0' >"$work/picture.qse"
"$game/tarnwick" "$work/picture.qse" >"$work/no_quiz.out" 2>"$work/no_quiz.err"
code=$?
[ "$code" = 2 ] || fail "a picture: exit code $code"
grep -q "^TARNWICK: $work/picture.qse:3: a zero byte" "$work/no_quiz.err" || fail "a picture: $(cat "$work/no_quiz.err")"
! grep -q Version "$work/no_quiz.out" || fail "a picture: the banner came first"
echo "PASS: the chosen quiz and the given one each wrote their own table"

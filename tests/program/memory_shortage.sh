#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A shortage of memory that lasts, on the real binary under Xvfb: from the
# N-th request for memory of the process on, the heap cannot grow (the
# preloaded libmemory_shortage.so), for N across start-up and a whole game
# of a quiz of two short stages (their closing displays, the high-score
# entry, the table written and shown); and, at the game's own requests, the
# harshest
# shortage, where every request from the N-th on is refused, even of memory
# given back. Wherever a request of the game's own that it cannot do without
# is refused, and whenever the program sets out to leave graphics mode
# (which in this drive only the memory report does), the program ends with
# the memory report and exit code 5; where
# only what it can do without (a picture, a tune) or a request of SDL's or
# the X library's is refused, it goes on, or ends by itself, promptly, with
# a code that is not 0. It never hangs, and SIGTERM ends a run that goes on.
#   bash memory_shortage.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
# KEEP=1 keeps the scratch directory, to look into each run's files.
[ -n "${KEEP:-}" ] && trap - EXIT && echo "runs kept in $work"
binary=$1
shim=$2/tests/libmemory_shortage.so
[ -f "$shim" ] || skip "no libmemory_shortage.so in $2/tests"
command -v Xvfb >/dev/null || skip "no Xvfb"
qse_tool=$(dirname "$binary")/tarnwick-qse
[ -x "$qse_tool" ] || skip "no tarnwick-qse beside the game"
drive_seconds=40   # the opening skipped, Start, a whole game, the entry, the table
runs_of_each=8     # values of N at the game's own requests, and at others'
parallel=4

# The game directory, copied once, with a quiz of two stages of one question.
copy_game_dir "$(dirname "$binary")" "$work/game" || fail "cannot copy the game directory"
printf '%s\n' "What is two and two?" Four Three Five Six ---- \
    "What is three and three?" Six Five Seven Eight ---- >"$work/quiz.txt"
"$qse_tool" encode "$work/quiz.txt" -o "$work/game/qse" || fail "cannot encode the quiz"

report='^check_alloc\(\) Not enough memory\.
	 Stack available = [0-9]+	 Heap left = [0-9]+$'

# One run in an X server of its own, with the shortage from request $1 on (0:
# none; "sN": the harshest, from N on) and its files in $work/run.$1: out,
# err, log (the shim's count and the requests refused), rc (the exit code,
# or "hang").
run_one() {
    local n=${1#s} strict=0 dir=$work/run.$1 xpid holder gpid i
    [ "$1" = "$n" ] || strict=1
    # A game directory of its own (links to the copy's files), with a table
    # that any score enters.
    mkdir -p "$dir/game"
    ln "$work/game"/* "$dir/game/" 2>/dev/null
    rm -f "$dir/game/scores"
    printf 'AAA 9\r\n' >"$dir/game/scores"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
    xpid=$!
    for i in $(seq 200); do
        [ -s "$dir/display" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(tr -d '\n' <"$dir/display")"
    xdotool search --sync --name '^no such window$' >/dev/null 2>&1 &
    holder=$!
    # A subshell, so that bash says nothing of a run that aborts.
    (TARNWICK_SHORTAGE_FROM=$n TARNWICK_SHORTAGE_STRICT=$strict TARNWICK_SHORTAGE_LOG=$dir/log TARNWICK_SHORTAGE_TRACE=1 \
        XDG_RUNTIME_DIR=$dir LD_PRELOAD=$shim exec "$dir/game/tarnwick" >"$dir/out" 2>"$dir/err" </dev/null) &
    gpid=$!
    # The opening skipped, then Return: Start, the go button, the first
    # answer, the next go button... the initials as they stand, the table.
    for i in $(seq $((drive_seconds * 4))); do
        kill -0 "$gpid" 2>/dev/null || break
        if [ "$i" = 4 ]; then xdotool key Escape 2>/dev/null; fi
        if [ "$i" -gt 5 ] && [ $((i % 2)) = 0 ]; then xdotool key Return 2>/dev/null; fi
        sleep 0.25
    done
    local rc=running
    if kill -0 "$gpid" 2>/dev/null; then
        kill -TERM "$gpid"
        for i in $(seq 30); do
            kill -0 "$gpid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$gpid" 2>/dev/null; then
            kill -KILL "$gpid"
            rc=hang
        fi
        wait "$gpid" 2>/dev/null
        local status=$?
        [ "$rc" = hang ] || rc="term $status"
    else
        wait "$gpid" 2>/dev/null
        rc=$?
    fi
    echo "$rc" >"$dir/rc"
    kill "$holder" "$xpid" 2>/dev/null
    wait "$holder" "$xpid" 2>/dev/null
}

# The count of a whole drive, and which of its requests were the game's.
run_one 0
total=$(od -An -t d8 -N8 "$work/run.0/log" | tr -d ' ')
[ "$(cat "$work/run.0/rc")" = "term 0" ] || fail "the drive without a shortage: $(cat "$work/run.0/rc"): $(cat "$work/run.0/err")"
tail -c +9 "$work/run.0/log" | awk '$1 == "game" { print $2 }' >"$work/game_requests"
games=$(wc -l <"$work/game_requests")
[ "$games" -gt 100 ] && [ "$total" -gt 1000 ] || fail "the drive made $total requests, $games of them the game's"
grep -q '^\*\*\* ' "$work/run.0/game/scores" || fail "the drive did not reach the high-score entry: $(cat -A "$work/run.0/game/scores")"
echo "a drive: $total requests for memory, $games of them the game's own"

# N spread evenly over the game's requests and over all of them; the
# harshest shortage at the game's.
awk -v k="$runs_of_each" -v m="$games" 'NR == 1 || NR % int(m / k) == 0' "$work/game_requests" |
    head -n "$runs_of_each" >"$work/at_the_games"
{
    cat "$work/at_the_games"
    for i in $(seq "$runs_of_each"); do echo $((total * i / (runs_of_each + 1))); done
} | sort -nu >"$work/values"
sed 's/^/s/' "$work/at_the_games" >>"$work/values"
while read -r n; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 0.1; done
    run_one "$n" &
done <"$work/values"
wait

declare -A tally reported
bad=0
while read -r n; do
    dir=$work/run.$n
    rc=$(cat "$dir/rc")
    first=$(tail -c +9 "$dir/log" | awk '$1 == "refused" { print $3; exit }')
    [ -n "$first" ] || first=none
    needed=$(tail -c +9 "$dir/log" | awk '$1 == "refused" && $3 == "game" { print $2; exit }')
    leaving=$(tail -c +9 "$dir/log" | grep -c '^leaving graphics mode')
    case "$rc" in
        hang) outcome=hang ;;
        "term 0") outcome="went on" ;;
        term*) outcome="ended on SIGTERM with ${rc#term }" ;;
        *) outcome="exit $rc" ;;
    esac
    kind=""
    [ "${n#s}" = "$n" ] || kind="(every request refused) "
    tally["$kind$first: $outcome"]=$((${tally["$kind$first: $outcome"]:-0} + 1))
    [ "$rc" = 5 ] && reported["${kind:-heap}"]=1
    problem=""
    if [ "$rc" = hang ]; then
        problem="still running 3 s after SIGTERM"
    elif [ "$rc" = 5 ] && ! [[ "$(cat "$dir/err")" =~ $report ]]; then
        problem="exit 5 without the memory report alone"
    elif [ -n "$needed" ] && [ "$rc" != 5 ]; then
        problem="request $needed of the game's own refused, but $outcome"
    elif [ "$leaving" -gt 0 ] && [ "$rc" != 5 ]; then
        problem="graphics mode left for the memory report, but $outcome"
    elif [ "$first" != none ] && [ "$rc" = 0 ]; then
        problem="ended by itself with 0"
    fi
    if [ -n "$problem" ]; then
        echo "N=$n: $problem; stderr: $(head -c 400 "$dir/err")"
        bad=1
    fi
done <"$work/values"
for key in "${!tally[@]}"; do echo "  first refused $key: ${tally[$key]}"; done | sort
echo "  (game: a request the game cannot do without; spare: a picture or a tune it can)"
[ -n "${reported[heap]:-}" ] || fail "no run ended with the memory report"
[ -n "${reported["(every request refused) "]:-}" ] ||
    fail "no run with every request refused ended with the memory report"
[ "$bad" = 0 ] || fail "see above"
echo "PASS"

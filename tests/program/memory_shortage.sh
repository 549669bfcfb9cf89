#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A shortage of memory that lasts, on the real binaries: from the N-th
# request for memory of the process on, the heap cannot grow (the preloaded
# libmemory_shortage.so); and, at the program's own requests, the harshest
# shortage, where every request from the N-th on is refused, even of memory
# given back.
#   bash memory_shortage.sh <tarnwick binary> <build dir> [DRIVE]
# DRIVE is one of
#   own     (the default) the game's own quiz of two short stages, played
#           under Xvfb from start-up through both stages' closing displays,
#           the high-score entry, the table written and shown;
#   chosen  the same game of a quiz of the player's, chosen on the quiz
#           screen at Start, into that quiz's own table;
#   file    `tarnwick FILE`, a quiz elsewhere played at once into its table;
#   tools   the authors' tool: encode, decode, check, import, export,
#           preview, install, list and remove.
# For the game: wherever a request of the game's own that it cannot do
# without is refused, and whenever the program sets out to leave graphics
# mode (which in this drive only the memory report does), the program ends
# with the memory report and exit code 5; where only what it can do without
# (a picture, a tune) or a request of SDL's or the X library's is refused,
# it goes on, or ends by itself, promptly, with a code that is not 0. It
# never hangs, and SIGTERM ends a run that goes on. For the tool: it never
# hangs; it ends as a run without a shortage does, with the same output, or
# with another code and a word on its error output, every file it writes
# either whole or not there and nothing left beside them: a refused request
# of its own ends it with 5, and only a refusal before its main (the C++
# library's own start) may end it on a signal.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
# KEEP=1 keeps the scratch directory, to look into each run's files (the
# call stacks of the game's refused requests are in each run's log).
[ -n "${KEEP:-}" ] && trap - EXIT && echo "runs kept in $work"
binary=$1
drive=${3:-own}
shim=$(cd "$2" && pwd)/tests/libmemory_shortage.so
[ -f "$shim" ] || skip "no libmemory_shortage.so in $2/tests"
qse_tool=$(cd "$(dirname "$binary")" && pwd)/tarnwick-qse
[ -x "$qse_tool" ] || skip "no tarnwick-qse beside the game"
case "$drive" in
    own | chosen | file) command -v Xvfb >/dev/null || skip "no Xvfb" ;;
    tools) ;;
    *) fail "no drive $drive" ;;
esac
drive_seconds=40   # at most: the opening skipped, Start, a whole game, the entry, the table
runs_of_each=8     # values of N at the program's own requests, and at others'
parallel=12        # runs at once: a run waits on the game's own pace, using little of a core

# The game directory, copied once, with a quiz of two stages of one question.
copy_game_dir "$(dirname "$binary")" "$work/game" || fail "cannot copy the game directory"
printf '%s\n' "What is two and two?" Four Three Five Six ---- \
    "What is three and three?" Six Five Seven Eight ---- >"$work/quiz.txt"
"$qse_tool" encode "$work/quiz.txt" -o "$work/quiz.qse" || fail "cannot encode the quiz"
cp "$work/quiz.qse" "$work/game/qse"

report='^check_alloc\(\) Not enough memory\.
	 Stack available = [0-9]+	 Heap left = [0-9]+$'

# The request count so far of the run in $1 (the shim's first 8 bytes).
count_of() { od -An -t d8 -N8 "$1/log" 2>/dev/null | tr -d ' '; }

# A game directory of its own for the run in $1 (links to the copy's
# files), with a table that any score enters, and the player's folders in
# the run's directory.
set_up_game() {
    local dir=$1
    mkdir -p "$dir/game" "$dir/home"
    ln "$work/game"/* "$dir/game/" 2>/dev/null
    rm -f "$dir/game/scores"
    printf 'AAA 9\r\n' >"$dir/game/scores"
    case "$drive" in
        chosen)
            mkdir -p "$dir/player-data/tarnwick/quizzes"
            cp "$work/quiz.qse" "$dir/player-data/tarnwick/quizzes/two-stages.qse"
            ;;
        file)
            mkdir -p "$dir/elsewhere"
            cp "$work/quiz.qse" "$dir/elsewhere/sums.qse"
            ;;
    esac
}

# Whether the run in $1 has written its table: the entry's initials, as
# they stand, in a table file anywhere in the run's folders.
table_written() { grep -rqs --include='*scores' '^\*\*\* ' "$1"; }

# Ends the process $1 that goes on (SIGTERM, then SIGKILL after 3 s) and
# writes how it ended to $2.
end_run() {
    local gpid=$1 out=$2 rc=running i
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
    echo "$rc" >"$out"
}

# One game in an X server of its own, with the shortage from request $1 on
# (0: none; "sN": the harshest, from N on) and its files in $work/run.$1:
# out, err, log (the shim's count and the requests refused), rc (the exit
# code, or "hang"). The drive ends once the table is written and the game
# has asked for nothing for a second (the table shown), or once the program
# ends, or after drive_seconds.
run_game() {
    local n=${1#s} strict=0 dir=$work/run.$1 xpid holder gpid i args=()
    [ "$1" = "$n" ] || strict=1
    set_up_game "$dir"
    [ "$drive" = file ] && args=("$dir/elsewhere/sums.qse")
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
        TARNWICK_SHORTAGE_STACKS=1 XDG_RUNTIME_DIR=$dir XDG_DATA_HOME=$dir/player-data HOME=$dir/home LD_PRELOAD=$shim \
        exec "$dir/game/tarnwick" "${args[@]}" >"$dir/out" 2>"$dir/err" </dev/null) &
    gpid=$!
    # The opening skipped, then Return: Start, the go button, the first
    # answer, the next go button... the initials as they stand, the table.
    # On the quiz screen, the player's quiz, below the game's own, once
    # Start has brought the screen and the game waits for keys.
    local count last=-1 quiet=0 chosen=0 written=0
    for i in $(seq $((drive_seconds * 4))); do
        kill -0 "$gpid" 2>/dev/null || break
        count=$(count_of "$dir")
        if [ "$count" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; fi
        last=$count
        if [ "$written" = 1 ]; then
            [ "$quiet" -ge 4 ] && break
        elif table_written "$dir"; then
            written=1
        elif [ "$i" = 4 ]; then
            xdotool key Escape 2>/dev/null
        elif [ "$drive" = chosen ] && [ "$i" = 6 ]; then
            xdotool key Return 2>/dev/null
        elif [ "$drive" = chosen ] && [ "$chosen" = 0 ]; then
            if [ "$i" -gt 6 ] && [ "$quiet" -ge 2 ]; then
                xdotool key Down 2>/dev/null
                chosen=1
            fi
        elif [ "$i" -gt 5 ] && [ $((i % 2)) = 0 ]; then
            xdotool key Return 2>/dev/null
        fi
        sleep 0.25
    done
    end_run "$gpid" "$dir/rc"
    kill "$holder" "$xpid" 2>/dev/null
    wait "$holder" "$xpid" 2>/dev/null
}

# The tool's commands, one a line: a name for the run, then the words after
# tarnwick-qse; @ stands for the run's folder. Each run has the inputs in
# its folder and the player's folders there.
tool_commands() {
    cat <<'EOF'
encode encode @/quiz.txt -o @/out.qse
decode decode @/quiz.qse -o @/out.txt
check check --enciphered @/quiz.qse
import import csv @/quiz.csv -o @/out.txt
export export xlsx @/quiz.qse -o @/out.xlsx
preview preview @/quiz.qse -o @/out.png
install install @/quiz.txt --name Sums
list list
remove remove Sums
EOF
}

# The files in the run's folder $1 but the shim's and the output's, each as
# "checksum path".
files_of() {
    (cd "$1" && find . -type f ! -name log ! -name out ! -name err ! -name rc ! -name display -exec md5sum {} + | sort -k2)
}

set_up_tool() {
    local dir=$1 name=$2
    mkdir -p "$dir/home" "$dir/player-data/tarnwick/quizzes"
    cp "$work/quiz.txt" "$work/quiz.qse" "$work/quiz.csv" "$dir/"
    case "$name" in
        list | remove) cp "$work/quiz.qse" "$dir/player-data/tarnwick/quizzes/sums.qse" ;;
    esac
}

# One command of the tool, named $1, with the shortage from request $2 on
# ("sN": the harshest), in $work/tool.$1.$2, ended after 20 s.
run_tool() {
    local name=$1 n=${2#s} strict=0 dir=$work/tool.$1.$2 words gpid i
    [ "$2" = "$n" ] || strict=1
    set_up_tool "$dir" "$name"
    words=$(tool_commands | awk -v name="$name" '$1 == name { $1 = ""; print }')
    words=${words//@/$dir}
    # shellcheck disable=SC2086 # the words are split as the table has them
    (cd "$dir" && TARNWICK_SHORTAGE_FROM=$n TARNWICK_SHORTAGE_STRICT=$strict TARNWICK_SHORTAGE_LOG=$dir/log \
        TARNWICK_SHORTAGE_TRACE=1 XDG_DATA_HOME=$dir/player-data HOME=$dir/home LD_PRELOAD=$shim \
        exec "$qse_tool" $words >"$dir/out" 2>"$dir/err" </dev/null) &
    gpid=$!
    for i in $(seq 200); do
        kill -0 "$gpid" 2>/dev/null || break
        sleep 0.1
    done
    end_run "$gpid" "$dir/rc"
}

# N spread evenly over the program's requests in $1 (their count $2, the
# program's own listed in $3), and the harshest shortage at the program's.
values_of() {
    local total=$1 own=$2 m
    m=$(wc -l <"$own")
    awk -v k="$runs_of_each" -v m="$m" 'NR == 1 || NR % int(m / k < 1 ? 1 : m / k) == 0' "$own" |
        head -n "$runs_of_each" >"$own.chosen"
    {
        cat "$own.chosen"
        for i in $(seq "$runs_of_each"); do echo $((total * i / (runs_of_each + 1))); done
    } | sort -nu
    sed 's/^/s/' "$own.chosen"
}

# Runs "$@ N" for every N on standard input, $parallel at once.
sweep() {
    local n
    while read -r n; do
        while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 0.1; done
        "$@" "$n" 2>/dev/null &
    done
    wait
}

# The outcome of the run in $1 in words, for the tally.
outcome_of() {
    case "$(cat "$1/rc")" in
        hang) echo hang ;;
        "term 0") echo "went on" ;;
        term*) echo "ended on SIGTERM with $(sed 's/^term //' "$1/rc")" ;;
        *) echo "exit $(cat "$1/rc")" ;;
    esac
}

# The first kind of request refused in the run in $1: game (the program's
# own, with its handler standing), spare, theirs or none.
first_refused() {
    local first
    first=$(tail -c +9 "$1/log" | awk '$1 == "refused" { print $3; exit }')
    echo "${first:-none}"
}

declare -A tally reported
bad=0
note() {
    tally["$1"]=$((${tally["$1"]:-0} + 1))
}
# Says $problem, if any, of the run named $1 in $2, with what it wrote.
said_problem() {
    [ -n "$problem" ] || return 0
    echo "$1: $problem; stderr: $(head -c 400 "$2/err")"
    bad=1
}
print_tally() {
    local key
    for key in "${!tally[@]}"; do echo "  first refused $key: ${tally[$key]}"; done | sort
}

if [ "$drive" = tools ]; then
    printf '%s\n' question,right,wrong1,wrong2,wrong3 \
        "What is two and two?,Four,Three,Five,Six" "What is three and three?,Six,Five,Seven,Eight" >"$work/quiz.csv"
    commands=$(tool_commands | awk '{ print $1 }')
    for name in $commands; do set_up_tool "$work/tool.$name.before" "$name"; done
    for name in $commands; do run_tool "$name" 0 & done
    wait
    : >"$work/tool_values"
    for name in $commands; do
        dir=$work/tool.$name.0
        # 1: what check finds in a quiz of two stages of one question.
        case "$(cat "$dir/rc")" in
            0 | 1) ;;
            *) fail "$name without a shortage: exit $(cat "$dir/rc"): $(cat "$dir/err")" ;;
        esac
        tail -c +9 "$dir/log" | awk '$1 == "game" { print $2 }' >"$work/$name.own"
        values_of "$(count_of "$dir")" "$work/$name.own" | sed "s/^/$name /" >>"$work/tool_values"
    done
    echo "the tool: $(wc -l <"$work/tool_values") runs over $(echo $commands | wc -w) commands"
    while read -r name n; do
        while [ "$(jobs -rp | wc -l)" -ge $((parallel * 2)) ]; do sleep 0.05; done
        run_tool "$name" "$n" 2>/dev/null &
    done <"$work/tool_values"
    wait
    while read -r name n; do
        dir=$work/tool.$name.$n ref=$work/tool.$name.0
        rc=$(cat "$dir/rc")
        kind=""
        [ "${n#s}" = "$n" ] || kind="(every request refused) "
        note "$kind$(first_refused "$dir"): $(outcome_of "$dir")"
        problem=""
        case "$rc" in
            hang | term*) problem="still running after 20 s ($rc)" ;;
            "$(cat "$ref/rc")")
               if [ "$(sed "s|$dir|@|g" "$dir/out")" != "$(sed "s|$ref|@|g" "$ref/out")" ] || [ "$(files_of "$dir")" != "$(files_of "$ref")" ]; then
                   problem="ended with $rc but its output is not that of a run without a shortage"
               fi ;;
            *) if [ "$rc" -ge 128 ] && [ "$(first_refused "$dir")" != spare ]; then
                   problem="died of signal $((rc - 128))"
               elif [ "$(first_refused "$dir")" = game ] && [ "$rc" != 5 ]; then
                   problem="memory ran out, but exit $rc"
               elif ! [ -s "$dir/err" ]; then
                   problem="ended with $rc without a word"
               else
                   # Each file as it was before, or as the run without a
                   # shortage left it: nothing half written, nothing else.
                   stray=$(files_of "$dir" | grep -vxF -f <(files_of "$work/tool.$name.before"; files_of "$ref") | head -1)
                   [ -z "$stray" ] || problem="left ${stray#* } other than before or after a whole run"
               fi ;;
        esac
        said_problem "$name N=$n" "$dir"
    done <"$work/tool_values"
    print_tally
    echo "  (game: a request of the tool's own; spare: one before its main; theirs: a library's, as libzip's)"
    [ "$bad" = 0 ] || fail "see above"
    echo PASS
    exit 0
fi

# The count of a whole drive, and which of its requests were the game's.
run_game 0
total=$(count_of "$work/run.0")
[ "$(cat "$work/run.0/rc")" = "term 0" ] || fail "the drive without a shortage: $(cat "$work/run.0/rc"): $(cat "$work/run.0/err")"
tail -c +9 "$work/run.0/log" | awk '$1 == "game" { print $2 }' >"$work/game_requests"
games=$(wc -l <"$work/game_requests")
[ "$games" -gt 100 ] && [ "$total" -gt 1000 ] || fail "the drive made $total requests, $games of them the game's"
case "$drive" in
    own) table=$work/run.0/game/scores ;;
    chosen) table=$(find "$work/run.0" -name two-stages.scores) ;;
    file) table=$(find "$work/run.0" -name '*sums*scores') ;;
esac
[ -n "$table" ] && grep -q '^\*\*\* ' "$table" ||
    fail "the drive did not reach the high-score entry of its quiz: $(cd "$work/run.0" && grep -rl --include='*scores' . '')"
echo "a drive: $total requests for memory, $games of them the game's own"

values_of "$total" "$work/game_requests" >"$work/values"
# ONLY="N..." runs those values alone, to look into them.
[ -z "${ONLY:-}" ] || printf '%s\n' $ONLY >"$work/values"
sweep run_game <"$work/values"

while read -r n; do
    dir=$work/run.$n
    rc=$(cat "$dir/rc")
    needed=$(tail -c +9 "$dir/log" | awk '$1 == "refused" && $3 == "game" { print $2; exit }')
    leaving=$(tail -c +9 "$dir/log" | grep -c '^leaving graphics mode')
    outcome=$(outcome_of "$dir")
    first=$(first_refused "$dir")
    kind=""
    [ "${n#s}" = "$n" ] || kind="(every request refused) "
    note "$kind$first: $outcome"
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
    said_problem "N=$n" "$dir"
done <"$work/values"
print_tally
echo "  (game: a request the game cannot do without; spare: a picture or a tune it can)"
[ -n "${reported[heap]:-}" ] || fail "no run ended with the memory report"
[ -n "${reported["(every request refused) "]:-}" ] ||
    fail "no run with every request refused ended with the memory report"
[ "$bad" = 0 ] || fail "see above"
echo "PASS"

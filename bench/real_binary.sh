#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game binary in an X server of its own (Xvfb), played with xdotool
# in a game directory of its own whose question is long: start-up to the
# opening's first picture, CPU as a share of one core on the front menu,
# while the question is typed out and while the time bar runs, and the peak
# resident memory with where it goes. A small probe preloaded into the
# unchanged binary (libframe_probe.so) notes when pictures are shown.
#   bash bench/real_binary.sh <tarnwick binary> <build dir> [seconds]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/bench_common.bash"
binary=$1
build=$2
seconds=${3:-10}
probe=$build/bench/libframe_probe.so
launch=$build/bench/bench_launch
qse_tool=$(dirname "$binary")/tarnwick-qse
hz=$(getconf CLK_TCK)
[ -f "$probe" ] || skip "no $probe (ninja -C $build frame_probe)"
[ -x "$qse_tool" ] || skip "no $qse_tool"
command -v xdotool >/dev/null || skip "no xdotool"
[ -x "$launch" ] || skip "no $launch (ninja -C $build bench_launch)"
start_xvfb
xvfb_pid=${started_pids[0]}

# A game directory of its own: the built one, with one stage of questions
# long enough to be typed out for about 13 seconds each.
game=$work/game
cp -r "$(dirname "$binary")" "$game"
rm -rf "$game/quizzes"  # the game's own quiz alone: Start plays it at once
{
    long="Which of these answers is the right one"
    while [ ${#long} -lt 230 ]; do long="$long, and which of them is not"; done
    for i in 1 2 3; do
        printf '%s %d?\nRight\nWrong\nFalse\nNo\n' "$long" "$i"
    done
    echo "----"
} >"$work/quiz.txt"
"$qse_tool" encode "$work/quiz.txt" -o "$game/qse" || skip "the quiz could not be enciphered"
letters=$(head -1 "$work/quiz.txt" | wc -c)

# Colour of the game's pixel (x, y) as the window shows it, as "r,g,b".
shown_colour() {
    import -window "$wid" -crop "1x1+$(($1 * scale))+$(($2 * scale))" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p' | head -1
}

# Waits up to $1 seconds for the game's pixel ($2, $3) to be other than black.
wait_for_colour() {
    local seconds=$1 x=$2 y=$3 i c
    for i in $(seq $((seconds * 10))); do
        c=$(shown_colour "$x" "$y")
        [ -n "$c" ] && [ "$c" != 0,0,0 ] && return 0
        sleep 0.1
    done
    return 1
}

started=$SECONDS
start_program game env LD_PRELOAD="$probe" "$launch" "$game/tarnwick"
pid=$started_pid
wid=$(find_window "$pid" 15)
[ -n "$wid" ] && kill -0 "$pid" 2>/dev/null || skip "the game did not open its window: $(cat "$work/game.err")"
for i in $(seq 100); do grep -q 'probe first_picture' "$work/game.err" && break; sleep 0.05; done
awk '$2 == "launch" {l = $3} $2 == "first_frame" {f = $3} $2 == "first_picture" {p = $3} END {
    if (!p) { print "start-up: no picture shown"; exit }
    v = (p - l) / 1e6
    printf "%-44s %6.1f ms (first frame, black, at %.1f ms)   goal <= 60 ms  %s\n",
           "start-up to the opening'"'"'s first picture", v, (f - l) / 1e6, v <= 60 ? "MET" : "MISSED" }' "$work/game.err"
scale=$(xwininfo -id "$wid" | awk '/Width:/ {print int($2 / 640)}')
[ "$scale" -ge 1 ] 2>/dev/null || scale=1

wait_for_front_menu "$started"
measure "$pid" "CPU idle on the front menu" 0.5

# Start; at the go button (the hand at its place) Return starts the question.
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key Return
sleep 1
wait_until_still "$wid" 1 >/dev/null
xdotool key Return
sleep 0.5
measure "$pid" "CPU while the question is typed out" 3
# The time bar's foot is red from the first poll of the answers on.
if wait_for_colour 20 10 400; then
    sleep 0.3
    measure "$pid" "CPU while the time bar runs (16 s countdown)" 3
else
    echo "CPU while the time bar runs: the time bar did not appear"
fi
echo "(question of $letters letters, typed out at one a tick)"

awk '/VmHWM/ {v = $2 / 1024; printf "%-44s %6.1f MB   goal <= 40 MB  %s\n", "peak resident memory", v, v <= 40 ? "MET" : "MISSED"}' \
    "/proc/$pid/status"
echo "  where the resident memory lies (largest mappings, MB):"
awk '/^[0-9a-f]+-[0-9a-f]+ / {name = ($6 == "" ? "[anonymous]" : $6)} /^Rss:/ {rss[name] += $2}
     END {for (n in rss) if (rss[n] >= 1024) printf "    %6.1f  %s\n", rss[n] / 1024, n}' "/proc/$pid/smaps" | sort -rn | head -8
echo "  threads: $(ls "/proc/$pid/task" | wc -l)"

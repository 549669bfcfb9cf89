# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the whole-program test scripts (sourced, not run by itself).
# Each script starts its own X server and programs and ends only those.

set -u
work=$(mktemp -d)
# The player's own folders are the scratch directory's, never those of
# whoever runs the tests (a quiz put there would bring the quiz screen up).
export XDG_DATA_HOME=$work/player-data
started_pids=()

cleanup() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${started_pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A copy of the built game directory at $2 with the game's own quiz alone:
# the quizzes shipped beside it would bring the quiz screen up at Start,
# which has tests of its own.
copy_game_dir() {
    cp -r "$1" "$2" && rm -rf "$2/quizzes"
}

fail() {
    echo "FAIL: $*"
    exit 1
}

# A test that cannot run here skips; under CI (CI=true) a skip would hide a
# broken build or a missing install step, so there it fails.
skip() {
    if [ "${CI:-}" = true ]; then
        echo "FAIL: cannot run under CI: $*"
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}

# An X server of our own, with a screen of $1 (default 1920x1080), kept from
# resetting between the programs a test starts in it: Xvfb
# picks a free display number itself and tells it through a file
# descriptor, so parallel tests never collide.
start_xvfb() {
    local screen=${1:-1920x1080}
    command -v Xvfb >/dev/null || skip "no Xvfb"
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    started_pids+=($!)
    local i
    for i in $(seq 200); do
        if grep -q '[0-9]' "$work/display" 2>/dev/null && [ "$(wc -l <"$work/display")" -ge 1 ]; then
            export DISPLAY=":$(tr -d '\n' <"$work/display")"
            if xdpyinfo >/dev/null 2>&1; then
                # One client stays connected for the server's whole life: an
                # X server resets whenever its last client leaves, and a
                # program started in that moment finds no display.
                start_program x_holder xdotool search --sync --name '^no such window$'
                return 0
            fi
        fi
        sleep 0.05
    done
    skip "Xvfb did not start: $(cat "$work/xvfb.log")"
}

# Starts a program in the background with its output in $work/<name>.out
# and .err; sets started_pid.
start_program() {
    local name=$1
    shift
    "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null &
    started_pid=$!
    started_pids+=("$started_pid")
}

# The window titled Tarnwick of process $1, waiting up to $2 seconds; empty
# when the process ended first or no window came.
find_window() {
    local pid=$1 seconds=$2 i wid
    for i in $(seq $((seconds * 20))); do
        wid=$(xdotool search --name '^Tarnwick$' 2>/dev/null | head -1)
        if [ -n "$wid" ]; then
            echo "$wid"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.05
    done
}

# Starts the game $1 and waits for its window; sets pid and wid, or fails
# with what the game said when no window came.
start_game() {
    start_program game "$1"
    pid=$started_pid
    wid=$(find_window "$pid" 15)
    if [ -z "$wid" ] || ! kill -0 "$pid" 2>/dev/null; then
        wait_exit "$pid" 5
        fail "no window titled Tarnwick; exit code $exit_code; stderr: $(cat "$work/game.err")"
    fi
}

# The host probe of the build $1 (tests/host_probe: a small program on the
# real host that shows a known picture, written to $work/expected.ppm, and
# reports its input on $work/probe.out), started with the arguments after;
# sets pid and wid once its window is there and the probe is ready, or fails
# with what it said.
start_probe() {
    local build=$1 i
    shift
    start_program probe "$build/tests/host_probe" "$work/expected.ppm" "$@"
    pid=$started_pid
    wid=$(find_window "$pid" 10)
    [ -n "$wid" ] || fail "no window titled Tarnwick: $(cat "$work/probe.err")"
    for i in $(seq 100); do grep -q ready "$work/probe.out" && break; sleep 0.05; done
}

# Where the window $wid is on the display and its size: WxH+X+Y.
geometry() {
    xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h "+" x "+" y}'
}

# Waits up to $2 seconds for process $1 (a child of this shell) to end and
# sets exit_code to its exit code, or to "running" when it did not end.
wait_exit() {
    local pid=$1 seconds=$2 i
    exit_code=running
    for i in $(seq $((seconds * 100))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            exit_code=$?
            return 0
        fi
        sleep 0.01
    done
}

# Waits until window $1 shows the same picture in two screenshots $2 seconds
# apart, for at most a minute; false when it kept changing.
wait_until_still() {
    local wid=$1 gap=$2 i
    import -window "$wid" "$work/still_a.png" 2>/dev/null
    for i in $(seq $((60 / gap + 1))); do
        sleep "$gap"
        import -window "$wid" "$work/still_b.png" 2>/dev/null
        [ "$(compare -metric AE "$work/still_a.png" "$work/still_b.png" null: 2>&1)" = 0 ] && return 0
        mv "$work/still_b.png" "$work/still_a.png"
    done
    return 1
}

# Types keys into the focused window, a tenth of a second apart.
keys() { xdotool key --delay 100 "$@"; }

# Waits up to 20 s for window $wid to show the game's blue grey at the point
# $1 (in the window, at twice the game's size); fails naming $2 otherwise.
blue_grey="srgb(60,60,121)"
wait_for_blue_grey() {
    local i seen
    for i in $(seq 80); do
        import -window "$wid" "$work/shot.png" 2>/dev/null &&
            seen=$(convert "$work/shot.png" -format "%[pixel:p{$1}]" info:) &&
            [ "$seen" = "$blue_grey" ] && return 0
        sleep 0.25
    done
    fail "$2 never showed"
}

# At the initials editor: types "ABC", then leaves the high-score screen and
# the front menu, which ends the game.
enter_initials_and_leave() {
    wait_for_blue_grey 620,700 "the initials editor"
    keys a b c Return
    wait_for_blue_grey 464,206 "the high-score screen"
    keys Escape      # the high-score screen
    sleep 1
    keys Escape      # the front menu: the end
}

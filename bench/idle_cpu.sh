#!/usr/bin/env bash
# How much CPU the real program uses while it waits, under Xvfb: the share of
# one core over 10 seconds, beside the goal of 1%. Measured three times: the
# game idling on its front menu; the host under the game's command loop (a
# small program on the real host that waits in get_command as the menus do);
# and, for reference, the host's floor under a loop that polls the keys and
# the mouse without ever reading the clock (no game loop does that).
#   bash bench/idle_cpu.sh <tarnwick binary> <build dir> [seconds]
here=$(cd "$(dirname "$0")" && pwd)
source "$here/bench_common.bash"
binary=$1
build=$2
seconds=${3:-10}
hz=$(getconf CLK_TCK)
start_xvfb
xvfb_pid=${started_pids[0]}

probe() {
    local label=$1
    shift
    [ -x "$build/tests/host_probe" ] || return 0
    start_program probe "$build/tests/host_probe" "$work/expected.ppm" "$@"
    pid=$started_pid
    wid=$(find_window "$pid" 10)
    if [ -n "$wid" ]; then
        sleep 1
        measure "$pid" "$label"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
}
probe "host waiting in get_command" commands
probe "host polling without clock reads"

start_program game "$binary"
pid=$started_pid
wid=$(find_window "$pid" 15)
if [ -z "$wid" ] || ! kill -0 "$pid" 2>/dev/null; then
    echo "game on its front menu: the program did not stay open in its window (no front menu yet?)"
    exit 0
fi
wait_until_still "$wid" 3 || echo "(the screen kept changing for a minute; measuring anyway)"
measure "$pid" "game idle on its front menu"

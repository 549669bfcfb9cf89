#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How much CPU the real program uses while it waits, under Xvfb: the share of
# one core over 10 seconds beside its goal, and how often the program wakes
# (a change that adds wake-ups shows there first). Measured four times: the
# game idling on its front menu, without a gamepad (goal 0.5%) and with SDL's
# virtual joystick plugged in (goal 1%); the host under the game's command
# loop (a small program on the real host that waits in get_command as the
# menus do); and the host under a loop that polls the keys and the mouse
# without ever reading the clock (no game loop does that on the desktop,
# where a mouse is always there: it sleeps a millisecond a poll, goal 5%, so
# that a poll that spins without its sleep shows as a whole core).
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
    local label=$1 goal=$2
    shift 2
    [ -x "$build/tests/host_probe" ] || return 0
    start_program probe "$build/tests/host_probe" "$work/expected.ppm" "$@"
    pid=$started_pid
    wid=$(find_window "$pid" 10)
    if [ -n "$wid" ]; then
        sleep 1
        measure "$pid" "$label" "$goal"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
}
probe "host waiting in get_command" 0.5 commands
probe "host polling without clock reads" 5

# The game on its front menu; with a gamepad, SDL's virtual joystick is
# plugged in by a preloaded library as soon as the game starts its gamepads.
game_idle() {
    local label=$1 goal=$2 preload=$3 started=$SECONDS
    if [ -n "$preload" ]; then
        [ -f "$preload" ] || { echo "$label: no $preload"; return; }
        LD_PRELOAD=$preload start_program game "$binary"
    else
        start_program game "$binary"
    fi
    pid=$started_pid
    wid=$(find_window "$pid" 15)
    if [ -z "$wid" ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "$label: the program did not stay open in its window"
        return
    fi
    wait_for_front_menu "$started"
    measure "$pid" "$label" "$goal"
    kill "$pid"
    wait "$pid" 2>/dev/null
}
game_idle "game idle on its front menu" 0.5 ""
game_idle "... with a gamepad plugged in" 1 "$build/bench/libvirtual_pad.so"

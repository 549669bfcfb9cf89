# SPDX-License-Identifier: GPL-3.0-or-later
# What the benchmarks that run the real binary share: the window tests'
# helpers (an X server of their own, starting the game, cleaning up), except
# that a benchmark that cannot run says so and fails instead of skipping.
source "$here/../tests/program/lib/common.bash"
skip() {
    echo "cannot measure: $*"
    exit 1
}

# Waits until the game started at $1 (bash's SECONDS) shows its front menu:
# a still window, and at least 15 s from the start, since the opening has
# still moments of its own and ends some 12 s in.
wait_for_front_menu() {
    local started=$1
    wait_until_still "$wid" 3 || echo "(the screen kept changing for a minute; measuring anyway)"
    local left=$((15 - (SECONDS - started)))
    [ "$left" -le 0 ] || sleep "$left"
}

# Processor time used by process $1 so far, in clock ticks of the system.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Processor time used by all threads of process $1 so far, in nanoseconds
# (the scheduler's own count, finer than the clock ticks).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }

# How often the threads of process $1 have gone to sleep so far: each is a
# wake-up later.
sleeps() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {s += $2} END {printf "%.0f\n", s}'; }

# The CPU share of process $1 (named $2) over $seconds, beside goal $3 (%,
# 1 unless given; "-" for a figure kept for reference only), with its wake-ups a second, and the X server's
# ($xvfb_pid) share beside it. The caller sets hz (getconf CLK_TCK), seconds
# and xvfb_pid.
measure() {
    local pid=$1 label=$2 goal=${3:-1} a b xa xb wa wb
    a=$(cpu_ns "$pid")
    wa=$(sleeps "$pid")
    xa=$(cpu_ticks "$xvfb_pid")
    sleep "$seconds"
    kill -0 "$pid" 2>/dev/null || {
        echo "$label: ended while measured"
        return
    }
    b=$(cpu_ns "$pid")
    wb=$(sleeps "$pid")
    xb=$(cpu_ticks "$xvfb_pid")
    awk -v label="$label" -v t=$((b - a)) -v w=$((wb - wa)) -v x=$((xb - xa)) -v hz="$hz" -v s="$seconds" \
        -v goal="$goal" 'BEGIN {
        v = 100 * t / 1e9 / s
        verdict = goal == "-" ? "(for reference: no goal)" : \
                  sprintf("goal <= %s%%  %s", goal, v <= goal + 0 ? "MET" : "MISSED")
        printf "%-44s %6.2f%% of one core over %d s, %5.0f wake-ups a second   %s   (X server %.2f%%)\n",
               label, v, s, w / s, verdict, 100 * x / hz / s }'
}

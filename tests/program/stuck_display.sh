#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up stuck in the X library: the display named is a server that takes
# the connection and never answers, so opening it never comes back. SIGTERM,
# SIGINT and SIGHUP there end the program within a second, with the 0 of an
# ordinary ending (nothing has been written).
#   bash stuck_display.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
binary=$1
server=$2/tests/silent_x_server
[ -x "$server" ] || skip "no silent_x_server in $2/tests"

start_program server "$server"
for i in $(seq 100); do
    [ -s "$work/server.out" ] && break
    sleep 0.05
done
display=$(head -1 "$work/server.out")
[ -n "$display" ] || fail "the silent server did not start: $(cat "$work/server.err")"

for signal in TERM INT HUP; do
    before=$(grep -c connected "$work/server.out")
    DISPLAY=127.0.0.1:$display XDG_RUNTIME_DIR=$work start_program game "$binary"
    pid=$started_pid
    for i in $(seq 200); do
        [ "$(grep -c connected "$work/server.out")" -gt "$before" ] && break
        kill -0 "$pid" 2>/dev/null || fail "SIG$signal: the program ended before it reached the display: $(cat "$work/game.err")"
        sleep 0.05
    done
    sleep 0.5  # well inside the wait for the server's answer
    kill -0 "$pid" 2>/dev/null || fail "SIG$signal: the program did not wait for the display: $(cat "$work/game.err")"
    kill -"$signal" "$pid"
    wait_exit "$pid" 1
    [ "$exit_code" != running ] || fail "SIG$signal while opening the display: still running a second later"
    [ "$exit_code" = 0 ] || fail "SIG$signal while opening the display: exit code $exit_code, expected 0"
    echo "SIG$signal while opening the display: exit 0"
done
echo "PASS"

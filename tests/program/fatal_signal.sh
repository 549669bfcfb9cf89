#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary without any display, on a terminal of its own (a
# pseudo-terminal from script): starting graphics fails and the program waits
# at "Press any key to exit. ". SIGTERM, Ctrl+C's SIGINT and SIGHUP there end
# it with the failure's own exit code 12, not with the 0 of ordinary play;
# so does closing the terminal.
#   bash fatal_signal.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
binary=$1
command -v script >/dev/null || skip "no script (util-linux)"

# No key ever comes: the terminal's input is a pipe held open that delivers
# nothing.
mkfifo "$work/keys"
exec 3<>"$work/keys"

# Runs $1 under script with no display, with its output in $work/out; sets
# script_pid and, once the key line is out, waits there.
start_on_terminal() {
    rm -f "$work/out" "$work/pid" "$work/rc"
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" \
        script -qec "$1" /dev/null <&3 >"$work/out" 2>&1 &
    script_pid=$!
    started_pids+=("$script_pid")
    local i
    for i in $(seq 200); do
        grep -q "Press any key to exit. " "$work/out" 2>/dev/null && return 0
        kill -0 "$script_pid" 2>/dev/null || fail "the program ended before its key wait: $(cat -A "$work/out")"
        sleep 0.05
    done
    fail "no key line within 10 s: $(cat -A "$work/out")"
}

for signal in TERM INT HUP; do
    start_on_terminal "echo \$\$ >'$work/pid'; exec '$binary'"
    sleep 0.2  # well into the wait
    kill -0 "$script_pid" 2>/dev/null || fail "$signal: the program did not wait for a key"
    kill -"$signal" "$(cat "$work/pid")"
    wait_exit "$script_pid" 5
    [ "$exit_code" = 12 ] || fail "SIG$signal at the key wait: exit code $exit_code, expected 12"
    echo "SIG$signal at the key wait: exit 12"
done

# Closing the terminal: script ends and takes the terminal with it. The shell
# that started the game outlives the hangup to note the game's exit code.
start_on_terminal "trap true HUP; '$binary'; echo \$? >'$work/rc'"
sleep 0.2
kill -KILL "$script_pid"
wait "$script_pid" 2>/dev/null
for i in $(seq 100); do
    [ -s "$work/rc" ] && break
    sleep 0.05
done
[ -s "$work/rc" ] || fail "the game did not end within 5 s of its terminal closing"
[ "$(cat "$work/rc")" = 12 ] || fail "the terminal closed at the key wait: exit code $(cat "$work/rc"), expected 12"
echo "terminal closed at the key wait: exit 12"
echo "PASS"

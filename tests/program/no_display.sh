#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary without any display: starting graphics fails with the
# VGA, problem, error and key lines on the error stream and exit code 12,
# and the key wait does not wait when standard input is no terminal (here a
# pipe that stays open and never delivers a key).
#   bash no_display.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
binary=$1

mkfifo "$work/keys"
exec 3<>"$work/keys"  # held open for writing too, so reads would block
# XDG_RUNTIME_DIR set, as on every desktop: without it the system's display
# libraries add a complaint of their own to the error stream.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" timeout 20 "$binary" <&3 >"$work/out" 2>"$work/err"
rc=$?
exec 3>&-

[ "$rc" != 124 ] || fail "the program waited (for a key?) until timeout killed it"
[ "$rc" = 12 ] || fail "exit code $rc, expected 12; stderr: $(cat "$work/err")"

mapfile -t lines <"$work/err"
[ "${#lines[@]}" = 4 ] || fail "expected 4 lines on stderr, got ${#lines[@]}: $(cat "$work/err")"
[ "${lines[0]}" = "This program requires standard VGA graphics." ] || fail "VGA line: ${lines[0]}"
[ "${lines[1]}" = "A graphics problem has occured. Sorry - unable to run the program TARNWICK" ] ||
    fail "problem line: ${lines[1]}"
case "${lines[2]}" in
    "'Initgraph' Graphics error : "?*) ;;
    *) fail "error line: ${lines[2]}" ;;
esac
[ "${lines[3]}" = "Press any key to exit. " ] || fail "key line: '${lines[3]}'"
[ "$(tail -c 1 "$work/err")" = " " ] || fail "the key line should end without a line end"
echo "PASS"

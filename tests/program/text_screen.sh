#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a terminal the game clears the text screen before its banner, but not
# when it refuses parameters (nothing else is done then); written into a pipe
# or a file it never writes the control codes.
set -u
game=$(readlink -f "$1")
command -v script >/dev/null || { [ "${CI:-}" = true ] && { echo "FAIL: no script"; exit 1; }; echo "SKIP: no script"; exit 77; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
clear=$'\033[H\033[2J'

# A normal start on a terminal, with SDL's drivers that show and play nothing;
# ended by SIGTERM after a second.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 \
    script -qec "timeout -s TERM 1 '$game'" /dev/null </dev/null >"$tmp/start.out"
if [ "$(head -c 7 "$tmp/start.out")" != "$clear" ]; then
    echo "FAIL: on a terminal the text screen was not cleared first: $(od -c "$tmp/start.out" | head -3)"
    fail=1
fi
grep -q "Copyright (c) 1994 Fernhollow Software. Version 1.1. " "$tmp/start.out" || {
    echo "FAIL: no banner on the terminal"; fail=1; }

timeout 20 script -qec "'$game' x" /dev/null </dev/null >"$tmp/refused.out"
if grep -q $'\033' "$tmp/refused.out"; then
    echo "FAIL: refusing a parameter cleared the text screen"
    fail=1
fi
grep -q "You supplied one parameter: x" "$tmp/refused.out" || { echo "FAIL: no refusal on the terminal"; fail=1; }

# Into a pipe: the banner alone.
out=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s TERM 1 "$game" </dev/null 2>/dev/null)
if [ "$out" != "Copyright (c) 1994 Fernhollow Software. Version 1.1. " ]; then
    echo "FAIL: into a pipe the game wrote: $(printf '%s' "$out" | od -c | head -3)"
    fail=1
fi
exit $fail

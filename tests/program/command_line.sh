#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary refuses parameters: its three lines on the standard output,
# exit code 1, and nothing else done (no control codes that clear a screen).
set -u
game=$1
fail=0
check() {
    local expected=$1; shift
    local out rc
    out=$("$game" "$@"; echo "rc=$?")
    if [ "$out" != "$expected" ]; then
        echo "FAIL: tarnwick $*"; echo "--- got:"; printf '%s\n' "$out"; echo "--- expected:"; printf '%s\n' "$expected"
        fail=1
    fi
}
check "Error calling TARNWICK
This program does not need any parameters.
You supplied one parameter: x
rc=1" x
check "Error calling TARNWICK
This program does not need any parameters.
You supplied 3 parameters.
rc=1" a b c
exit $fail

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A whole scripted game (start-up, a four-stage game, the high-score entry,
# the table, shutdown) on the headless host under valgrind's memcheck. Fails
# on any valgrind error, any leak still reachable through no pointer, or a
# run that did not end as the script expects.
#   bash tests/valgrind/run.sh <build dir>
set -uo pipefail
build=${1:?usage: run.sh <build dir>}
driver=$build/tests/valgrind_game
command -v valgrind >/dev/null || { echo "valgrind: not installed"; exit 1; }
[ -x "$driver" ] || { echo "valgrind: $driver not built"; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
valgrind --tool=memcheck --error-exitcode=100 --leak-check=full \
    --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
    --track-origins=yes --log-file="$log" "$driver"
rc=$?
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost' "$log"
if [ $rc -ne 0 ]; then
    cat "$log"
    echo "valgrind: FAILED (exit $rc)"
    exit 1
fi
echo "valgrind: a whole game with no error"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The memory import takes for a workbook of 100,000 questions, as .xlsx and
# as .ods (each made by export), beside the goal of some 20 times the
# workbook's size: the most resident memory, as the system counts it.
#   bash bench/import_memory.sh [build dir]
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
qse=$build/game/tarnwick-qse
[ -x "$qse" ] || { echo "no $qse: build first"; exit 1; }
[ -x /usr/bin/time ] || { echo "cannot measure: no /usr/bin/time (Debian's time)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN { for (s = 1; s <= 4; s++) { for (i = 0; i < 25000; i++)
        printf "Question %d.%d about something?\nRight %d\nWrong a %d\nWrong b %d\nWrong c %d\n", s, i, i, i, i, i
        print "----" } }' >"$work/quiz.txt"
for kind in xlsx ods; do
    "$qse" export "$kind" "$work/quiz.txt" -o "$work/quiz.$kind" 2>/dev/null
    [ -s "$work/quiz.$kind" ] || { echo "export $kind failed"; exit 1; }
    /usr/bin/time -f "%M %e" -o "$work/time" "$qse" import "$kind" "$work/quiz.$kind" -o "$work/out.txt" 2>/dev/null
    read -r kb seconds < <(tail -n 1 "$work/time")
    bytes=$(stat -c %s "$work/quiz.$kind")
    awk -v k="$kind" -v kb="$kb" -v b="$bytes" -v s="$seconds" 'BEGIN {
        printf "import %s of 100,000 questions (%.1f MB): %.0f MB at most, %.0f times its size (goal: about 20), %s s\n",
               k, b / 1e6, kb * 1024 / 1e6, kb * 1024 / b, s }'
done

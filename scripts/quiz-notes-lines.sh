#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets the line and stage columns of data/quiz-notes.tsv again from
# data/quiz.txt (or of another quiz's notes from that quiz), after questions
# were added, dropped or moved: each row takes the place of the question with
# its text. Questions without a row and rows
# whose question is not in the quiz are listed, and the file is left as it was.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# Another quiz is named as the argument: data/quizzes/NAME.txt, whose notes
# are NAME-notes.tsv beside it.
quiz=${1:-$here/data/quiz.txt}
if [ $# -gt 0 ]; then notes=${quiz%.txt}-notes.tsv; else notes=$here/data/quiz-notes.tsv; fi
new=$(mktemp "$notes.XXXXXX")
trap 'rm -f "$new"' EXIT
awk -F'\t' -v OFS='\t' '
    FNR == NR {
        sub(/\r$/, "")
        if (answers > 0) { answers--; next }
        if (substr($0, 1, 4) == "----") { stage++; next }
        line[$0] = FNR; in_stage[$0] = stage + 1; answers = 4
        next
    }
    FNR == 1 { print; next }
    !($5 in line) { print "quiz-notes.tsv:" FNR ": not in the quiz: " $5 > "/dev/stderr"; bad = 1; next }
    { $1 = line[$5]; $2 = in_stage[$5]; seen[$5] = 1; print }
    END {
        for (q in line) if (!(q in seen)) { print "quiz.txt:" line[q] ": no row: " q > "/dev/stderr"; bad = 1 }
        exit bad
    }' "$quiz" "$notes" >"$new"
chmod --reference="$notes" "$new"
mv "$new" "$notes"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tarnwick-qse install, list and remove, in a player's folder of the test's
# own: what each installs, refuses and leaves, and the exit codes.
#   bash quiz_install.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
[ -x "$2/game/tarnwick-qse" ] || skip "no $2/game/tarnwick-qse"
# A copy of the game directory, whose shipped quizzes a fault could remove.
cp -r "$2/game" "$work/game" || fail "cannot copy the game directory"
qse=$work/game/tarnwick-qse
folder=$XDG_DATA_HOME/tarnwick/quizzes

# A spreadsheet, by its extension; the check's findings are said, lines of
# the quiz as installed, and it is installed (exit code 1).
printf 'question,right,wrong1,wrong2,wrong3\nWhat is two and two?,Four,Three,Five,Six\n' >"$work/Sums.csv"
"$qse" install "$work/Sums.csv" 2>"$work/err"
code=$?
[ "$code" = 1 ] || fail "a short spreadsheet quiz: exit code $code: $(cat "$work/err")"
grep -q "^$folder/Sums.qse:6: stage 1 has 1 question" "$work/err" || fail "the check's findings: $(cat "$work/err")"
grep -q 'installed as "Sums", 1 stage (1 question)' "$work/err" || fail "what was installed: $(cat "$work/err")"
# A text changed to its plain form is listed, as the summary says.
printf 'question,right,wrong1,wrong2,wrong3\nWhat is 2\xe2\x80\x8a+\xe2\x80\x8a2?,Four,Three,Five,Six\n' >"$work/Spaced.csv"
"$qse" install "$work/Spaced.csv" 2>"$work/err"
grep -q 'Spaced.csv:2: the question changed: ".*" -> "What is 2 + 2?"' "$work/err" ||
  fail "the changed text listed: $(cat "$work/err")"
grep -q 'plain forms: 2 in 1 text, each listed above' "$work/err" || fail "the summary of changes: $(cat "$work/err")"
[ "$("$qse" decode "$folder/Sums.qse" 2>/dev/null | head -1)" = "What is two and two?" ] || fail "not enciphered as the game reads it"

# Files that are no quiz are not installed, and nothing is written.
printf 'GIF89a\0\0' >"$work/picture.qse"
truncate -s 100M "$work/huge.qse"
printf 'Just a note\nof two lines\n' >"$work/note.txt"
for bad in picture.qse huge.qse note.txt; do
    "$qse" install "$work/$bad" --name bad 2>"$work/err"
    code=$?
    [ "$code" = 2 ] || fail "$bad: exit code $code"
    grep -q "not installed" "$work/err" || fail "$bad: $(cat "$work/err")"
    [ ! -e "$folder/bad.qse" ] || fail "$bad was installed"
done
grep -q "make no whole question group" "$work/err" || fail "note.txt: $(cat "$work/err")"
"$qse" install "$work/Sums.csv" --name ../escape >/dev/null 2>&1
[ $? = 2 ] && [ ! -e "$XDG_DATA_HOME/tarnwick/escape.qse" ] || fail "a name with a slash was taken"
# A name with a leading dot would be a hidden file, which no list shows.
"$qse" install "$work/Sums.csv" --name .hidden >/dev/null 2>&1
[ $? = 2 ] && ! ls -A "$folder" | grep -q '^\.' || fail "a name with a leading dot was taken"

# Known by what they hold: Moodle's questions.aiken.txt is Aiken, named
# "questions", and a question skipped on the way in is exit code 1 as for
# import; a GIFT file and an Open Trivia DB response named .txt are read as
# such, never installed as lines of text.
fixtures=$(cd "$here/../fixtures/import" && pwd)
cp "$fixtures/moodle/questions.aiken.txt" "$work/"
"$qse" install "$work/questions.aiken.txt" 2>"$work/err"
code=$?
[ "$code" = 1 ] || fail "an Aiken file with a question skipped: exit code $code: $(cat "$work/err")"
grep -q 'read as Aiken' "$work/err" || fail "Aiken .txt: $(cat "$work/err")"
grep -q 'installed as "Questions", 1 stage (1 question)' "$work/err" || fail "Aiken .txt: $(cat "$work/err")"
[ "$("$qse" decode "$folder/questions.qse" 2>/dev/null | sed -n 2p)" = "Martin Dougiamas" ] ||
    fail "the Aiken file's right answer: $("$qse" decode "$folder/questions.qse" 2>/dev/null)"
printf '::Peru:: The capital of Peru? {=Lima ~Quito ~Cusco ~La Paz}\n' >"$work/peru.gift.txt"
"$qse" install "$work/peru.gift.txt" 2>"$work/err"
grep -q 'read as GIFT' "$work/err" || fail "GIFT .txt: $(cat "$work/err")"
[ "$("$qse" decode "$folder/peru.qse" 2>/dev/null | head -2 | tr '\n' /)" = "The capital of Peru?/Lima/" ] ||
    fail "the GIFT file as installed: $("$qse" decode "$folder/peru.qse" 2>/dev/null)"
"$qse" install "$fixtures/opentdb/two-responses.txt" --name trivia 2>"$work/err"
grep -q "read as Open Trivia DB" "$work/err" || fail "Open Trivia DB .txt: $(cat "$work/err")"
printf '\211PNG\r\n\032\n\0\0\0\rIHDR' >"$work/picture.gift"
printf '\320\317\021\340\241\261\032\341\0\0\0\0' >"$work/old.xls"
for bad in picture.gift old.xls; do
    "$qse" install "$work/$bad" --name bad 2>"$work/err"
    code=$?
    [ "$code" = 2 ] || fail "$bad: exit code $code"
    [ ! -e "$folder/bad.qse" ] || fail "$bad was installed"
done
grep -q "old Excel workbook (.xls)" "$work/err" || fail "an .xls: $(cat "$work/err")"

list=$("$qse" list) || fail "list: exit code $?"
echo "$list" | grep -q $'^Everyone\t' || fail "list: $list"
echo "$list" | grep -q $'^Sums\t1 stage (1 question), [0-9]* bytes\tthe player\'s: '"$folder/Sums.qse" || fail "list: $list"

"$qse" remove Everyone 2>"$work/err"
[ $? = 2 ] && grep -q "only the player's own quizzes can be removed" "$work/err" || fail "removing the game's own: $(cat "$work/err")"
# A quiz shipped with the game stays, whichever name it is asked by.
shipped=$(ls "$work/game/quizzes" | head -1)
if [ -n "$shipped" ]; then
    cp "$work/game/quizzes/$shipped" "$work/shipped.before"
    "$qse" remove "${shipped%.qse}" 2>"$work/err"
    [ $? = 2 ] && grep -q "only the player's own quizzes can be removed" "$work/err" ||
        fail "removing the shipped $shipped: $(cat "$work/err")"
    cmp -s "$work/game/quizzes/$shipped" "$work/shipped.before" || fail "the shipped $shipped was removed"
fi
"$qse" remove nothing-such 2>/dev/null
[ $? = 2 ] || fail "removing what is not there"
"$qse" remove sums 2>"$work/err" || fail "remove: $(cat "$work/err")"
[ ! -e "$folder/Sums.qse" ] || fail "still there after remove"
# One rule for a quiz's name: any case, blanks, hyphens and underscores
# alike. A second quiz of one name is refused, the game's own name too, and a
# name of nothing but blanks; the same file name replaces.
"$qse" install "$work/Sums.csv" --name class-4b 2>/dev/null
[ $? = 1 ] && [ -e "$folder/class-4b.qse" ] || fail "class-4b was not installed"
"$qse" install "$work/Sums.csv" --name Class-4B 2>"$work/err"
[ $? = 2 ] && grep -q 'goes by that name' "$work/err" || fail "a second Class 4B: $(cat "$work/err")"
[ ! -e "$folder/Class-4B.qse" ] || fail "a second Class 4B was installed"
"$qse" install "$work/Sums.csv" --name class-4b 2>"$work/err"
grep -q 'the quiz there before is replaced' "$work/err" || fail "the same name again: $(cat "$work/err")"
for name in Everyone everyone EVERYONE.qse ' ' ' - _ '; do
    "$qse" install "$work/Sums.csv" --name "$name" 2>"$work/err"
    code=$?
    case $name in
        *[a-zA-Z]*) why="is the game's own quiz" ;;
        *) why="needs a letter or a digit" ;;
    esac
    [ "$code" = 2 ] && grep -q "$why" "$work/err" || fail "--name '$name': exit code $code: $(cat "$work/err")"
done
for file in Everyone.qse everyone.qse EVERYONE.qse ' .qse' ' - _ .qse'; do
    [ ! -e "$folder/$file" ] || fail "a name refused left '$file'"
done
"$qse" remove "Class 4B" 2>"$work/err" || fail "remove Class 4B: $(cat "$work/err")"
grep -q 'removed "Class 4b"' "$work/err" || fail "remove said: $(cat "$work/err")"
[ ! -e "$folder/class-4b.qse" ] || fail "class-4b.qse left after remove"

# A name beyond ASCII is written as it is, by install, list and remove.
"$qse" install "$work/Sums.csv" --name 'ålands-frågor' 2>"$work/err"
grep -q 'installed as "Ålands frågor"' "$work/err" || fail "install said: $(cat "$work/err")"
"$qse" list | grep -q $'^Ålands frågor\t' || fail "list: $("$qse" list)"
"$qse" remove 'Ålands frågor' 2>"$work/err" || fail "remove Ålands frågor: $(cat "$work/err")"
grep -q 'removed "Ålands frågor"' "$work/err" || fail "remove said: $(cat "$work/err")"

# A quiz folder that is a file: the true reason, and no success.
export XDG_DATA_HOME=$work/other-data
mkdir -p "$XDG_DATA_HOME/tarnwick"
echo "not a folder" >"$XDG_DATA_HOME/tarnwick/quizzes"
"$qse" install "$work/Sums.csv" --name sums 2>"$work/err"
[ $? = 2 ] && grep -q 'cannot make the folder: Not a directory' "$work/err" || fail "install into a file: $(cat "$work/err")"
"$qse" list >/dev/null 2>"$work/err"
[ $? = 1 ] && grep -q "cannot read the player's quizzes: Not a directory" "$work/err" || fail "list of a file: $(cat "$work/err")"
# One that cannot be read (root reads any folder).
if [ "$(id -u)" != 0 ]; then
    rm "$XDG_DATA_HOME/tarnwick/quizzes"
    mkdir -m 000 "$XDG_DATA_HOME/tarnwick/quizzes"
    "$qse" list >/dev/null 2>"$work/err"
    [ $? = 1 ] && grep -q "cannot read the player's quizzes: Permission denied" "$work/err" || fail "list of an unreadable folder: $(cat "$work/err")"
    chmod 700 "$XDG_DATA_HOME/tarnwick/quizzes"
fi
echo "PASS: install, list and remove"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every command of the authors' guide (docs/AUTHORING.md), as an author types
# it, in the guide's order, from a folder of the author's own files: each
# works as written, and none writes over a file the author made.
#   bash authoring_guide.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
build=$2
qse=$build/game/tarnwick-qse
[ -x "$qse" ] || skip "no $qse"
guide=$here/../../docs/AUTHORING.md
fixtures=$here/../fixtures/import
author=$work/author
mkdir -p "$author/bin" "$author/build/game"
for tool in qse sprite tune; do
    ln -s "$build/game/tarnwick-$tool" "$author/bin/tarnwick-$tool"
    ln -s "$build/game/tarnwick-$tool" "$author/build/game/tarnwick-$tool"
done
cp "$build"/game/*.bmp "$build"/game/*.no1 "$build"/game/*.no2 "$author/build/game/"
export PATH=$author/bin:$PATH

# The author's own files, as the guide's sections have them.
cd "$author" || fail "no scratch folder"
{
    printf 'How many legs does a spider have?\nEight\nSix\nTen\nTwelve\n'
    printf 'Which planet is called the Red Planet?\nMars\nVenus\nJupiter\nSaturn\n----\n'
    printf 'Who wrote "Romeo and Juliet"?\nWilliam Shakespeare\nCharles Dickens\nJane Austen\nMark Twain\n----\n'
} >"$work/sheet.txt"
tarnwick-qse export ods "$work/sheet.txt" -o my-quiz.ods 2>/dev/null || fail "cannot make the author's sheet"
tarnwick-qse export xlsx "$work/sheet.txt" -o my-quiz.xlsx 2>/dev/null || fail "cannot make the author's sheet"
tarnwick-qse export csv "$work/sheet.txt" -o exported.csv 2>/dev/null || fail "cannot make the author's export"
cp exported.csv my-quiz.csv
cp exported.csv les-fruits.csv
cp "$work/sheet.txt" frutas.txt
cp "$fixtures/moodle/questions_with_old_image_tag.xml" questions.xml
printf 'Capital of Peru?\nA) Lima\nB) Quito\nC) Cusco\nD) La Paz\nANSWER: A\n' >questions.aiken.txt
printf '::Peru:: Capital of Peru? {=Lima ~Quito ~Cusco ~La Paz}\n' >questions.gift.txt
cp "$fixtures/kahoot-template.xlsx" kahoot.xlsx
printf '{"response_code":0,"results":[{"type":"multiple","difficulty":"easy","category":"Film",'`
      `'"question":"What was the first feature-length computer-animated movie?","correct_answer":"Toy Story",'`
      `'"incorrect_answers":["Tron","Lion king","101 Dalmatians"]}]}\n' >trivia.json
tarnwick-sprite to-png build/game/strawb.bmp -o strawb.png 2>/dev/null || fail "cannot make the author's picture"
own=(my-quiz.ods my-quiz.xlsx my-quiz.csv les-fruits.csv frutas.txt exported.csv questions.xml questions.aiken.txt questions.gift.txt
     kahoot.xlsx trivia.json strawb.png)
sha256sum "${own[@]}" >"$work/own.sums"

# The commands: the guide's indented lines of the tools, then those it
# names in its text; a bare mention such as `tarnwick-qse check` is no
# command to run.
{
    grep -E '^    (build/game/)?tarnwick-(qse|sprite|tune) ' "$guide" | sed 's/^    //; s/ *#.*$//'
    tr '\n' ' ' <"$guide" | grep -o '`tarnwick-qse [^`]*`' | tr -d '`' | tr -s ' '
} >"$work/commands"
ran=0
while IFS= read -r command; do
    words=$(echo "$command" | wc -w)
    [ "$words" -ge 3 ] || [[ "$command" == *" list" ]] || continue
    eval "$command" </dev/null >"$work/out" 2>"$work/err"
    code=$?
    # 0 or 1 (what the input lacks, said): 2 is a command that does not work as written.
    [ "$code" -le 1 ] || fail "the guide's \"$command\" exited $code: $(head -c 400 "$work/err")"
    ran=$((ran + 1))
done <"$work/commands"
[ "$ran" -ge 20 ] || fail "only $ran of the guide's commands found: $(cat "$work/commands")"
sha256sum -c --quiet "$work/own.sums" || fail "the guide's commands wrote over the author's own files"
echo "PASS: the guide's $ran commands, and the author's files kept"

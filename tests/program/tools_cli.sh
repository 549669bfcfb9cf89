#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The quiz authors' tools as an author runs them: help, usage errors, files
# and pipes, and the exit codes 0 (well), 1 (the input has problems) and 2
# (wrong usage or a file that cannot be read or written).
#   tools_cli.sh <tarnwick binary> <build dir>
set -u
game_dir=$2/game
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# check compares a quiz with the quizzes the game offers, the player's too:
# the player's folder is one of the test's own.
export HOME=$work XDG_DATA_HOME=$work/player-data
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect STATUS COMMAND...: runs the command, output in $work/out and $work/err
expect() {
    local want=$1
    shift
    "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" -eq "$want" ] || fail "$* exited $got, not $want: $(head -c 300 "$work/err")"
}

for tool in qse sprite tune; do
    bin=$game_dir/tarnwick-$tool
    [ -x "$bin" ] || { echo "no $bin (not built yet)"; continue; }
    expect 0 "$bin" --help
    grep -q "^Usage: tarnwick-$tool" "$work/out" || fail "$tool --help shows no usage"
    grep -q "Exit status" "$work/out" || fail "$tool --help says nothing of exit status"
    expect 2 "$bin"
    grep -q "no command given" "$work/err" || fail "$tool without a command says nothing useful"
    expect 2 "$bin" frobnicate
    expect 2 "$bin" "$(case $tool in qse) echo check;; sprite) echo to-png;; tune) echo check;; esac)" "$work/missing"
    grep -q "$work/missing: cannot open" "$work/err" || fail "$tool does not name the missing file"
done

qse=$game_dir/tarnwick-qse
if [ -x "$qse" ]; then
    {
        for s in 1 2 3 4; do
            for g in $(seq 1 15); do
                printf 'What is question %s.%s?\r\nRight\r\nWrong one\r\nWrong two\r\nWrong three\r\n' "$s" "$g"
            done
            printf -- '----\r\n'
        done
    } >"$work/quiz.txt"
    expect 0 "$qse" encode "$work/quiz.txt" -o "$work/qse"
    grep -q "CR LF" "$work/err" || fail "encode says nothing of CR LF line ends"
    cmp -s "$work/qse" "$work/quiz.txt" && fail "encode wrote the plain text"
    "$qse" decode <"$work/qse" 2>/dev/null | cmp -s - "$work/quiz.txt" || fail "decode of a pipe is not the source"
    expect 0 "$qse" check "$work/quiz.txt" "$work/qse"
    [ -s "$work/out" ] && fail "a sound quiz gets messages: $(cat "$work/out")"
    grep -q "quiz.txt: note: read as plain text" "$work/err" || fail "check does not say how it read the file"
    grep -q "qse: note: read as an enciphered file" "$work/err" || fail "check does not say how it read the file"

    # What gives an answer away, and a fact the game's own quiz asks, are
    # notes with their lines: no problem, exit 0.
    {
        printf 'Which animal is the tallest in the world?\nThe giraffe\nThe emu\nThe ox\nThe yak\n'
        sed -n '6,$p' "$work/quiz.txt" | tr -d '\r' | sed 's/^Right$/The right answer/'
    } >"$work/told.txt"
    expect 0 "$qse" check "$work/told.txt"
    [ -s "$work/out" ] && fail "notes given as problems: $(cat "$work/out")"
    grep -q "^$work/told.txt:1: note: \"Everyone\" asks this fact too, line [0-9]*: \"Which animal is the tallest" \
        "$work/err" || fail "check does not name the fact the game's quiz asks: $(cat "$work/err")"
    grep -q "^$work/told.txt:1: note: the right answer is longer than each wrong one in 60 of the 60 questions" \
        "$work/err" || fail "check does not note the longest answer: $(cat "$work/err")"
    # The game's own quiz is not compared with itself.
    expect 0 "$qse" check "$game_dir/qse"
    grep -q '"Everyone" asks' "$work/err" && fail "the game's quiz compared with itself: $(cat "$work/err")"

    sed '1,5d' "$work/quiz.txt" >"$work/short.txt"
    expect 1 "$qse" check "$work/short.txt"
    grep -q "^$work/short.txt:71: stage 1 has 14 questions" "$work/out" || fail "check: $(cat "$work/out")"
    expect 2 "$qse" encode "$work/quiz.txt" -o "$work/no/such/dir/qse"
    expect 2 "$qse" encode --frob "$work/quiz.txt"
    expect 2 "$qse" check --plain --enciphered-typo "$work/quiz.txt"

    # import: the questions written, the summary and then the check on standard error
    printf 'question,right,wrong1,wrong2,wrong3,stage\n"What, then?",Yes,No,Maybe,Never,2\n' >"$work/q.csv"
    expect 0 "$qse" import csv "$work/q.csv" -o "$work/imported.txt"
    [ "$(head -n 1 "$work/imported.txt")" = "What, then?" ] || fail "import wrote: $(head -n 1 "$work/imported.txt")"
    grep -q "q.csv: 1 question read, 1 imported (stage 2: 1)" "$work/err" || fail "import summary: $(cat "$work/err")"
    grep -q "imported.txt:6: the file has 1 stage, but the game is made for 4" "$work/err" ||
        fail "import: no check after the summary: $(cat "$work/err")"
    printf 'question,right,wrong1,wrong2,wrong3\nQ,a,b,c,d\nNo wrong,a,,,\n' |
        "$qse" import csv >"$work/out" 2>"$work/err"
    [ $? -eq 1 ] || fail "import of a skipped question did not exit 1"
    printf 'Q\na\nb\nc\nd\n----\n' | cmp -s - "$work/out" || fail "import to standard output: $(cat "$work/out")"
    grep -q "^<stdin>:3: the question has 0 wrong answers" "$work/err" || fail "import: $(cat "$work/err")"
    grep -q "skipped: 1 (1 without four answers)" "$work/err" || fail "import: $(cat "$work/err")"
    printf 'a,b\n' >"$work/bad.csv"
    expect 2 "$qse" import csv "$work/bad.csv" -o "$work/not-written.txt"
    [ -e "$work/not-written.txt" ] && fail "import wrote a file from a source that is not CSV"
    # An import that takes nothing leaves what -o names as it was.
    printf 'Is it? {T}\n' >"$work/tf.gift"
    cp "$work/imported.txt" "$work/kept.txt"
    expect 1 "$qse" import gift "$work/tf.gift" -o "$work/imported.txt"
    cmp -s "$work/kept.txt" "$work/imported.txt" || fail "an import of no question changed -o's file"
    grep -q "no question imported: .*imported.txt is left as it was" "$work/err" || fail "import of nothing: $(cat "$work/err")"
    # An output that is an input is refused before anything is read, and the
    # input kept; a FIFO and a link are written where they point.
    cp "$work/q.csv" "$work/q-kept.csv"
    expect 2 "$qse" import csv "$work/q.csv" -o "$work/q.csv"
    cmp -s "$work/q.csv" "$work/q-kept.csv" || fail "import -o its own input changed it"
    grep -q "the output is the input" "$work/err" || fail "import -o its input: $(cat "$work/err")"
    expect 2 "$qse" import csv "$work/semi-missing.csv" --against "$work/q.csv" -o "$work/q.csv"
    cp "$work/quiz.txt" "$work/quiz-kept.txt"
    expect 2 "$qse" encode "$work/quiz.txt" -o "$work/quiz.txt"
    cmp -s "$work/quiz.txt" "$work/quiz-kept.txt" || fail "encode -o its own input changed it"
    ln -s imported.txt "$work/link.txt"
    expect 0 "$qse" encode "$work/quiz.txt" -o "$work/link.txt"
    [ -L "$work/link.txt" ] || fail "encode -o a link replaced the link"
    cmp -s "$work/imported.txt" "$work/qse" || fail "encode -o a link did not write what it points at"
    mkfifo "$work/fifo"
    cat "$work/fifo" >"$work/from-fifo" &
    reader=$!
    expect 0 "$qse" encode "$work/quiz.txt" -o "$work/fifo"
    wait "$reader"
    [ -p "$work/fifo" ] || fail "encode -o a FIFO put a file in its place"
    cmp -s "$work/from-fifo" "$work/qse" || fail "encode -o a FIFO: not what the reader got"
    "$qse" import csv "$work/q.csv" -o "$work/imported.txt" 2>/dev/null
    # Help on import is import's own; --quiet leaves out the changed texts.
    expect 0 "$qse" import --help
    grep -q -- "--quiet" "$work/out" || fail "import --help: $(head -c 300 "$work/out")"
    grep -q "^  encode" "$work/out" && fail "import --help printed the whole help"
    # The é is kept; the Welsh w with a circumflex, which the game cannot
    # draw, gets its plain form, and the change is listed and named.
    printf 'question,right,wrong1,wrong2,wrong3\nCaf\303\251 \305\265?,a,b,c,d\n' >"$work/accent.csv"
    expect 0 "$qse" import csv "$work/accent.csv"
    grep -q 'accent.csv:2: the question changed: "Caf.*" -> "Caf\(.*\) w?" (the game has no glyph for' "$work/err" ||
        fail "import changes: $(cat "$work/err")"
    expect 0 "$qse" import --quiet csv "$work/accent.csv"
    grep -q 'changed:' "$work/err" && fail "import --quiet listed the changes: $(cat "$work/err")"
    expect 2 "$qse" import
    # The format left out is found from what the file holds; a picture is
    # named as one whatever format is asked for.
    printf 'Capital of Peru?\nA) Lima\nB) Quito\nC) Cusco\nD) La Paz\nANSWER: A\n' >"$work/peru.txt"
    expect 0 "$qse" import "$work/peru.txt" -o "$work/peru-quiz.txt"
    grep -q "peru.txt: read as Aiken" "$work/err" || fail "import by content: $(cat "$work/err")"
    [ "$(sed -n 2p "$work/peru-quiz.txt")" = Lima ] || fail "import by content wrote: $(cat "$work/peru-quiz.txt")"
    printf '\211PNG\r\n\032\n\0\0\0\rIHDR' >"$work/picture.png"
    expect 2 "$qse" import gift "$work/picture.png"
    grep -q "this is a PNG picture" "$work/err" || fail "import gift of a PNG: $(cat "$work/err")"
    expect 2 "$qse" import "$work/picture.png"
    printf 'Capital of Peru?,Quito,Lima,Cusco,La Paz,B\n' >"$work/bare.csv"
    expect 0 "$qse" import csv "$work/bare.csv" --columns question,a,b,c,d,answer -o "$work/bare.txt"
    [ "$(sed -n 2p "$work/bare.txt")" = Lima ] || fail "--columns: $(cat "$work/bare.txt")"
    expect 2 "$qse" import csv "$work/bare.csv" --columns question,frage
    expect 2 "$qse" import aiken "$work/peru.txt" --columns question
    expect 2 "$qse" import "$work/quiz.txt"
    grep -q "needs no import" "$work/err" || fail "import of a question file: $(cat "$work/err")"
    expect 2 "$qse" import xml "$work/q.csv"
    expect 2 "$qse" import csv "$work/missing"
    expect 2 "$qse" import csv "$work/q.csv" --stage 5

    # The manual pages are in the build, for man -l.
    for page in man1/tarnwick-qse.1 man1/tarnwick-sprite.1 man1/tarnwick-tune.1 man6/tarnwick.6; do
        [ -s "$2/man/$page" ] || fail "the build has no manual page $page"
    done
    if command -v man >/dev/null; then
        MANWIDTH=80 man -l "$2/man/man1/tarnwick-qse.1" 2>/dev/null | grep -q "import" || fail "man -l finds no tarnwick-qse page"
    fi

    # export and back
    expect 0 "$qse" export csv "$work/qse" -o "$work/quiz.csv"
    expect 0 "$qse" import csv "$work/quiz.csv" -o "$work/back.txt"
    tr -d '\r' <"$work/quiz.txt" | cmp -s - "$work/back.txt" || fail "export and import do not give the quiz back"
    expect 2 "$qse" export xml "$work/qse"
    # workbooks: every cell text, so the quiz comes back exactly; never to a terminal
    for kind in ods xlsx; do
        expect 0 "$qse" export $kind "$work/qse" -o "$work/quiz.$kind"
        expect 0 "$qse" import $kind "$work/quiz.$kind" -o "$work/back.$kind.txt"
        cmp -s "$work/back.txt" "$work/back.$kind.txt" || fail "export and import $kind do not give the quiz back"
    done
    expect 2 "$qse" import xlsx "$work/quiz.xlsx" --sheet Nothing
    grep -q 'its sheets are "Questions"' "$work/err" || fail "import of a missing sheet: $(cat "$work/err")"
    expect 2 "$qse" import csv "$work/q.csv" --encoding ebcdic
    expect 2 "$qse" import csv "$work/q.csv" --separator '""'
    printf 'question;right;wrong1;wrong2;wrong3\nQ;a;b;c;d\n' >"$work/semi.csv"
    expect 0 "$qse" import csv "$work/semi.csv" -o "$work/semi.txt"
    grep -q "semi.csv: read as UTF-8, separated by semicolons" "$work/err" || fail "separator: $(cat "$work/err")"

    # preview
    expect 0 "$qse" preview "$work/qse" -o "$work/sheet.png"
    [ "$(head -c 4 "$work/sheet.png" | tail -c 3)" = PNG ] || fail "preview wrote no PNG"
    grep -q "60 questions drawn" "$work/err" || fail "preview: $(cat "$work/err")"
    expect 1 "$qse" preview "$work/imported.txt" --stage 3 -o "$work/sheet.png"
    grep -q "no questions to draw in that stage" "$work/err" || fail "preview of an empty stage: $(cat "$work/err")"
    expect 2 "$qse" preview "$work/qse"
    # No sheet of a file larger than the game reads, as for check.
    awk 'BEGIN { for (i = 0; i < 120000; i++) printf "Question %d?\nright\nwrong\nworse\nworst\n", i; print "----" }' >"$work/huge.txt"
    expect 2 "$qse" preview --plain "$work/huge.txt" -o "$work/huge.png"
    grep -q "(4 MB): this is no quiz: no sheet drawn" "$work/err" || fail "preview of a huge file: $(cat "$work/err")"
    [ -e "$work/huge.png" ] && fail "preview drew a sheet of a file past 4 MB"
    # A sheet past libpng's own guard of a million rows (PNG allows 2^31 - 1).
    awk 'BEGIN { for (i = 0; i < 11200; i++) printf "Question %d?\na\nb\nc\nd\n", i; print "----" }' >"$work/big.txt"
    expect 0 "$qse" preview --plain "$work/big.txt" -o "$work/big.png"
    grep -q "11200 questions drawn on .*big.png, 2536 x 1066812 pixels" "$work/err" || fail "a tall sheet: $(cat "$work/err")"
fi

tune=$game_dir/tarnwick-tune
if [ -x "$tune" ]; then
    printf '440 880\n0 12\n' >"$work/t.no1"
    expect 1 "$tune" check "$work/t.no1"
    grep -q "^$work/t.no1:2: step 4: 12 Hz does nothing" "$work/out" || fail "tune check: $(cat "$work/out")"
    printf '440 880\n' | "$tune" render >"$work/t.wav" || fail "render from a pipe failed"
    [ "$(head -c 4 "$work/t.wav")" = RIFF ] || fail "render wrote no WAV"
    expect 2 "$tune" render --rate 10 "$work/t.no1"
fi

sprite=$game_dir/tarnwick-sprite
if [ -x "$sprite" ]; then
    printf 'BM' >"$work/short.bmp"  # any file reads as a sprite, here a transparent one
    expect 0 "$sprite" to-png "$work/short.bmp" -o "$work/a.png"
    grep -q "shorter than a sprite file" "$work/err" || fail "to-png says nothing of a short file"
    "$sprite" to-bmp <"$work/a.png" >"$work/a.bmp" 2>/dev/null || fail "to-bmp from a pipe failed"
    [ "$(stat -c %s "$work/a.bmp")" -eq 1518 ] || fail "to-bmp did not write 1518 bytes"
    "$sprite" to-png "$work/a.bmp" 2>/dev/null | cmp -s - "$work/a.png" || fail "a sprite does not round-trip"
    expect 1 "$sprite" to-bmp "$work/a.bmp"
    grep -q "not a readable PNG" "$work/err" || fail "to-bmp takes a non-PNG without a word"
    mkdir "$work/sprites" && cp "$work/a.bmp" "$work/sprites/one.bmp"
    expect 0 "$sprite" sheet "$work/sprites" -o "$work/sheet.png"
    grep -q "row 1, column 1: one.bmp" "$work/err" || fail "sheet does not list its sprites"
    mkdir "$work/empty"
    expect 1 "$sprite" sheet "$work/empty" -o "$work/sheet.png"
    expect 2 "$sprite" sheet "$work/missing" -o "$work/sheet.png"
fi

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "all well"

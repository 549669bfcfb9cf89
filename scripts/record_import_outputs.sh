#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every import fixture through every import format and through install, with
# what each writes, says and exits with, into a folder: run it with the
# tarnwick-qse of two builds and compare the folders (diff -r) to see that a
# change of the import's code left every output byte for byte as it was.
#   bash scripts/record_import_outputs.sh <tarnwick-qse> <folder> [<source tree>]
set -uo pipefail
qse=$(readlink -f "${1:?usage: record_import_outputs.sh <tarnwick-qse> <folder> [<source tree>]}")
mkdir -p "${2:?a folder to write into}"
out=$(readlink -f "$2")
src=$(readlink -f "${3:-$(dirname "$0")/..}")
rm -rf "${out:?}"/*
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The shipped quizzes exported, to be read back as sheets.
gen=$scratch/gen
mkdir -p "$gen"
for q in "$src"/data/quiz.txt "$src"/data/quizzes/*.txt; do
  for e in csv ods xlsx; do "$qse" export "$e" "$q" -o "$gen/$(basename "$q" .txt).$e" 2>/dev/null; done
done
(cd "$gen" && md5sum -- *) >"$out/exports.md5"
formats=$("$qse" 2>&1 | sed -n 's/.*import \[\([a-z|]*\)\].*/\1/p; s/.*import \([a-z|]*\) \[FILE\].*/\1/p' | head -1 | tr '|' ' ')
find "$src/tests/fixtures/import" "$src/fuzz/import_seeds" "$src/tests/fixtures/cipher" "$gen" -type f | sort |
  while read -r f; do
    b=${f#"$src"/}
    b=${b#"$scratch"/}
    b=${b//\//_}
    for fmt in $formats; do
      (cd "$scratch" && "$qse" import "$fmt" "$f" -o "$scratch/o.txt" >"$out/$b.$fmt.stdout" 2>"$out/$b.$fmt.stderr"
       echo $? >"$out/$b.$fmt.rc")
      sed -i "s#$scratch#SCRATCH#g; s#$src#SRC#g" "$out/$b.$fmt.stderr"
      [ -f "$scratch/o.txt" ] && mv "$scratch/o.txt" "$out/$b.$fmt.out"
    done
    for fmt in "" qse csv gift aiken opentdb; do
      rm -rf "$scratch/home"
      mkdir -p "$scratch/home"
      (cd "$scratch" && HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data "$qse" install "$f" --name q ${fmt:+--format $fmt} \
         >"$out/$b.install$fmt.stdout" 2>"$out/$b.install$fmt.stderr"
       echo $? >"$out/$b.install$fmt.rc")
      sed -i "s#$scratch#SCRATCH#g; s#$src#SRC#g" "$out/$b.install$fmt.stderr" "$out/$b.install$fmt.stdout"
      (cd "$scratch/home" && find . -type f -exec md5sum {} \;) >"$out/$b.install$fmt.files"
    done
  done
echo "record_import_outputs: $(ls "$out" | wc -l) files in $out"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game in a web browser.
#   bash scripts/web.sh build   installs what is missing and builds the site
#                               into build-web/site/ (index.html, tarnwick.js,
#                               tarnwick.wasm, tarnwick.data, icon.png)
#   bash scripts/web.sh         the same, then serves it on
#                               http://127.0.0.1:8000/ (PORT=... to change),
#                               compressed with gzip for browsers that take it
#   bash scripts/web.sh sizes   builds it and writes its files' sizes, as
#                               they are and with gzip, into docs/PERFORMANCE.md's table
#   bash scripts/web.sh build --quiz FILE...
#                               the site with further quizzes beside the ones
#                               that ship, in any format tarnwick-qse install
#                               takes (a quiz file, CSV, TSV, ods, xlsx, GIFT,
#                               Aiken, Moodle XML, Open Trivia DB's JSON), each
#                               checked by it first: a file that is no quiz
#                               stops the build with the check's words. A
#                               quiz is named from its file ("our-class.csv"
#                               is "Our class", its link ?quiz=our-class);
#                               one named as a shipped quiz takes its place.
#                               (--quiz works with serve too.)
# The site is static: any web server can host the folder as it is.
# The fonts and the game directory come from a native build of the same
# source, build-web/native unless TARNWICK_NATIVE_BUILD names another.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-serve}
case "$mode" in
  build|serve|sizes) shift || true ;;
  --quiz) mode=serve ;;
  *) echo "usage: bash scripts/web.sh [build|sizes] [--quiz FILE...]" >&2; exit 2 ;;
esac
quizzes=()
if [ "${1:-}" = --quiz ]; then
  shift
  quizzes=("$@")
  if [ ${#quizzes[@]} -eq 0 ]; then echo "web.sh: --quiz names the quiz files to add" >&2; exit 2; fi
  for f in "${quizzes[@]}"; do
    if [ ! -f "$f" ]; then echo "web.sh: $f: no such file" >&2; exit 2; fi
  done
elif [ $# -gt 0 ]; then
  echo "usage: bash scripts/web.sh [build|sizes] [--quiz FILE...]" >&2; exit 2
fi
bash "$here/scripts/setup.sh" web
# The further quizzes are checked and enciphered by the authors' tool.
if [ ${#quizzes[@]} -gt 0 ]; then bash "$here/scripts/setup.sh" tools; fi

web=$here/build-web
if [ -n "${TARNWICK_NATIVE_BUILD:-}" ]; then
  native=$(cd "$TARNWICK_NATIVE_BUILD" && pwd)
  cmake --build "$native" >/dev/null  # as it is configured
else
  native=$web/native
  tools=OFF
  if [ ${#quizzes[@]} -gt 0 ]; then tools=ON; fi
  bash "$here/scripts/build.sh" "$native" -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF -DTARNWICK_TOOLS=$tools >/dev/null
fi

# The site's further quizzes: each put by tarnwick-qse install, after its
# check, into a quiz folder of the site's own (the tool's player's folder
# while it runs), which the site's data takes.
site_quizzes=
if [ ${#quizzes[@]} -gt 0 ]; then
  qse=$native/game/tarnwick-qse
  if [ ! -x "$qse" ]; then
    echo "web.sh: $native has no tarnwick-qse: build it with the tools (-DTARNWICK_TOOLS=ON)" >&2
    exit 2
  fi
  staging=$web/site-quizzes
  rm -rf "$staging"
  mkdir -p "$staging"
  for f in "${quizzes[@]}"; do
    status=0
    XDG_DATA_HOME=$staging "$qse" install "$f" || status=$?
    # 1 is a quiz put in with what the check noted; 2 is no quiz at all.
    if [ $status -gt 1 ]; then
      echo "web.sh: $f is not added to the site, and the site is not built" >&2
      exit 2
    fi
    stem=$(basename "$f")
    stem=${stem%.*}
    echo "web.sh: $f goes into the site; its link is the site's address with ?quiz=$stem" >&2
  done
  site_quizzes=$staging/tarnwick/quizzes
fi

# Debian's emcc finds its JavaScript optimiser's modules there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$here" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTARNWICK_NATIVE_BUILD="$native" -DTARNWICK_SITE_QUIZZES="$site_quizzes" >/dev/null
cmake --build "$web"

site=$web/site
files="index.html tarnwick.js tarnwick.wasm tarnwick.data service-worker.js manifest.webmanifest icon.png icon-192.png icon-512.png"
echo "The site is in $site:"
total=0
gz_total=0
rows=""
for f in $files; do
  size=$(stat -c %s "$site/$f")
  gz=$(gzip -9 -c "$site/$f" | wc -c)
  total=$((total + size))
  gz_total=$((gz_total + gz))
  printf '  %-22s %8d bytes, %8d with gzip\n' "$f" "$size" "$gz"
  rows+="$f $size $gz"$'\n'
done
printf '  %-22s %8d bytes, %8d with gzip\n' "in all" "$total" "$gz_total"

if [ "$mode" = sizes ]; then
  # The rows between the table's marks in docs/PERFORMANCE.md, from the
  # files just built, with the day and the machine they were built on.
  commas() { echo "$1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }
  {
    echo "Built on $(date -u +%Y-%m-%d) by emscripten $(emcc --version | head -1 | sed 's/.* \([0-9][0-9.]*\) .*/\1/')."
    echo
    echo "| File | Bytes | With gzip |"
    echo "|---|---|---|"
    while read -r f size gz; do
      [ -n "$f" ] || continue
      case $f in
        index.html) what=" (the page)" ;;
        tarnwick.js) what=" (the page's script and the program's glue)" ;;
        tarnwick.wasm) what=" (the game)" ;;
        tarnwick.data) what=" (the game directory: sprites, tunes, questions, help, the starting table)" ;;
        service-worker.js) what=" (keeps the files for play without a network)" ;;
        manifest.webmanifest) what=" (for installing the page as an app)" ;;
        *) what= ;;
      esac
      printf '| `%s`%s | %s | %s |\n' "$f" "$what" "$(commas "$size")" "$(commas "$gz")"
    done <<<"$rows"
    printf '| in all | %s | %s |\n' "$(commas "$total")" "$(commas "$gz_total")"
  } | node "$here/scripts/write_between_marks.mjs" "$here/docs/PERFORMANCE.md" \
    "<!-- site sizes: bash scripts/web.sh sizes -->" "<!-- end of site sizes -->"
fi

if [ "$mode" = serve ]; then
  exec node "$here/scripts/serve_site.mjs" "$site" "${PORT:-8000}"
fi

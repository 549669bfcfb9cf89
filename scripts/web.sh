#!/usr/bin/env bash
# The game in a web browser.
#   bash scripts/web.sh build   installs what is missing and builds the site
#                               into build-web/site/ (index.html, tarnwick.js,
#                               tarnwick.wasm, tarnwick.data, icon.png)
#   bash scripts/web.sh         the same, then serves it on
#                               http://127.0.0.1:8000/ (PORT=... to change)
# The site is static: any web server can host the folder as it is.
# The fonts and the game directory come from a native build of the same
# source, build-web/native unless TARNWICK_NATIVE_BUILD names another.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-serve}
case "$mode" in
  build|serve) ;;
  *) echo "usage: bash scripts/web.sh [build]" >&2; exit 2 ;;
esac
bash "$here/scripts/setup.sh" web

web=$here/build-web
if [ -n "${TARNWICK_NATIVE_BUILD:-}" ]; then
  native=$(cd "$TARNWICK_NATIVE_BUILD" && pwd)
  cmake --build "$native" >/dev/null  # as it is configured
else
  native=$web/native
  bash "$here/scripts/build.sh" "$native" -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF -DTARNWICK_TOOLS=OFF >/dev/null
fi

# Debian's emcc finds its JavaScript optimiser's modules there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$here" -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTARNWICK_NATIVE_BUILD="$native" >/dev/null
cmake --build "$web"

site=$web/site
echo "The site is in $site:"
total=0
for f in index.html tarnwick.js tarnwick.wasm tarnwick.data icon.png; do
  size=$(stat -c %s "$site/$f")
  total=$((total + size))
  printf '  %-14s %8d bytes\n' "$f" "$size"
done
printf '  %-14s %8d bytes\n' "in all" "$total"

if [ "$mode" = serve ]; then
  exec node "$here/scripts/serve_site.mjs" "$site" "${PORT:-8000}"
fi

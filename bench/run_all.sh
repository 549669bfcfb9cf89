#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every benchmark, each figure beside its goal. Needs a built tree (the game,
# bench/ and tests/), Xvfb, xdotool, x11-utils and ImageMagick for the real
# window; takes about four minutes. With --write, what it printed goes into
# docs/PERFORMANCE.md as the latest run, with the day and the machine, so
# that every figure the docs give is one a run printed.
#   bash bench/run_all.sh [build dir] [--write]   (or: ninja -C build bench_all)
here=$(cd "$(dirname "$0")" && pwd)
write=
args=()
for a in "$@"; do
    if [ "$a" = --write ]; then write=yes; else args+=("$a"); fi
done
build=$(cd "${args[0]:-$here/../build}" && pwd)
binary=$build/game/tarnwick
[ -x "$binary" ] || { echo "no $binary: build first"; exit 1; }
if [ -n "$write" ]; then
    out=$(mktemp)
    trap 'rm -f "$out"' EXIT
    bash "$0" "$build" | tee "$out"
    {
        echo "Run on $(date -u +%Y-%m-%d) at commit $(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)"
        echo "by \`bash bench/run_all.sh --write\`, on $(nproc) processors"
        echo "($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'))."
        echo
        echo '```text'
        grep -v '^Machine: ' "$out" | sed '/./,$!d'
        echo '```'
    } | node "$here/../scripts/write_between_marks.mjs" "$here/../docs/PERFORMANCE.md" \
        "<!-- figures: bash bench/run_all.sh --write -->" "<!-- end of figures -->"
    exit 0
fi

echo "Machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo
echo "== The real binary under Xvfb"
bash "$here/real_binary.sh" "$binary" "$build" 10
echo
echo "== The real host waiting (idle CPU of the host alone and of the game)"
bash "$here/idle_cpu.sh" "$binary" "$build" 10
echo
echo "== Responsiveness on the real host"
bash "$here/responsiveness.sh" "$binary" "$build" 25
echo
echo "== Timing on the real host (against the monotonic clock)"
(
    source "$here/../tests/program/lib/common.bash"
    trap cleanup EXIT
    start_xvfb
    cd "$work" && "$build/bench/host_bench" timing 20
    # No sound card on a build machine: SDL's disk driver stands in, with
    # the device's own pace of one buffer at a time.
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$build/bench/host_bench" audio 50
)
echo
echo "== Reading aloud on the real host (from an answer's words asked for to their first sound)"
"$build/bench/speech_bench" 40
echo
echo "== The web page in chromium"
site=$here/../build-web/site
if [ ! -d "$here/../tests/web/node_modules/puppeteer-core" ]; then
    echo "no browser driver in tests/web/node_modules: bash scripts/setup.sh"
elif [ -f "$site/tarnwick.js" ]; then
    node "$here/web_page.mjs" "$site" 2>&1
else
    echo "no site in build-web/site: bash scripts/web.sh build"
fi
echo
echo "== Headless host"
"$build/bench/headless_game_bench" 3
echo
echo "== Picture stack (removing the bottom picture, beside a brute-force repaint)"
"$build/bench/picture_bench" --benchmark_min_time=0.2 2>/dev/null | grep -E '^(bm_|Benchmark)'
echo
echo "== Import of a workbook of 100,000 questions"
bash "$here/import_memory.sh" "$build"

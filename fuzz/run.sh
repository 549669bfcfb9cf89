#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target for the given number of seconds each, starting from
# its seed corpus, and prints executions and findings per target.
# Usage: fuzz/run.sh <fuzz build dir> [seconds]
set -uo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=$(mktemp -d)
  # Seeds: the files the game ships, from the build's game directory.
  game="$build/game"
  case "$name" in
    fuzz_question_file) seeds="$game/qse" ;;
    fuzz_bitmap) seeds=$(ls "$game"/*.bmp 2>/dev/null) ;;
    fuzz_tune) seeds=$(ls "$game"/*.no[12] 2>/dev/null) ;;
    fuzz_scores) seeds="$game/scores" ;;
    fuzz_help) seeds="$game/help.txt" ;;
    fuzz_import) seeds=$(ls "$here"/import_seeds/* 2>/dev/null) ;;
    *) seeds="" ;;
  esac
  for s in $seeds; do [ -f "$s" ] && cp "$s" "$corpus/"; done
  log=$(mktemp)
  work=$(mktemp -d)
  (cd "$work" && "$target" -max_total_time="$seconds" -rss_limit_mb=1024 -max_len=65536 \
      -timeout=10 -print_final_stats=1 "$corpus") >"$log" 2>&1
  rc=$?
  runs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
  if [ $rc -eq 0 ]; then
    echo "fuzz $name: ${runs:-?} executions in ${seconds}s, no crash"
  else
    echo "fuzz $name: FAILED (exit $rc)"
    tail -40 "$log"
    status=1
  fi
  rm -rf "$corpus" "$work" "$log"
done
exit $status

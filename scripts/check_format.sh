#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds the C++ lines a change touches to .clang-format: the lines changed
# since the branch left main (a worktree's commits not yet landed, and what
# is not yet committed), or, where that is nothing (a fresh clone of main, as
# in CI), the lines of the last commit. Lines nobody touched stay as they
# are. Prints each file whose changed lines are not in the style and the one
# command that puts them right; exits 1 then.
#   bash scripts/check_format.sh [BASE]     # BASE: a commit to compare with
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
format_diff=$(command -v clang-format-diff-14 || command -v clang-format-diff || true)
if [ -z "$format_diff" ] || ! command -v clang-format-14 >/dev/null; then
  echo "check_format: clang-format-14 is not installed (bash scripts/setup.sh installs it)" >&2
  exit 2
fi
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "check_format: not a git checkout; nothing to compare with"
  exit 0
fi
base=${1:-}
if [ -z "$base" ]; then
  base=$(git merge-base HEAD main 2>/dev/null || true)
  if [ -z "$base" ] || { [ "$base" = "$(git rev-parse HEAD)" ] && git diff --quiet HEAD; }; then
    base=$(git rev-parse -q --verify HEAD~1 || true)
  fi
fi
[ -n "$base" ] || { echo "check_format: one commit and nothing changed: nothing to check"; exit 0; }

# Generated and vendored text is no one's style.
paths=('*.cpp' '*.h' ':(exclude)graphics/font_data.h')
changes=$(git diff -U0 --no-color "$base" -- "${paths[@]}" |
  "$format_diff" -p1 -binary clang-format-14 -style=file)
# New files not yet added are changed all through.
while IFS= read -r new; do
  [ -n "$new" ] || continue
  if ! clang-format-14 -style=file --dry-run -Werror "$new" >/dev/null 2>&1; then
    changes+=$'\n'"+++ $new"$'\t(a new file: clang-format-14 -i '"$new"$')'
  fi
done < <(git ls-files --others --exclude-standard -- "${paths[@]}")
if [ -z "$changes" ]; then
  echo "check_format: the C++ lines changed since $(git rev-parse --short "$base") are in the style of .clang-format"
  exit 0
fi
echo "check_format: lines changed since $(git rev-parse --short "$base") are not in the style of .clang-format, in:"
printf '%s\n' "$changes" | sed -n 's|^+++ ||p' | sed 's|	.*||' | sort -u | sed 's/^/  /'
echo
printf '%s\n' "$changes" | head -60
echo
echo "To put them right (only the lines changed are touched), run from $here:"
echo "  git diff -U0 --no-color $base -- '*.cpp' '*.h' | $(basename "$format_diff") -p1 -binary clang-format-14 -style=file -i"
exit 1

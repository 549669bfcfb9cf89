#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the program says its licence in its first lines:
# "SPDX-License-Identifier: GPL-3.0-or-later" in the file's own comment form.
# The game's content (questions, sprites, tunes, help text) is under
# CC-BY-SA-4.0, said in debian/copyright and the README, since its files
# hold nothing but what the game reads.
#   bash scripts/check_licence_lines.sh [source dir]
set -euo pipefail
here=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$here"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files --cached --others --exclude-standard; }
else
  list() { find . -path ./.git -prune -o -path './build*' -prune -o -name node_modules -prune -o -type f -print | sed 's|^\./||'; }
fi
missing=()
while IFS= read -r f; do
  [ -f "$f" ] || continue
  case $f in
    */node_modules/*|tests/fixtures/*) continue ;;
    *.cpp|*.h|*.mjs|*.js|*.css|*.cmake|*.sh|*.bash|*.py|*.html|*/CMakeLists.txt|CMakeLists.txt|debian/rules|.ci/run) ;;
    packaging/man/*) ;;
    *) continue ;;
  esac
  head -n 5 "$f" | grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' || missing+=("$f")
done < <(list)
if [ ${#missing[@]} -gt 0 ]; then
  echo "These source files do not say their licence in their first lines:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  echo "Add 'SPDX-License-Identifier: GPL-3.0-or-later' as a comment at the top (after a #! line)." >&2
  exit 1
fi
echo "licence lines: every source file says GPL-3.0-or-later"

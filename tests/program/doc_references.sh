#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the docs name is there: every file or folder of the source a doc
# names in backquotes or links to, every script its commands run, every
# subcommand and option of the authors' tools its commands use (as the
# tool's own --help lists them), every build target and CMake setting.
# A doc that names what is gone, or was never made, fails here.
#   doc_references.sh <tarnwick binary> <build dir>
set -u
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$2
game_dir=$build/game
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cd "$here" || exit 1
docs=(README.md HACKING.md docs/*.md)
top='(app|assets|base|bench|data|debian|docs|fuzz|graphics|import|input|packaging|platform|quiz|records|scripts|shell|sound|tests|tools)'

# A path of the source tree: as it stands, or as a glob that matches; a
# placeholder (NAME, FILE) stands for any name.
exists() {
    local p=$1
    p=$(sed -E 's/(NAME|FILE|VERSION)/*/g' <<<"$p")
    [ -e "$p" ] && return 0
    compgen -G "$p" >/dev/null
}

for doc in "${docs[@]}"; do
    dir=$(dirname "$doc")
    # Backquoted paths of the source tree (an installed place such as
    # share/tarnwick/ or a build's build/game/ is not one).
    while IFS= read -r p; do
        p=${p%%[,.:;)]}
        p=${p%% *}
        exists "$p" || fail "$doc names \`$p\`, which the source does not have"
    done < <(grep -o '`[^`]*`' "$doc" | tr -d '`' | grep -oE "^$top/[A-Za-z0-9_.*/+-]*")
    # Links to other files of the project, relative to the doc.
    while IFS= read -r p; do
        case $p in http*|\#*|mailto:*) continue ;; esac
        p=${p%%#*}
        [ -e "$dir/$p" ] || fail "$doc links to $p, which is not there"
    done < <(grep -oE '\]\([^)]+\)' "$doc" | sed 's/^](//; s/)$//')
    # The commands of its code blocks and backquotes.
    commands=$(awk '/^    /{print substr($0,5)} {while (match($0, /`[^`]+`/)) {print substr($0, RSTART+1, RLENGTH-2); $0=substr($0, RSTART+RLENGTH)}}' "$doc" |
        sed 's/[[:space:]]#.*//')
    while IFS= read -r line; do
        set -- $line
        [ $# -ge 2 ] || continue
        [ "$1" = bash ] && [ -n "${2##*\$*}" ] && case $2 in scripts/*|bench/*|tests/*|fuzz/*)
            [ -f "$2" ] || fail "$doc runs bash $2, which is not there" ;; esac
    done <<<"$commands"
    while IFS= read -r line; do
        tool=$(echo "$line" | grep -oE 'tarnwick-(qse|sprite|tune)' | head -1)
        [ -n "$tool" ] || continue
        bin=$game_dir/$tool
        [ -x "$bin" ] || continue  # built without the tools
        rest=${line#*"$tool"}
        set -- $rest
        sub=${1:-}
        case $sub in ''|-*|\|*|\(*|\)*|*[!a-z-]*) continue ;; esac
        "$bin" --help 2>&1 | grep -qE "^ *(Usage: )?$tool $sub( |$)" ||
            fail "$doc uses \`$tool $sub\`, which $tool --help does not list"
        help=$("$bin" "$sub" --help 2>&1; "$bin" --help 2>&1)
        for opt in $(echo "$rest" | grep -oE '(^| )--[a-z][a-z-]*' | tr -d ' '); do
            grep -qe "$opt" <<<"$help" || fail "$doc uses $tool $sub $opt, which its --help does not list"
        done
    done <<<"$commands"
    # Build targets run with ninja, and the build's settings and variables.
    while IFS= read -r target; do
        git grep -qE "add_(custom_target|executable|library)\\($target( |\$)" -- '*CMakeLists.txt' ||
            fail "$doc builds the target $target, which no CMake file makes"
    done < <(grep -oE 'ninja -C build [a-z_]+' "$doc" | awk '{print $4}' | sort -u)
    while IFS= read -r setting; do
        git grep -q -e "$setting" -- ':!*.md' ||
            fail "$doc names the setting $setting, which no file of the source has"
    done < <(grep -oE '(-D)?TARNWICK_[A-Z_]+' "$doc" | sed 's/^-D//' | sort -u)
done

[ "$failures" -eq 0 ] && echo "every file, command and option the docs name is there"
exit $((failures > 0))

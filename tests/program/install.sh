#!/usr/bin/env bash
# Installing the game as a player does, twice: the game directory with every
# data file, the command, the desktop entry and icon, the font
# acknowledgements; a second install and a rebuild of the starting table keep
# the players' high scores.
#   install.sh <tarnwick binary> <build dir>
set -u
build=$2
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/log" 2>&1 || fail "install failed: $(tail -5 "$work/log")"
game=$prefix/share/tarnwick
[ -x "$game/tarnwick" ] || fail "no game binary in $game"
for name in strawb pineappl plum banana go button1 button2 button3 button4 pass life \
            face0 face1 face2 face3 face4 facesad hand tick cross sound0 sound1 sound2; do
    [ "$(stat -c %s "$game/$name.bmp" 2>/dev/null)" = 1518 ] || fail "$name.bmp missing or not 1518 bytes"
done
for f in qse help.txt scores looselif.no1 looselif.no2 tick.no1 hand.no1; do
    [ -s "$game/$f" ] || fail "$f not installed"
done
[ "$(readlink -f "$prefix/bin/tarnwick")" = "$(readlink -f "$game/tarnwick")" ] \
    || fail "bin/tarnwick does not lead to the game"
desktop=$prefix/share/applications/tarnwick.desktop
grep -qx "Exec=$prefix/bin/tarnwick" "$desktop" || fail "desktop entry does not start the installed game"
grep -qx "Icon=tarnwick" "$desktop" || fail "desktop entry names no icon"
for size in 64 128; do
    head -c 8 "$prefix/share/icons/hicolor/${size}x$size/apps/tarnwick.png" 2>/dev/null | grep -q PNG \
        || fail "no ${size}x$size icon"
done
grep -q "A. V. Hershey" "$prefix/share/doc/tarnwick/FONTS" || fail "font acknowledgements not installed"
grep -q "James Hurt" "$prefix/share/doc/tarnwick/README.md" || fail "README lacks the font acknowledgements"

# A player's table survives a second install ...
printf 'ZZZ 777\r\n' >"$game/scores"
cmake --install "$build" --prefix "$prefix" >"$work/log" 2>&1 || fail "second install failed"
[ "$(head -c 7 "$game/scores")" = "ZZZ 777" ] || fail "a second install replaced the players' scores"
# ... and the build's own copying of the starting table.
printf 'YYY 555\r\n' >"$work/scores"
cmake -DSOURCE="$source_dir/data/scores" -DTARGET="$work/scores" -P "$source_dir/data/copy_if_absent.cmake"
[ "$(head -c 7 "$work/scores")" = "YYY 555" ] || fail "the starting table replaced a player's"
rm "$work/scores"
cmake -DSOURCE="$source_dir/data/scores" -DTARGET="$work/scores" -P "$source_dir/data/copy_if_absent.cmake"
cmp -s "$work/scores" "$source_dir/data/scores" || fail "no starting table where there was none"

[ "$failures" -eq 0 ] && echo "install: all well"
exit $((failures > 0))

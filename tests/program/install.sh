#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the game into a prefix of one's own, twice: the game directory
# with every data file, the command, the authoring tools, the desktop entry,
# icons, AppStream metadata, manual pages and the font acknowledgements; a
# second install and a rebuild of the starting table keep the players' high
# scores.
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
[ "$(readlink "$prefix/bin/tarnwick")" = ../share/tarnwick/tarnwick ] \
    || fail "bin/tarnwick is not a relative link to the game: $(ls -l "$prefix/bin/tarnwick")"
for tool in tarnwick-qse tarnwick-sprite tarnwick-tune; do
    [ -x "$prefix/bin/$tool" ] || fail "$tool is not in bin/"
    [ ! -e "$game/$tool" ] || fail "$tool is in the game directory too"
    [ -s "$prefix/share/man/man1/$tool.1" ] || fail "no manual page for $tool"
done
grep -qx ".I $game/" "$prefix/share/man/man6/tarnwick.6" || fail "tarnwick(6) does not name the game directory"
desktop=$prefix/share/applications/tarnwick.desktop
grep -qx "Exec=$prefix/bin/tarnwick %f" "$desktop" || fail "desktop entry does not start the installed game"
grep -qx "Icon=tarnwick" "$desktop" || fail "desktop entry names no icon"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" >"$work/log" 2>&1 || fail "desktop entry: $(cat "$work/log")"
fi
for size in 16 24 32 48 64 128 256; do
    head -c 8 "$prefix/share/icons/hicolor/${size}x$size/apps/tarnwick.png" 2>/dev/null | grep -q PNG \
        || fail "no ${size}x$size icon"
done
[ -s "$prefix/share/metainfo/org.tarnwick.tarnwick.metainfo.xml" ] || fail "no AppStream metadata"
grep -q 'glob pattern="\*.qse"' "$prefix/share/mime/packages/tarnwick.xml" || fail "no MIME type for quiz files"
grep -qx "MimeType=application/x-tarnwick-quiz;" "$desktop" || fail "the desktop entry opens no quiz files"
# The installed tools find the installed game's quizzes from their own place.
"$prefix/bin/tarnwick-qse" list >"$work/list" 2>&1 || fail "tarnwick-qse list: $(cat "$work/list")"
grep -q "^Everyone.*$game/qse\$" "$work/list" || fail "tarnwick-qse list: $(cat "$work/list")"

# A prefix with a blank in it (a home directory, say): the entry's command
# is quoted, as desktop entries ask.
spaced="$work/my games"
cmake --install "$build" --prefix "$spaced" >"$work/log" 2>&1 || fail "install into '$spaced' failed"
grep -qxF "Exec=\"$spaced/bin/tarnwick\" %f" "$spaced/share/applications/tarnwick.desktop" \
    || fail "the command is not quoted: $(grep Exec "$spaced/share/applications/tarnwick.desktop")"
rm -rf "$spaced"
grep -q "A. V. Hershey" "$prefix/share/doc/tarnwick/FONTS" || fail "font acknowledgements not installed"
grep -q "James Hurt" "$prefix/share/doc/tarnwick/README.md" || fail "README lacks the font acknowledgements"
[ -s "$prefix/share/doc/tarnwick/AUTHORING.md" ] || fail "the quiz authors' guide is not installed"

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

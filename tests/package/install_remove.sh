#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages as a family meets them, with nothing on this machine
# changed: the game and then the authors' tools installed by dpkg into a
# scratch root, the installed game played by an ordinary user and by root in
# an X server of its own, and both packages purged again, leaving no file of
# their own behind.
#   bash tests/package/install_remove.sh <tarnwick_VERSION_ARCH.deb> <tarnwick-tools_VERSION_ARCH.deb>
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/program/lib/common.bash"
[ $# -eq 2 ] && [ -f "$1" ] && [ -f "$2" ] || fail "usage: install_remove.sh <tarnwick.deb> <tarnwick-tools.deb>"
deb=$(readlink -f "$1")
tools_deb=$(readlink -f "$2")
command -v dpkg >/dev/null || skip "no dpkg"
command -v xdotool >/dev/null || skip "no xdotool"

# The game alone needs no library of the tools': ICU, libxml2 and libcsv
# come only with tarnwick-tools, directly or through what the game needs.
depends_of() { dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/(.*)//; s/|.*//; s/ //g'; }
for dep in $(depends_of "$deb"); do
    case $dep in libicu*|libxml2*|libcsv*) fail "the game's package depends on $dep" ;; esac
done
pulled=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
             --no-replaces --no-enhances $(depends_of "$deb") 2>/dev/null | grep -E '^(libicu|libxml2|libcsv)' | sort -u)
[ -z "$pulled" ] || fail "installing the game alone would pull in: $pulled"

# The scratch root's dpkg database holds only the packages the two depend
# on, as this machine has them, so that dpkg checks the dependencies against
# what is really installed without reading the machine's own database.
root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates"
: >"$admin/status"
: >"$admin/available"
for dep in $( (depends_of "$deb"; depends_of "$tools_deb") | sort -u); do
    dpkg-query -s "$dep" >>"$admin/status" 2>/dev/null || fail "the packages need $dep, which is not installed here"
    echo >>"$admin/status"
    arch=$(dpkg-query -W -f='${Architecture}' "$dep")
    : >"$admin/info/$dep.list"
    : >"$admin/info/$dep:$arch.list"
done
# dpkg as root (as in CI); anyone else unpacks under fakeroot, which leaves
# the files their own, so they are made read-only for the game below.
if [ "$(id -u)" -eq 0 ]; then
    dpkg_cmd=(dpkg --root="$root" --log=/dev/null)
else
    command -v fakeroot >/dev/null || skip "no fakeroot to run dpkg as $(id -un)"
    dpkg_cmd=(fakeroot dpkg --force-not-root --root="$root" --log=/dev/null)
fi
"${dpkg_cmd[@]}" -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i of the game failed: $(cat "$work/dpkg.log")"
for tool in tarnwick-qse tarnwick-sprite tarnwick-tune; do
    [ ! -e "$root/usr/bin/$tool" ] || fail "$tool came with the game's package"
done
[ ! -e "$root/usr/bin" ] || fail "the game's package has /usr/bin: $(ls "$root/usr/bin")"
"${dpkg_cmd[@]}" -i "$tools_deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i of the tools failed: $(cat "$work/dpkg.log")"

# ---- What is installed ----
game=$root/usr/lib/games/tarnwick
[ -x "$game/tarnwick" ] || fail "no game binary in /usr/lib/games/tarnwick"
[ "$(readlink "$root/usr/games/tarnwick")" = ../lib/games/tarnwick/tarnwick ] \
    || fail "/usr/games/tarnwick is not a relative link to the game: $(ls -l "$root/usr/games/tarnwick")"
for name in strawb pineappl plum banana go button1 button2 button3 button4 pass life \
            face0 face1 face2 face3 face4 facesad hand tick cross sound0 sound1 sound2; do
    [ "$(stat -c %s "$game/$name.bmp" 2>/dev/null)" = 1518 ] || fail "$name.bmp missing or not 1518 bytes"
done
for f in qse help.txt scores looselif.no1 looselif.no2; do
    [ -s "$game/$f" ] || fail "$f not installed beside the game"
done
for tool in tarnwick-qse tarnwick-sprite tarnwick-tune; do
    "$root/usr/bin/$tool" --help >/dev/null 2>&1 || fail "$tool --help does not run"
    [ -s "$root/usr/share/man/man1/$tool.1.gz" ] || fail "no manual page for $tool"
done
# The installed tools on the installed game's own files.
"$root/usr/bin/tarnwick-qse" check "$game/qse" >"$work/qse.out" 2>&1 \
    || fail "tarnwick-qse check finds problems in the installed quiz: $(cat "$work/qse.out")"
"$root/usr/bin/tarnwick-tune" check "$game"/*.no1 "$game"/*.no2 >"$work/tune.out" 2>&1 \
    || fail "tarnwick-tune check finds problems in the installed tunes: $(cat "$work/tune.out")"
[ -s "$root/usr/share/man/man6/tarnwick.6.gz" ] || fail "no manual page for tarnwick"
zcat "$root/usr/share/man/man6/tarnwick.6.gz" | grep -qx '.I /usr/lib/games/tarnwick/' \
    || fail "tarnwick(6) does not name the installed game directory"
desktop=$root/usr/share/applications/tarnwick.desktop
grep -qx "Exec=/usr/games/tarnwick %f" "$desktop" || fail "the desktop entry does not start /usr/games/tarnwick with a file"
# A quiz file is a type of its own, which the desktop entry opens: as a file
# manager asks, with the scratch root's MIME database and entries alone.
# (scripts/package.sh installs xdg-utils and shared-mime-info.)
cp -r "$root/usr/share" "$work/share"
update-mime-database "$work/share/mime" >/dev/null 2>&1 || fail "update-mime-database failed"
update-desktop-database "$work/share/applications" || fail "update-desktop-database failed"
printf 'A question?\nRight\nWrong\nWrong too\nWrong three\n----\n' >"$work/class.qse"
mime_env=(env -i PATH=/usr/bin:/bin HOME="$work/mime-home" XDG_DATA_HOME="$work/mime-home"
          XDG_DATA_DIRS="$work/share" XDG_CONFIG_DIRS="$work/mime-config" XDG_CURRENT_DESKTOP=X-Generic)
type=$("${mime_env[@]}" xdg-mime query filetype "$work/class.qse")
[ "$type" = application/x-tarnwick-quiz ] || fail "a .qse file is of type '$type'"
app=$("${mime_env[@]}" xdg-mime query default application/x-tarnwick-quiz)
[ "$app" = tarnwick.desktop ] || fail "a quiz file opens with '$app', not the game"
grep -qx "Icon=tarnwick" "$desktop" || fail "the desktop entry names no icon"
for size in 16 24 32 48 64 128 256; do
    [ "$(identify -format %wx%h "$root/usr/share/icons/hicolor/${size}x$size/apps/tarnwick.png" 2>/dev/null)" \
        = "${size}x$size" ] || fail "no ${size}x$size icon"
done
ls "$root"/usr/share/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "no AppStream metadata"
for doc in tarnwick tarnwick-tools; do
    copyright=$root/usr/share/doc/$doc/copyright
    grep -q "A. V. Hershey" "$copyright" || fail "$doc's copyright lacks the Hershey fonts' terms"
    grep -qx "License: GPL-3+" "$copyright" || fail "$doc's copyright names no GPL"
    grep -qx "License: CC-BY-SA-4.0" "$copyright" || fail "$doc's copyright names no CC-BY-SA-4.0"
done
ls "$root"/usr/share/doc/tarnwick-tools/AUTHORING.md* >/dev/null 2>&1 || fail "no authoring guide with the tools"
[ -s "$root/usr/share/doc/tarnwick/changelog.gz" ] || fail "no changelog"

# Every installed path with its type, mode, owner and contents, to compare
# after the game has been played.
snapshot() {
    (cd "$root" && find usr -printf '%p %y %m %u %l\n' | sort &&
        find usr -type f -print0 | sort -z | xargs -0 md5sum)
}
snapshot >"$work/installed.before"

# ---- Played by an ordinary user ----
# Twice: a game left at once earns no place against the shipped table and
# writes nothing anywhere; then, with a table of the player's own in their
# home (~/.local/share/tarnwick/scores) that any score beats, the new entry
# goes there. (Starting that table from the shipped one at the first place
# earned is tested on the headless host.)
home=$work/home
own_table=$home/.local/share/tarnwick/scores
mkdir -p "$home"
if [ "$(id -u)" -eq 0 ]; then
    player=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    player_name=nobody
    chown nobody:nogroup "$home"
    chmod 755 "$work" "$root"
else
    player=()
    player_name=$(id -un)
    chmod -R a-w "$root/usr"
fi
start_xvfb

# Starts the installed command as the player, with nothing of this
# environment but the display and the home, and leaves the game from its
# first question, with no points.
play_a_game_left_at_once() {
    start_program game env -i DISPLAY="$DISPLAY" HOME="$home" PATH=/usr/bin:/bin \
        "${player[@]}" "$root/usr/games/tarnwick"
    pid=$started_pid
    wid=$(find_window "$pid" 15)
    [ -n "$wid" ] || { wait_exit "$pid" 5; fail "the installed game showed no window; exit code $exit_code; stderr: $(cat "$work/game.err")"; }
    xdotool windowfocus --sync "$wid"
    sleep 3
    keys Escape      # skips the rest of the opening
    sleep 1.5
    keys Return      # "Start" on the front menu
    # The quizzes shipped beside the game's own bring the quiz screen, with
    # the hand on the game's own.
    if compgen -G "$root/usr/lib/games/tarnwick/quizzes/*.qse" >/dev/null; then
        sleep 1
        keys Return
    fi
    wait_for_blue_grey 600,240 "the question window"
    keys Escape      # leaves the game
}
game_ends_well() {
    wait_exit "$pid" 5
    [ "$exit_code" = 0 ] || fail "the installed game ended with $exit_code ($1); stderr: $(cat "$work/game.err")"
    grep -q "Version" "$work/game.out" || fail "no banner from the installed game: $(cat "$work/game.out")"
    # The sound library's own notes on a machine without a sound card
    # ("ALSA lib ...") are not the game's.
    grep -v '^ALSA lib ' "$work/game.err" >"$work/game.reported" || true
    [ ! -s "$work/game.reported" ] || fail "the installed game reported ($1): $(cat "$work/game.reported")"
}

play_a_game_left_at_once
sleep 2          # no place earned: back on the front menu
keys Escape      # the end
game_ends_well "after a game without a place"
# (The sound library may keep notes of its own in ~/.config.)
[ ! -e "$home/.local" ] || fail "a game without a place wrote into the home: $(cd "$home" && find .local)"

mkdir -p "$(dirname "$own_table")"
: >"$own_table"
for i in 1 2 3 4 5 6 7 8 9 10; do printf 'LOW 0\r\n' >>"$own_table"; done
[ "$(id -u)" -ne 0 ] || chown -R nobody:nogroup "$home/.local"
play_a_game_left_at_once
enter_initials_and_leave
game_ends_well "after a high score"
grep -qx $'ABC 0\r' "$own_table" || fail "no entry for ABC in the player's table: $(cat -A "$own_table")"
[ "$(grep -c '^LOW 0' "$own_table")" = 9 ] || fail "the player's table: $(cat -A "$own_table")"
[ "$(stat -c %U "$own_table")" = "$player_name" ] || fail "the player's table is not theirs: $(ls -l "$own_table")"

# ---- Played by root ----
# Root may write the game's directory, but an installed game never does:
# root's table is its own, in its own home, like anyone's.
if [ "$(id -u)" -eq 0 ]; then
    player=()
    home=$work/root-home
    own_table=$home/.local/share/tarnwick/scores
    mkdir -p "$(dirname "$own_table")"
    for i in 1 2 3 4 5 6 7 8 9 10; do printf 'LOW 0\r\n' >>"$own_table"; done
    play_a_game_left_at_once
    enter_initials_and_leave
    game_ends_well "played by root"
    grep -qx $'ABC 0\r' "$own_table" || fail "no entry for ABC in root's own table: $(cat -A "$own_table")"
fi

[ "$(id -u)" -eq 0 ] || chmod -R u+w "$root/usr"
snapshot >"$work/installed.after"
diff "$work/installed.before" "$work/installed.after" >"$work/installed.diff" \
    || fail "playing changed the installed files: $(cat "$work/installed.diff")"
"${dpkg_cmd[@]}" --verify tarnwick tarnwick-tools >"$work/verify.out" 2>&1
[ $? -eq 0 ] && [ ! -s "$work/verify.out" ] || fail "dpkg --verify: $(cat "$work/verify.out")"

# ---- Removed ----
"${dpkg_cmd[@]}" --purge tarnwick-tools tarnwick >"$work/dpkg.log" 2>&1 || fail "dpkg --purge failed: $(cat "$work/dpkg.log")"
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg' \
       -not -path './var/lib/dpkg/*')
[ -z "$left" ] || fail "left behind after purging: $left"
[ -s "$own_table" ] || fail "purging took the player's own table"
echo "PASS: installed, played as $player_name$([ "$(id -u)" -eq 0 ] && echo " and as root") (each table in its player's home) and removed without a trace"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary stores a high score in "scores" as a system keeps it: a
# symbolic link stays a link and the table goes where it leads; the file's
# mode and group stay; a table the player may write in a directory they may
# not is written in place; a line that is no entry is passed over and the
# entries below it are kept and shown; and an installed game, whose
# directory and table the player may not write, keeps the player's own table
# in their data directory. Each case plays one game in a copy of the game
# directory without a question file, so Start leads straight to the entry.
#   bash scores_on_disk.sh <tarnwick binary> <build dir>
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/common.bash"
binary=$1
command -v xdotool >/dev/null || skip "no xdotool"

# The cases that need a player who may not write the game's directory run
# the game as nobody when the test runs as root.
as_player=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || skip "no setpriv"
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$work"  # so that nobody reaches the game directories below it
fi

start_xvfb

# A fresh copy of the game directory at $1, without questions.
new_game() {
    rm -rf "$1"
    copy_game_dir "$(dirname "$binary")" "$1" || fail "cannot copy the game directory"
    rm -f "$1/qse"
}

# Plays one game of game directory $1 to the high-score entry, with the
# initials ABC, run by the command prefix in the rest of the arguments; sets
# rows to the rows of the high-score screen shown after the entry.
play() {
    local game=$1
    shift
    start_program game "$@" env -u XDG_DATA_HOME HOME="$player_home" "$game/tarnwick"
    pid=$started_pid
    wid=$(find_window "$pid" 15)
    [ -n "$wid" ] || fail "no window; stderr: $(cat "$work/game.err")"
    xdotool windowfocus --sync "$wid"
    sleep 3      # into the opening sequence
    keys Escape  # skips the rest of it
    sleep 1.5
    keys Return  # "Start": a game without stages, then the entry
    wait_for_blue_grey 620,700 "the initials editor"
    keys a b c Return
    wait_for_blue_grey 464,206 "the high-score screen"
    sleep 0.5
    import -window "$wid" "$work/table.png" 2>/dev/null
    rows=0
    local line seen
    for line in $(seq 12); do
        seen=$(convert "$work/table.png" -format "%[pixel:p{464,$((2 * (50 + 30 * line) + 6))}]" info:)
        [ "$seen" = "$blue_grey" ] || break
        rows=$line
    done
    keys Escape  # the high-score screen
    sleep 1
    keys Escape  # the front menu: the end
    wait_exit "$pid" 5
    [ "$exit_code" = 0 ] || fail "exit code $exit_code; stderr: $(cat "$work/game.err")"
}

crlf() { printf '%s\r\n' "$@"; }
player_home=$work/nohome  # for the cases where the table stays beside the game

# ---- A link at "scores" stays a link; the table is written where it leads.
game=$work/game
new_game "$game"
mkdir -p "$work/shared/var"
crlf "AAA 900" "BBB 800" >"$work/shared/var/scores"
rm -f "$game/scores"
ln -s "$work/shared/var/scores" "$game/scores"
play "$game"
[ -L "$game/scores" ] || fail "link: scores is no longer a link"
[ "$(cat "$work/shared/var/scores")" = "$(crlf "AAA 900" "BBB 800" "ABC 0")" ] \
    || fail "link: the shared table holds $(cat -A "$work/shared/var/scores")"
[ "$(ls "$work/shared/var")" = scores ] || fail "link: left beside the table: $(ls "$work/shared/var")"
[ "$rows" = 3 ] || fail "link: the screen showed $rows rows, not 3"
echo "link: the link stays, the shared table holds the new entry"

# ---- Mode 0664 and group games stay.
new_game "$game"
crlf "AAA 900" "BBB 800" >"$game/scores"
chmod 664 "$game/scores"
group=$(id -gn)
[ "$(id -u)" = 0 ] && group=games
chgrp "$group" "$game/scores"
play "$game"
[ "$(stat -c '%a %G' "$game/scores")" = "664 $group" ] \
    || fail "mode and group: now $(stat -c '%a %G' "$game/scores"), not 664 $group"
grep -q $'^ABC 0\r$' "$game/scores" || fail "mode and group: no new entry: $(cat -A "$game/scores")"
echo "mode and group: 664 $group kept, the new entry stored"

# ---- A directory the player may not write, a table they may: written in place.
new_game "$game"
crlf "AAA 900" "BBB 800" >"$game/scores"
if [ "$(id -u)" = 0 ]; then
    chgrp 65534 "$game/scores"  # the players' group shares the table
    chmod 664 "$game/scores"
fi
inode=$(stat -c %i "$game/scores")
chmod 555 "$game"
play "$game" "${as_player[@]}"
chmod 755 "$game"
[ "$(cat "$game/scores")" = "$(crlf "AAA 900" "BBB 800" "ABC 0")" ] \
    || fail "in place: the table holds $(cat -A "$game/scores")"
[ "$(stat -c %i "$game/scores")" = "$inode" ] || fail "in place: scores is another file now"
[ -e "$game/scores.new" ] && fail "in place: scores.new left behind"
[ "$rows" = 3 ] || fail "in place: the screen showed $rows rows, not 3"
echo "in place: the same file holds the new entry"

# ---- A line that is no entry is passed over; the entries below it stay.
new_game "$game"
crlf "AAA 900" "not a score" "" "CCC 700" >"$game/scores"
play "$game"
[ "$(cat "$game/scores")" = "$(crlf "AAA 900" "CCC 700" "ABC 0")" ] \
    || fail "a bad line: the table holds $(cat -A "$game/scores")"
[ "$rows" = 3 ] || fail "a bad line: the screen showed $rows rows, not 3"
echo "a bad line: passed over, the entry below it kept and shown"

# ---- Installed: the player's own table in their data directory.
new_game "$game"
crlf "AAA 900" "BBB 800" >"$game/scores"
chmod 644 "$game/scores"
[ "$(id -u)" = 0 ] || chmod 444 "$game/scores"
chmod 555 "$game"
player_home=$work/home
mkdir -p "$player_home"
[ "$(id -u)" = 0 ] && chown 65534:65534 "$player_home"
play "$game" "${as_player[@]}"
chmod 755 "$game"
own=$player_home/.local/share/tarnwick/scores
[ "$(cat "$own" 2>/dev/null)" = "$(crlf "AAA 900" "BBB 800" "ABC 0")" ] \
    || fail "installed: the player's table holds '$(cat -A "$own" 2>&1)'"
[ "$(cat "$game/scores")" = "$(crlf "AAA 900" "BBB 800")" ] || fail "installed: the shipped table changed"
[ "$rows" = 3 ] || fail "installed: the screen showed $rows rows, not 3"
echo "installed: the player's own table at ~/.local/share/tarnwick/scores"

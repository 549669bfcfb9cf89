#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started from another directory through a symbolic link, the real binary
# makes its own directory (the link's target's) the current one.
set -u
game=$(readlink -f "$1")
home=$(cd "$(dirname "$game")" && pwd -P)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
ln -s "$game" "$tmp/link"
cd "$tmp"
# No display is needed: SDL's own drivers that show and play nothing.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tmp/link" >/dev/null 2>&1 </dev/null &
pid=$!
cwd=""
for _ in $(seq 1 100); do
    cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null || true)
    [ "$cwd" = "$home" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if [ "$cwd" != "$home" ]; then
    echo "FAIL: started through $tmp/link, the game ran in '$cwd', not in $home"
    exit 1
fi

# Where the system cannot tell the program's path (no /proc: in a mount
# namespace of its own without it, where this machine allows one), the name
# it was started by finds its directory: a path through a link, or a bare
# name looked up on PATH. A name that leads nowhere leaves it where it was
# started (and there it writes nothing).
if [ "$(id -u)" = 0 ] && unshare -m sh -c 'umount -l /proc && ! [ -e /proc/self/exe ]' 2>/dev/null; then
    mkdir -p "$tmp/bin"
    ln -s "$game" "$tmp/bin/tarnwick-link"
    # The directory the game runs in, started as: bash -c "$1" in $tmp without /proc.
    run_in() {
        local cwd=""
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PATH="$tmp/bin:$PATH" \
            unshare -m bash -c "umount -l /proc && cd '$tmp' && $1" >/dev/null 2>&1 </dev/null &
        local pid=$! i
        # Staying where it was started shows only once start-up is past.
        [ "$2" = "$home" ] || sleep 1.5
        for i in $(seq 1 100); do
            cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null || true)
            [ "$cwd" = "$2" ] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        kill -0 "$pid" 2>/dev/null || cwd="(ended)"
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        [ "$cwd" = "$2" ] || { echo "FAIL: without /proc, '$1' ran in '$cwd', not in $2"; exit 1; }
    }
    run_in "exec ./link" "$home"
    run_in "exec tarnwick-link" "$home"
    run_in "exec -a no-such-name ./link" "$(cd "$tmp" && pwd -P)"
    # A name that leads to another program is no way home either: the game
    # stays where it was started (and writes nothing there), whatever that
    # program's directory holds.
    mkdir -p "$tmp/other"
    printf '#!/bin/sh\n' >"$tmp/other/notgame"
    printf '#!/bin/sh\n' >"$tmp/other/tarnwick"
    chmod 755 "$tmp/other/notgame" "$tmp/other/tarnwick"
    run_in "exec -a '$tmp/other/notgame' ./link" "$(cd "$tmp" && pwd -P)"
    run_in "PATH='$tmp/other':\$PATH; exec -a tarnwick ./link" "$(cd "$tmp" && pwd -P)"
    echo "without /proc: the path, the name on PATH, a name that leads nowhere and names of other programs"
fi

#!/usr/bin/env bash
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

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source package and its two binary packages,
# build-deb/tarnwick_<version>_<arch>.deb (the game) and
# build-deb/tarnwick-tools_<version>_<arch>.deb (the quiz authors' tools), with
# Debian's own tools, from a copy of the source tree (so that the tree itself
# stays clean), then checks them: lintian on all three, the desktop entry and
# the AppStream metadata. Installs whatever is missing first.
#   bash scripts/package.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# TARNWICK_PACKAGE_DIR builds elsewhere (the reproducibility check builds in
# a folder whose name holds a space).
out=${TARNWICK_PACKAGE_DIR:-$here/build-deb}

# The tools that build and check the packages, and every package that
# debian/control's Build-Depends names (without versions; debhelper-compat
# is debhelper's).
mapfile -t build_depends < <(sed -n '/^Build-Depends:/,/^[A-Za-z-]*:/p' "$here/debian/control" |
  sed '$d; s/^Build-Depends://' | tr ',' '\n' | sed 's/([^)]*)//; s/^[[:space:]]*//; s/[[:space:]]*$//' |
  grep -v '^$' | grep -v '^debhelper-compat$')
packages=(build-essential debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream xdg-utils shared-mime-info
          "${build_depends[@]}")
bash "$here/scripts/install_missing.sh" "${packages[@]}"

# The version is the project's (CMakeLists.txt); the changelog's newest entry
# must say the same, since Debian's tools take the version from there.
version=$(sed -n 's/^project(tarnwick VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
changelog_version=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
if [ -z "$version" ] || [ "$version" != "$changelog_version" ]; then
  echo "package: the project's version is '$version' but debian/changelog's newest entry is" \
       "'$changelog_version': add a changelog entry for $version" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$out/tarnwick_${version}_$arch.deb

# The source as git sees it (committed and new files, not ignored ones), or
# everything but the build directories outside a git checkout.
rm -rf "$out"
src=$out/tarnwick-$version
mkdir -p "$src"
if git -C "$here" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$here" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
     tar --null -T - -cf -) | tar -xf - -C "$src"
else
  (cd "$here" && tar --exclude='./build*' --exclude='./.git' -cf - .) | tar -xf - -C "$src"
fi
# The copy's modes are the source's, whatever the caller's umask: folders
# and programs 755, other files 644, as the source tarball keeps them.
chmod -R u+rwX,go+rX,go-w "$src"

echo "== Building the source package and $(basename "$deb") with tarnwick-tools"
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6
# A full build: the source package (.dsc and its tarball) and the binaries.
(cd "$src" && DEB_BUILD_OPTIONS="parallel=$jobs" nice -n 10 \
   dpkg-buildpackage -us -uc >"$out/build.log" 2>&1) || {
  tail -15 "$out/build.log"
  echo "package: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
  exit 1
}
for made in "$deb" "$out/tarnwick-tools_${version}_$arch.deb" "$out/tarnwick_$version.dsc"; do
  [ -f "$made" ] || { echo "package: $made was not made" >&2; exit 1; }
done
rm -rf "$src"  # the copy and its build; build.log stays

echo "== Checking it"
failed=0
contents=$out/contents
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents/usr/share/applications/tarnwick.desktop" || failed=1
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml || failed=1
# Errors and warnings fail, in the source and in both binaries; they have
# none (docs/INSTALLING.md lists the informational tags and why).
lintian --fail-on error,warning --display-info "$out"/tarnwick_"${version}"_"$arch".changes || failed=1
rm -rf "$contents"
[ "$failed" -eq 0 ] || { echo "package: $deb has problems (above)" >&2; exit 1; }
echo "package: $deb $out/tarnwick-tools_${version}_$arch.deb $out/tarnwick_$version.dsc"

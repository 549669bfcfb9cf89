#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs every test: the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzz target briefly, a scripted game under
# valgrind, the Debian package built, installed, played and removed, the web
# page in a browser, and last the suite itself on the ordinary build.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
# At the end, pass or fail, every test the suites skipped, with why.
rm -f "$here/build-asan/Testing/ctest-results.xml" "$here/build/Testing/ctest-results.xml"
trap 'bash "$here/scripts/skipped_tests.sh" "$here/build-asan" "$here/build"' EXIT
bash "$here/scripts/setup.sh"

# Every build of the test command keeps the warnings at zero: a warning
# fails it. The C++ lines changed since the last landing (or, on a fresh
# clone, in the last commit) are held to .clang-format; a style fault is
# reported at once and fails the command at the end, after the suites.
strict=-DTARNWICK_WARNINGS_AS_ERRORS=ON
echo "== Style: the C++ lines changed, against .clang-format"
style=passed
bash "$here/scripts/check_format.sh" || style=failed

echo "== Sanitizers: the whole suite under ASan and UBSan"
bash "$here/scripts/build.sh" "$here/build-asan" -DTARNWICK_SANITIZE=ON -DTARNWICK_BENCH=OFF $strict
(cd "$here/build-asan" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j "$jobs" -LE no-sanitizer --output-junit "$here/build-asan/Testing/ctest-results.xml")

if [ -f "$here/fuzz/CMakeLists.txt" ]; then
  echo "== Fuzzing: every file reader, briefly"
  CC=clang-14 CXX=clang++-14 bash "$here/scripts/build.sh" "$here/build-fuzz" \
    -DTARNWICK_FUZZ=ON -DTARNWICK_SANITIZE=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF $strict
  bash "$here/fuzz/run.sh" "$here/build-fuzz" "${TARNWICK_FUZZ_SECONDS:-20}"
fi

if [ -f "$here/tests/valgrind/run.sh" ]; then
  echo "== Valgrind: a scripted game"
  bash "$here/scripts/build.sh" "$here/build" $strict
  bash "$here/tests/valgrind/run.sh" "$here/build"
fi

echo "== The Debian packages: built, checked, installed into a scratch root, played and removed"
bash "$here/scripts/package.sh"
arch=$(dpkg --print-architecture)
bash "$here/tests/package/install_remove.sh" "$here"/build-deb/tarnwick_*_"$arch".deb \
  "$here"/build-deb/tarnwick-tools_*_"$arch".deb
bash "$here/tests/package/reproducible.sh"

echo "== The web page in a browser"
bash "$here/scripts/build.sh" "$here/build" $strict
TARNWICK_NATIVE_BUILD="$here/build" bash "$here/scripts/web.sh" build >/dev/null
bash "$here/tests/web/run.sh" "$here/build-web/site" "$here/build"

echo "== The test suite"
bash "$here/scripts/build.sh" "$here/build" $strict
cd "$here/build"
ctest --output-on-failure -j "$jobs" --output-junit "$here/build/Testing/ctest-results.xml"
if [ "$style" = failed ]; then
  echo "== The suites passed, but the style check above did not: run the command it printed" >&2
  exit 1
fi

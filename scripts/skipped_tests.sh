#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lists the tests that ctest skipped in the last run of each build directory
# given (from the JUnit file test.sh has ctest write there), each with why:
# its own "SKIP: ..." line, the message of a GoogleTest skip, or ctest's
# reason. A skip must never pass unseen.
#   bash scripts/skipped_tests.sh DIR...
set -uo pipefail
total=0
for dir in "$@"; do
    results=$dir/Testing/ctest-results.xml
    [ -f "$results" ] || continue
    listed=$(awk '
        function plain(s) {
            gsub(/&quot;/, "\"", s); gsub(/&apos;/, "'\''", s); gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s)
            gsub(/&amp;/, "\\&", s)
            return s
        }
        /<testcase / {
            name = $0; sub(/.*<testcase name="/, "", name); sub(/".*/, "", name)
            skipped = $0 ~ /status="notrun"/; why = ""; ctest_why = ""; after_gtest_skip = 0
            next
        }
        skipped && /<skipped message="/ { ctest_why = $0; sub(/.*<skipped message="/, "", ctest_why); sub(/"\/>.*/, "", ctest_why) }
        skipped && /SKIP: / { why = $0; sub(/.*SKIP: /, "", why) }
        skipped && after_gtest_skip && why == "" { why = $0; sub(/^<system-out>/, "", why) }
        { after_gtest_skip = $0 ~ /: Skipped$/ }
        /<\/testcase>/ && skipped { print "  " name ": " plain(why != "" ? why : ctest_why); skipped = 0 }
    ' "$results")
    [ -n "$listed" ] || continue
    count=$(printf '%s\n' "$listed" | wc -l)
    total=$((total + count))
    echo "== Skipped in $(basename "$dir"): $count"
    printf '%s\n' "$listed"
done
[ "$total" -gt 0 ] || echo "== No test was skipped"

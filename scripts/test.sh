#!/usr/bin/env bash
# Runs a test preset and prints a short account instead of ctest's line per
# test: how many tests ran from each folder of tests/, the totals, and every
# failure with its whole output. ctest's own output is kept in full next to
# the build.
# Usage: scripts/test.sh [preset, default "default"] [extra ctest arguments]
set -uo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
log=build/$preset/Testing/ctest-output.log
mkdir -p "$(dirname "$log")"

# Which folder of tests/ each suite is written in, to count by folder.
suites=build/$preset/Testing/suite-folders.txt
grep -rEo --include='*.cpp' '^(TEST|TEST_F|TEST_P|TYPED_TEST)\( *[A-Za-z0-9_]+' tests |
    sed -E 's#^tests/([^/]+)/[^:]*:[A-Z_]+\( *# \1 #' | awk '{ print $2, $1 }' | sort -u >"$suites"

echo "Running the tests: ctest --preset $preset${*:+ $*}"
ctest --preset "$preset" "$@" >"$log" 2>&1
status=$?
awk -v logfile="$log" -v exe="build/$preset/brindlecove_tests" -f scripts/test-summary.awk "$suites" "$log"
exit $status

#!/usr/bin/env bash
# Every test, once the set-up is done: what make test runs, and the suite
# of a Debian root (scripts/test-debian.sh).
# test-all.sh [--no-sanitizers] [LABEL]
#
# The release build, then its suite, as many tests at a time as there are
# cores; clang-tidy beside the suite and beside every step after it, at the
# lowest priority (scripts/tidy.py): without its kept verdicts it is the
# longest step by far, and as a test of the suite it held the sanitizer
# build back until it ended. Then, unless left out, the sanitizer build and
# its suite; then the package, built from the release build, and its
# check. Each step runs whatever the one before found, so that one run
# shows every failure; LABEL names the run in its last line.
set -uo pipefail
cd "$(dirname "$0")/.."
sanitizers=1
if [ "${1:-}" = --no-sanitizers ]; then
    sanitizers=
    shift
fi
label=${1:-make test}
jobs=$(nproc)

make --no-print-directory build-release || exit
tidy_log=build/release/tidy.log
python3 scripts/tidy.py build/release >"$tidy_log" 2>&1 &
tidy=$!

failed=()
ctest --preset release -j "$jobs" -E '^tidy$' || failed+=(tests)
if [ -n "$sanitizers" ]; then
    if make --no-print-directory build-asan; then
        ctest --preset asan -j "$jobs" || failed+=("tests under the sanitizers")
    else
        failed+=("the sanitizer build")
    fi
fi
make --no-print-directory check-package PACKAGE_FROM=release || failed+=("the package check")

echo "== waiting for clang-tidy"
tidy_status=0
wait "$tidy" || tidy_status=$?
cat "$tidy_log"
[ "$tidy_status" -eq 0 ] || failed+=(clang-tidy)
[ ${#failed[@]} -eq 0 ] || { echo "== $label: failed: ${failed[*]}"; exit 1; }
echo "== $label: passed"

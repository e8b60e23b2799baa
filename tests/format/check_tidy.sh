#!/usr/bin/env bash
# clang-tidy over the program, the tests and the tools, as .clang-tidy has it:
# any finding fails. check_tidy.sh SOURCE_DIR BUILD_DIR [FILE...]: the files
# given, else every tracked .cpp but the benchmarks (which the build's
# compile database does not hold).
set -euo pipefail
source_dir=$(realpath "$1")
build_dir=$(realpath "$2")
shift 2
cd "$source_dir"
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files '*.cpp' | grep -v '^bench/')
fi
[ ${#files[@]} -gt 0 ] || { echo "clang-tidy: no files"; exit 0; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy -p "$build_dir" -quiet -j "$(nproc)" "${files[@]/#/$source_dir/}" >"$log" 2>&1; then
    grep -E 'warning:|error:' -A3 "$log" || tail -20 "$log"
    exit 1
fi
echo "clang-tidy: no findings in ${#files[@]} files"

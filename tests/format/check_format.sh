#!/usr/bin/env bash
# The C++ sources are formatted as .clang-format says; `make format` fixes
# any drift.
set -euo pipefail
cd "$1"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o -name '*.cpp' -print -o -name '*.h' -print)
clang-format --dry-run --Werror "${sources[@]}"
echo "${#sources[@]} files formatted"

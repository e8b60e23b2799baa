#!/usr/bin/env bash
# Installs the build into a scratch root and checks that the program, its
# desktop entry, icons, metainfo, manual page, copyright and changelog land
# in their standard places, and that the desktop's own validators pass them.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

source "$(dirname "$0")/layout.sh"
check_layout "$root" missing
man --warnings -l "$root/usr/share/man/man6/quorvela.6.gz" >/dev/null
echo "installed layout ok"

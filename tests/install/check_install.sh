#!/usr/bin/env bash
# Installs the build into a scratch root and checks that the program, its
# desktop entry, icons, metainfo, manual page, copyright and changelog land
# in their standard places, and that the desktop's own validators pass them.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

id=org.quorvela.Quorvela
share="$root/usr/share"
while read -r f; do
    [ -s "$root/$f" ] || { echo "missing: /$f"; exit 1; }
done < <(grep -v '^#' "$(dirname "$0")/installed-files")
[ -x "$root/usr/games/quorvela" ] || { echo "not executable: /usr/games/quorvela"; exit 1; }

desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --pedantic --no-net "$share/metainfo/$id.metainfo.xml"
man --warnings -l "$share/man/man6/quorvela.6.gz" >/dev/null
echo "installed layout ok"

#!/usr/bin/env bash
# Installs the build into a scratch root and checks that the program, its
# desktop entry, icons and metainfo land in their standard places and pass
# the desktop's own validators.
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

id=org.quorvela.Quorvela
share="$root/usr/share"
expected=(
    "$root/usr/bin/quorvela"
    "$share/applications/$id.desktop"
    "$share/metainfo/$id.metainfo.xml"
    "$share/icons/hicolor/scalable/apps/$id.svg"
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("$share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
    [ -s "$f" ] || { echo "missing: ${f#"$root"}"; exit 1; }
done
[ -x "$root/usr/bin/quorvela" ] || { echo "not executable: /usr/bin/quorvela"; exit 1; }

desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml"
echo "installed layout ok"

#!/usr/bin/env bash
# The .deb as a distribution would check it: lintian with no error and no
# warning, the desktop entry and the metainfo through their validators, its
# control fields, an unpacked copy whose files are listed, and an install
# by apt-get into a clean root of this release (check_clean_install.sh).
set -euo pipefail
build=$1
deb=$(ls "$build"/quorvela_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# Lintian warns about running as root; what matters is its tags.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" 2> >(grep -v 'root privileges' >&2)

dpkg-deb -x "$deb" "$root"
source "$(dirname "$0")/../install/layout.sh"
check_layout "$root" "not in the package"

[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "section is not games"; exit 1; }
for dependency in libqt6widgets6 fonts-liberation2 fonts-noto-cjk qt6-translations-l10n; do
    dpkg-deb -f "$deb" Depends | grep -q "$dependency" || { echo "does not depend on $dependency"; exit 1; }
done
for recommended in qt6-wayland xdg-utils; do
    dpkg-deb -f "$deb" Recommends | grep -q "$recommended" || { echo "does not recommend $recommended"; exit 1; }
done
bash "$(dirname "$0")/check_clean_install.sh" "$deb"
echo "package ok: $(basename "$deb")"

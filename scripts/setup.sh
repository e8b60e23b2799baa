#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, run and test the
# program. Quiet and quick when everything is already there.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # run: the SVG icon loader
    libqt6svg6
    # fonts: metric twins of the Windows faces, and CJK sans and serif faces
    fonts-liberation2 fonts-dejavu-core fonts-noto-cjk
    # desktop files are checked by the tests
    desktop-file-utils appstream
    # make package: dpkg-shlibdeps
    dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"

#!/usr/bin/env bash
# Installs what a fresh Debian 12 (bookworm), Debian 13 (trixie) or Debian
# testing (forky) machine lacks for one of the README's commands: setup.sh
# run | test | bench | package. Quiet and quick when everything is already there. Without root or
# sudo it says what to install and stops.
set -euo pipefail

# The names that differ between the releases; every other name is the same
# in all three (clang-format and clang-tidy are each release's default LLVM:
# 14, 19 and 21).
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case "$release" in
    bookworm)
        # Liberation 2, beside the old 1.x faces of fonts-liberation
        liberation=fonts-liberation2
        # Qt's SVG image plugin ships with the library
        svg_plugin=libqt6svg6
        # its plasma-integration is Plasma 5's, for Qt 5 programs only
        kde_theme=() ;;
    trixie | forky)
        # fonts-liberation is Liberation 2 itself; fonts-liberation2 is a
        # transitional package
        liberation=fonts-liberation
        # the plugin moved to a package of its own in Qt 6.7
        svg_plugin=qt6-svg-plugins
        # KDE Plasma 6's platform theme for Qt 6 programs
        kde_theme=(plasma-integration) ;;
    *)
        echo "setup.sh knows Debian 12 (bookworm), 13 (trixie) and testing (forky)," \
            "not '${release:-this system}';" \
            "trying Debian 13's package names" >&2
        liberation=fonts-liberation
        svg_plugin=qt6-svg-plugins
        kde_theme=(plasma-integration) ;;
esac

# Building and running the program.
run=(
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # loaded at run time: Qt's own Chinese texts
    qt6-translations-l10n
    # metric twins of the Windows faces, and CJK sans and serif faces
    "$liberation" fonts-dejavu-core fonts-noto-cjk
    # dpkg-buildflags: the hardening flags of the program's build
    dpkg-dev
)
# make package: CPack reads the binary's dependencies with dpkg-shlibdeps
# and file.
package=(file)
# make test: the test frameworks; the package and its checks; the format
# and tidy checks; a real X server for the session test; the screen reader
# Orca and the accessibility bus for the screen-reader test.
test=(
    libgtest-dev libgmock-dev
    # the builds of the test presets compile only what changed
    ccache
    "${package[@]}" lintian desktop-file-utils appstream fontconfig
    clang-format clang-tidy
    xvfb xauth xdotool x11-xkb-utils dbus
    # xrdb: the X resources a session test sets (Xft.dpi, a desktop's scale)
    x11-xserver-utils
    # a window manager for the session test that needs one, and the tools
    # that read what it did
    openbox x11-utils
    # desktops' platform themes for the session test, which apply their own
    # font and palette after the program's: qt6ct here, KDE's below
    qt6ct
    # the Wayland tests: two real compositors, Weston (with its scene-graph
    # and screenshot clients) and GNOME's Mutter, and Qt's Wayland platform
    weston mutter qt6-wayland
    # the screen-reader test: Orca and the accessibility bus
    orca at-spi2-core python3-pyatspi
    # make icons: the SVG image plugin that renders the icon's sizes
    "$svg_plugin"
    # the package check installs the .deb into a clean root of this release
    mmdebstrap
)
# make test, installed without their recommends: KDE's platform theme
# recommends KDE's desktop portal, and with it half a desktop the test does
# not use.
test_lean=("${kde_theme[@]}"
    # a Mutter that runs only headless is reached as a remote desktop: its
    # screen cast through PipeWire (and its session manager), read with
    # GStreamer from Python
    pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-plugins-base python3-gi gir1.2-gstreamer-1.0
    # the braille line: brltty, on a display the test reads through a
    # terminal emulator (Orca brings BrlAPI's Python side and liblouis)
    brltty python3-pyte)
# make bench: Google Benchmark, and an X server and two compositors, with
# Qt's Wayland platform, to measure on.
bench=(libbenchmark-dev xvfb xauth weston mutter dbus qt6-wayland)

case "${1:-run}" in
    run) wanted=("${run[@]}") lean=() ;;
    package) wanted=("${run[@]}" "${package[@]}") lean=() ;;
    test) wanted=("${run[@]}" "${test[@]}") lean=("${test_lean[@]}") ;;
    bench) wanted=("${run[@]}" "${bench[@]}") lean=() ;;
    *) echo "usage: $0 run|test|bench|package" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=() missing_lean=()
for p in "${wanted[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${lean[@]}"; do installed "$p" || missing_lean+=("$p"); done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_lean[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=(sudo)
elif command -v sudo >/dev/null && [ -t 0 ]; then
    sudo=(sudo)  # asks for the password
else
    echo "These packages are missing, and installing them needs root:" >&2
    echo "  ${missing[*]} ${missing_lean[*]}" >&2
    echo "Install them as root, then run the command again:" >&2
    [ ${#missing[@]} -eq 0 ] || echo "  apt-get install ${missing[*]}" >&2
    [ ${#missing_lean[@]} -eq 0 ] || echo "  apt-get install --no-install-recommends ${missing_lean[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]} ${missing_lean[*]}"
"${sudo[@]}" apt-get update -qq
install=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq)
[ ${#missing[@]} -eq 0 ] || "${install[@]}" "${missing[@]}"
[ ${#missing_lean[@]} -eq 0 ] || "${install[@]}" --no-install-recommends "${missing_lean[@]}"

#!/usr/bin/env bash
# The .deb as a user of this machine's Debian release gets it: apt-get
# installs it, with what it depends on, into a clean minimal root of the same
# release, and the program installed there starts on a virtual X server,
# shows its window, and is ended. The clean root is made once with
# mmdebstrap and kept as a tarball in ${XDG_CACHE_HOME:-~/.cache}/quorvela,
# with the packages apt-get downloads for it (scripts/debian-root.sh); each
# run unpacks a fresh copy. QUORVELA_CLEAN_TAR names another such tarball
# (scripts/test-debian.sh hands in the one its own root was made from).
# Needs root (or sudo without a password): without, it says so and skips.
set -euo pipefail
deb=$(realpath "$1")
# shellcheck source=scripts/debian-root.sh
. "$(dirname "$0")/../../scripts/debian-root.sh"
if ! debian_as_root "$0" "$@"; then
    echo "clean install skipped: installing into a clean root needs root or sudo without a password"
    exit 0
fi

release=$(. /etc/os-release && echo "$VERSION_CODENAME")
archives=$debian_cache/clean/apt-$release
if [ -z "${QUORVELA_IN_NAMESPACE:-}" ]; then
    QUORVELA_CLEAN_TAR=${QUORVELA_CLEAN_TAR:-$(debian_clean_tar "$release")}
    mkdir -p "$archives/partial"
    # The copy is removed once the namespace, and so every mount into it,
    # has ended.
    root=$(mktemp -d /var/tmp/quorvela-clean.XXXXXX)
    trap 'rm -rf --one-file-system "$root"' EXIT
    QUORVELA_ROOT=$root QUORVELA_CLEAN_TAR=$QUORVELA_CLEAN_TAR debian_namespace "$0" "$@"
    exit
fi

# In the namespace: the mounts, the X server and the program end with it.
root=$QUORVELA_ROOT
xvfb=
# Xvfb removes its socket and lock file when it ends of its own accord.
trap '[ -z "$xvfb" ] || { kill "$xvfb"; wait "$xvfb"; } 2>/dev/null || true' EXIT
tar -xf "$QUORVELA_CLEAN_TAR" -C "$root"
debian_mount "$root"
mount --bind "$archives" "$root/var/cache/apt/archives"
# A copy thrown away afterwards: dpkg need not wait for the disk.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
cp "$deb" "$root/tmp/"
debian_chroot "$root" apt-get update -qq
if ! debian_chroot "$root" apt-get install -y -qq "/tmp/$(basename "$deb")" >"$root/tmp/install.log" 2>&1; then
    cat "$root/tmp/install.log"
    echo "apt-get could not install $(basename "$deb") into a clean $release root"
    exit 1
fi

# The X server runs here, its socket shared with the root.
# -noreset: between two clients a resetting server refuses the next.
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null)
xvfb=$!
read -r display <&3
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mkdir -m 700 "$root/tmp/runtime"
log=$root/tmp/program.log
debian_chroot "$root" DISPLAY=":$display" XDG_RUNTIME_DIR=/tmp/runtime /usr/games/quorvela >"$log" 2>&1 &
pid=$!
window=$(DISPLAY=":$display" timeout 30 xdotool search --sync --onlyvisible --name '中华人民共和国' | head -1) || true
if [ -z "$window" ]; then
    echo "the program installed in a clean $release root showed no window; it said:"
    cat "$log"
    exit 1
fi
size=$(DISPLAY=":$display" xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
kill "$pid"
wait "$pid" 2>/dev/null || true
# What it says where it lacks a font or a translation, or Qt lacks a plugin.
if [ -s "$log" ]; then
    echo "the program installed in a clean $release root said:"
    cat "$log"
    exit 1
fi
echo "clean install ok: $(basename "$deb") into a clean $release root; its window shows, $size"

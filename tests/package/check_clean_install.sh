#!/usr/bin/env bash
# The .deb as a user of this machine's Debian release gets it: apt-get
# installs it, with what it depends on, into a clean minimal root of the same
# release, and the program installed there starts on a virtual X server,
# shows its window, and is ended. The clean root is made once with
# mmdebstrap and kept as a tarball in ${XDG_CACHE_HOME:-~/.cache}/quorvela,
# with the packages apt-get downloads for it; each run unpacks a fresh copy.
# Needs root (or sudo without a password): without, it says so and skips.
set -euo pipefail
deb=$(realpath "$1")
cache=${QUORVELA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvela}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        exec sudo -n env QUORVELA_CACHE="$cache" DEBIAN_MIRROR="$mirror" bash "$0" "$@"
    fi
    echo "clean install skipped: installing into a clean root needs root or sudo without a password"
    exit 0
fi

release=$(. /etc/os-release && echo "$VERSION_CODENAME")
base=$cache/clean-$release.tar
archives=$cache/apt-$release
if [ -z "${QUORVELA_IN_NAMESPACE:-}" ]; then
    mkdir -p "$cache" "$archives/partial"
    if [ ! -f "$base" ]; then
        echo "making a clean $release root in $base"
        mmdebstrap --quiet --variant=minbase "$release" "$cache/clean-$release.new.tar" "$mirror"
        mv "$cache/clean-$release.new.tar" "$base"
    fi
    # The copy is removed once the namespace, and so every mount into it,
    # has ended.
    root=$(mktemp -d /var/tmp/quorvela-clean.XXXXXX)
    trap 'rm -rf --one-file-system "$root"' EXIT
    unshare --mount --pid --fork --propagation private \
        env QUORVELA_IN_NAMESPACE=1 QUORVELA_CACHE="$cache" QUORVELA_ROOT="$root" bash "$0" "$@"
    exit
fi

# In a private mount and PID namespace: the mounts, the X server and the
# program end with it.
root=$QUORVELA_ROOT
xvfb=
# Xvfb removes its socket and lock file when it ends of its own accord.
trap '[ -z "$xvfb" ] || { kill "$xvfb"; wait "$xvfb"; } 2>/dev/null || true' EXIT
tar -xf "$base" -C "$root"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --bind "$archives" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A copy thrown away afterwards: dpkg need not wait for the disk.
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/unsafe-io"
cp "$deb" "$root/tmp/"
inside() {
    chroot "$root" env -i HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        DEBIAN_FRONTEND=noninteractive "$@"
}
inside apt-get update -qq
if ! inside apt-get install -y -qq "/tmp/$(basename "$deb")" >"$root/install.log" 2>&1; then
    cat "$root/install.log"
    echo "apt-get could not install $(basename "$deb") into a clean $release root"
    exit 1
fi

# The X server runs here, its socket shared with the root.
exec 3< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r display <&3
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mkdir -m 700 "$root/tmp/runtime"
log=$root/tmp/program.log
inside env DISPLAY=":$display" XDG_RUNTIME_DIR=/tmp/runtime /usr/games/quorvela >"$log" 2>&1 &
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

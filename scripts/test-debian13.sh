#!/usr/bin/env bash
# make test-debian13: the test suite in a Debian 13 (trixie) root, as on a
# fresh Debian 13 machine. The root is made once with mmdebstrap (minbase,
# git and make) and kept in ${XDG_CACHE_HOME:-~/.cache}/quorvela/debian13,
# brought up to date with apt-get when reused; scripts/setup.sh installs the
# packages in it. The clone is bind-mounted at /src with its own build
# folder, debian13/build, over /src/build, so the host's build/ is left
# alone; ccache keeps its files in debian13/ccache. Everything is mounted in
# a private mount and PID namespace: the mounts and any process left behind
# end with the run. Inside: the release build with warnings as errors, every
# test of the release suite, clang-tidy and the package check; not the
# sanitizer build. Needs root (or sudo without a password). Given a command,
# runs that in /src instead.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
cache=${QUORVELA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvela}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        exec sudo -n env QUORVELA_CACHE="$cache" DEBIAN_MIRROR="$mirror" bash "$0" "$@"
    fi
    echo "make test-debian13 makes a Debian 13 root with mmdebstrap and mounts the clone into it:" >&2
    echo "it needs root, or sudo without a password, and mmdebstrap (apt-get install mmdebstrap)." >&2
    exit 1
fi

dir=$cache/debian13
root=$dir/root
if [ -z "${QUORVELA_IN_NAMESPACE:-}" ]; then
    command -v mmdebstrap >/dev/null || { echo "needs mmdebstrap: apt-get install mmdebstrap" >&2; exit 1; }
    mkdir -p "$dir"
    if [ ! -f "$root/etc/quorvela-root" ]; then
        echo "== making a Debian 13 root in $root"
        rm -rf --one-file-system "$root" "$root.new"
        start=$SECONDS
        mmdebstrap --quiet --variant=minbase --include=git,make,ca-certificates trixie "$root.new" "$mirror"
        touch "$root.new/etc/quorvela-root"
        mv "$root.new" "$root"
        echo "== root made in $((SECONDS - start)) s"
    fi
    exec unshare --mount --pid --fork --propagation private \
        env QUORVELA_IN_NAMESPACE=1 QUORVELA_CACHE="$cache" DEBIAN_MIRROR="$mirror" bash "$0" "$@"
fi

# In the namespace: mounts that end with it. The root is a mount point of
# its own, as unshare and mmdebstrap inside it want / to be.
mkdir -p "$dir/build" "$dir/ccache" "$root/src" "$src/build"
mount --bind "$root" "$root"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --rbind -o ro /sys "$root/sys" 2>/dev/null || mount --rbind /sys "$root/sys"
mount -t tmpfs tmpfs "$root/tmp"
mount -t tmpfs tmpfs "$root/run"
mount --bind "$src" "$root/src"
# A worktree's .git names the repository's folder: it is mounted where the
# name points, read-only, for git ls-files (make tidy, make format).
common=$(git -C "$src" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
if [ -f "$src/.git" ] && [ -d "$common" ]; then
    mkdir -p "$root$common"
    mount --bind "$common" "$root$common"
    mount -o remount,bind,ro "$root$common"
fi
# The build folder starts empty on each run (ccache makes it quick) and is
# kept afterwards, with its logs and transcripts, in debian13/build.
find "$dir/build" -mindepth 1 -delete
mount --bind "$dir/build" "$root/src/build"
mkdir -p "$root/root/.cache/ccache"
mount --bind "$dir/ccache" "$root/root/.cache/ccache"
cp /etc/resolv.conf "$root/etc/resolv.conf"

inside() {
    chroot "$root" env -i HOME=/root USER=root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        DEBIAN_FRONTEND=noninteractive "$@"
}

echo "== bringing the Debian 13 root up to date"
start=$SECONDS
inside apt-get update -qq
inside apt-get upgrade -y -qq >/dev/null
# The clone may belong to another user than root.
inside git config --system safe.directory '*'
inside bash -c 'cd /src && bash scripts/setup.sh test'
echo "== root ready in $((SECONDS - start)) s: $(inside sh -c '. /etc/os-release; echo $PRETTY_NAME')," \
    "Qt $(inside dpkg-query -W -f='${Version}' qt6-base-dev), $(inside g++ --version | head -1)"

# What make test runs, less the sanitizer build; or, given, a command of
# one's own (bash scripts/test-debian13.sh bash -i).
if [ $# -gt 0 ]; then
    inside bash -c 'cd /src && "$@"' bash "$@"
    exit
fi
echo "== Debian 13: the release build and suite, clang-tidy, the package check;" \
    "the sanitizer build is skipped here (it runs on Debian 12, in make test)"
start=$SECONDS
# After the build, each step runs whatever the one before found, so that one
# run shows every failure.
inside bash -c 'cd /src && make --no-print-directory build-release || exit
    failed=()
    ctest --preset release -L lint || failed+=("the format or clang-tidy")
    ctest --preset release -LE lint -j "$(nproc)" || failed+=(tests)
    make --no-print-directory check-package PACKAGE_FROM=release || failed+=("the package check")
    [ ${#failed[@]} -eq 0 ] || { echo "== Debian 13: failed: ${failed[*]}"; exit 1; }'
echo "== Debian 13 suite passed in $((SECONDS - start)) s"

#!/usr/bin/env bash
# The release suite in a Debian root of a given release, as on a fresh
# machine of that release: test-debian.sh 12|13|testing [--sanitizers | COMMAND...]
# (bookworm and trixie name the first two; testing is forky for now).
# make test-debian12, make test-debian13 and make test-next run it.
#
# The root is made once from a minimal root of the release
# (scripts/debian-root.sh: mmdebstrap, from the machine's own Debian
# mirror), with git and make added, and kept in
# ${XDG_CACHE_HOME:-~/.cache}/quorvela/<debian12|debian13|testing>/root;
# it is brought up to date with apt-get when reused, and scripts/setup.sh
# installs the packages in it. The clone is bind-mounted at /src with the
# root's own build folder, <name>/build, over /src/build, so the host's
# build/ is left alone; ccache keeps its files in <name>/ccache. Everything
# is mounted in a private mount and PID namespace: the mounts and any
# process left behind end with the run. Inside: the release build with
# warnings as errors, every test of the release suite, clang-tidy and the
# package check, whose clean install goes into a copy of the same minimal
# root; with --sanitizers, the sanitizer build and its suite too (make
# test-asan), as make test runs them. Needs root (or sudo without a
# password). Given a command, runs that in /src instead.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/debian-root.sh
. "$src/scripts/debian-root.sh"

case "${1:-}" in
    12 | bookworm) name=debian12 suite=bookworm label="Debian 12" ;;
    13 | trixie) name=debian13 suite=trixie label="Debian 13" ;;
    testing) name=testing suite=testing label="Debian testing" ;;
    *) echo "usage: $0 12|13|testing [--sanitizers | COMMAND...]" >&2; exit 2 ;;
esac
if ! debian_as_root "$0" "$@"; then
    echo "The $label suite makes a Debian root with mmdebstrap and mounts the clone into it:" >&2
    echo "it needs root, or sudo without a password, and mmdebstrap (apt-get install mmdebstrap)." >&2
    exit 1
fi
release=$1
shift

dir=$debian_cache/$name
root=$dir/root
if [ -z "${QUORVELA_IN_NAMESPACE:-}" ]; then
    tar=$(debian_clean_tar "$suite")
    mkdir -p "$dir"
    QUORVELA_CLEAN_TAR=$tar debian_namespace "$0" "$release" "$@"
    exit
fi

# In the namespace. A root without its mark is one whose making did not
# end: it is made again.
start=$SECONDS
if [ ! -f "$root/etc/quorvela-root" ]; then
    echo "== making the $label root in $root"
    rm -rf --one-file-system "$root"
    mkdir -p "$root"
    tar -xf "$QUORVELA_CLEAN_TAR" -C "$root"
    made=1
fi
debian_mount "$root"
mkdir -p "$dir/build" "$dir/ccache" "$root/src" "$src/build"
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
# kept afterwards, with its logs and transcripts, in <name>/build.
find "$dir/build" -mindepth 1 -delete
mount --bind "$dir/build" "$root/src/build"
mkdir -p "$root/root/.cache/ccache"
mount --bind "$dir/ccache" "$root/root/.cache/ccache"
# The package check's clean root: the minimal root this one was made from.
clean=/var/cache/quorvela-clean.tar
touch "$root$clean"
mount --bind -o ro "$QUORVELA_CLEAN_TAR" "$root$clean"
inside() { debian_chroot "$root" QUORVELA_CLEAN_TAR="$clean" "$@"; }

inside apt-get update -qq
if [ -n "${made:-}" ]; then
    inside apt-get install -y -qq git make ca-certificates >/dev/null
    touch "$root/etc/quorvela-root"
else
    echo "== bringing the $label root up to date"
    inside apt-get upgrade -y -qq >/dev/null
fi
# The clone may belong to another user than root.
inside git config --system safe.directory '*'
inside bash -c 'cd /src && bash scripts/setup.sh test'
echo "== root ready in $((SECONDS - start)) s: $(inside sh -c '. /etc/os-release; echo $PRETTY_NAME')," \
    "Qt $(inside dpkg-query -W -f='${Version}' qt6-base-dev), $(inside g++ --version | head -1)"

# What make test runs, the sanitizer build only with --sanitizers; or,
# given, a command of one's own (bash scripts/test-debian.sh 13 bash -i).
sanitizers=
if [ "${1:-}" = --sanitizers ]; then
    sanitizers=1
    shift
fi
if [ $# -gt 0 ]; then
    inside bash -c 'cd /src && "$@"' bash "$@"
    exit
fi
echo "== $label: the release build and suite, clang-tidy," \
    "${sanitizers:+the sanitizer build and its suite, }the package check"
start=$SECONDS
suites=(--no-sanitizers)
[ -z "$sanitizers" ] || suites=()
inside bash /src/scripts/test-all.sh "${suites[@]}" "$label"
echo "== $label suite passed in $((SECONDS - start)) s"

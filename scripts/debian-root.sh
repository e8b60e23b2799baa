# shellcheck shell=bash
# What the scripts that work in a Debian root of their own share: sourced by
# scripts/test-debian.sh (the suite in a root of a given release) and
# tests/package/check_clean_install.sh (the package installed into a clean
# root). Running as root (again through sudo), the Debian mirror, a clean
# minimal root made once with mmdebstrap and cached as a tarball, a private
# mount and PID namespace, the mounts a root needs in it, and a command run
# in the root with a clean environment.

debian_cache=${QUORVELA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvela}

# The Debian archive this machine installs from, as its apt sources name it
# (a local mirror or a proxy is used as it is): the first source of the
# machine's own release (its codename, or stable, testing, unstable, sid),
# in the deb822 files of sources.list.d, then sources.list and the one-line
# files of sources.list.d. Security and other archives name other suites.
# DEBIAN_MIRROR, if set, is used instead.
debian_mirror() {
    if [ -n "${DEBIAN_MIRROR:-}" ]; then
        printf '%s\n' "$DEBIAN_MIRROR"
        return
    fi
    local codename files=() uri
    codename=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
    # A file of another name (.disabled, .save) is one apt does not read.
    for f in /etc/apt/sources.list.d/*.sources; do [ -f "$f" ] && files+=("$f"); done
    [ ${#files[@]} -eq 0 ] || uri=$(awk -v codename="$codename" '
        function ours(suites,   n, i, s) {
            n = split(suites, s, /[ \t]+/)
            for (i = 1; i <= n; i++)
                if (s[i] != "" && (s[i] == codename || s[i] ~ /^(stable|testing|unstable|sid)$/)) return 1
            return 0
        }
        BEGIN { RS = ""; FS = "\n" }
        {
            types = uris = suites = ""; enabled = "yes"; key = ""
            for (i = 1; i <= NF; i++) {
                line = $i
                if (line ~ /^#/) continue
                if (line ~ /^[ \t]/) value = line
                else {
                    colon = index(line, ":")
                    if (!colon) continue
                    key = tolower(substr(line, 1, colon - 1)); value = substr(line, colon + 1)
                }
                if (key == "types") types = types " " value
                else if (key == "uris") uris = uris " " value
                else if (key == "suites") suites = suites " " value
                else if (key == "enabled") { enabled = tolower(value); gsub(/[ \t]/, "", enabled) }
            }
            split(uris, u, /[ \t]+/)
            if (enabled != "no" && (" " types " ") ~ /[ \t]deb[ \t]/ && ours(suites) && u[2] != "") {
                print u[2]; exit
            }
        }' "${files[@]}")
    if [ -z "${uri:-}" ]; then
        files=()
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && files+=("$f"); done
        [ ${#files[@]} -eq 0 ] || uri=$(awk -v codename="$codename" '
            $1 == "deb" {
                i = 2
                # [ options ], as one word or several
                if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
                if ($(i + 1) == codename || $(i + 1) ~ /^(stable|testing|unstable|sid)$/) { print $i; exit }
            }' "${files[@]}")
    fi
    if [ -z "${uri:-}" ]; then
        echo "no Debian archive for ${codename:-this release} in this machine's apt sources;" \
            "name one in DEBIAN_MIRROR" >&2
        return 1
    fi
    printf '%s\n' "${uri%/}"
}

# How this machine's apt reaches the archive, carried into the roots it
# makes (mmdebstrap keeps them in the root's apt.conf.d): its proxy, and
# whether it checks a Release file's Valid-Until (a mirror frozen in time,
# such as a snapshot, is past it for testing and the security archive).
debian_apt_options() {
    local key value
    for key in Acquire::http::Proxy Acquire::https::Proxy Acquire::Check-Valid-Until; do
        value=$(apt-config dump "$key" 2>/dev/null | sed -n "s/^$key \"\\(.*\\)\";\$/\\1/p" | head -1)
        [ -z "$value" ] || printf -- '--aptopt=%s "%s"\n' "$key" "$value"
    done
}

# Runs the calling script again as root through sudo without a password,
# with the same cache and mirror: debian_as_root "$0" "$@". Returns 0 as
# root; returns 1 where neither root nor such sudo can be had.
debian_as_root() {
    [ "$(id -u)" -eq 0 ] && return 0
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        exec sudo -n env QUORVELA_CACHE="$debian_cache" ${DEBIAN_MIRROR:+DEBIAN_MIRROR="$DEBIAN_MIRROR"} \
            bash "$@"
    fi
    return 1
}

# The path of a minimal root (minbase) of a Debian suite, as a tarball: made
# once with mmdebstrap, then kept in the cache.
debian_clean_tar() {
    local suite=$1 tar=$debian_cache/clean/$1.tar mirror start options
    if [ ! -f "$tar" ]; then
        command -v mmdebstrap >/dev/null || { echo "needs mmdebstrap: apt-get install mmdebstrap" >&2; return 1; }
        mirror=$(debian_mirror) || return
        mapfile -t options < <(debian_apt_options)
        mkdir -p "$debian_cache/clean"
        echo "== making a minimal Debian $suite root from $mirror in $tar" >&2
        start=$SECONDS
        # mmdebstrap tells the format by the name's end; a name of this
        # process's own, as two runs may make the same root at once.
        mmdebstrap --quiet --variant=minbase "${options[@]}" "$suite" "$debian_cache/clean/$suite.$$.new.tar" \
            "$mirror" >&2 || { rm -f "$debian_cache/clean/$suite.$$.new.tar"; return 1; }
        mv "$debian_cache/clean/$suite.$$.new.tar" "$tar"
        echo "== made in $((SECONDS - start)) s" >&2
    fi
    printf '%s\n' "$tar"
}

# Runs the calling script again in a private mount and PID namespace, where
# QUORVELA_IN_NAMESPACE is set: debian_namespace "$0" "$@". Every mount made
# there, and every process started there, ends with it.
debian_namespace() {
    QUORVELA_IN_NAMESPACE=1 QUORVELA_CACHE=$debian_cache \
        unshare --mount --pid --fork --propagation private bash "$@"
}

# In the namespace: what a root needs mounted to run programs, builds and
# test sessions. The root is a mount point of its own, as unshare and
# mmdebstrap run inside it want / to be.
debian_mount() {
    local root=$1
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind -o ro /sys "$root/sys" 2>/dev/null || mount --rbind /sys "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    mount -t tmpfs tmpfs "$root/run"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# A command in the root, as root, with a clean environment; VAR=value words
# before the command set more of it.
debian_chroot() {
    local root=$1
    shift
    chroot "$root" env -i HOME=/root USER=root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        DEBIAN_FRONTEND=noninteractive "$@"
}

# What the install and the package checks share; sourced, not run.

# Checks the program's files under the root $1: each one listed in
# installed-files there and not empty (else it says "$2: FILE"), the
# program executable, the desktop entry and the metainfo passed by the
# desktop's own validators.
check_layout() {
    local root=$1 missing=$2 id=org.quorvela.Quorvela f
    while read -r f; do
        [ -s "$root/$f" ] || { echo "$missing: /$f"; exit 1; }
    done < <(grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/installed-files")
    [ -x "$root/usr/games/quorvela" ] || { echo "not executable: /usr/games/quorvela"; exit 1; }
    desktop-file-validate "$root/usr/share/applications/$id.desktop"
    appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
}

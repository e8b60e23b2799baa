# What the tests on a real X server share; sourced, not run.
source "$(dirname "${BASH_SOURCE[0]}")/platform.sh"

# Runs the calling script again inside its own X server of size $1 (WxH)
# and session bus, with its own runtime folder, and exits with its status.
# The X server's own words are kept in the runtime folder's xvfb.log, which
# fail shows should the server stop answering. A session ended by
# LeakSanitizer failing on its own tells nothing, and runs once more.
in_session() {
    [ -n "${QUORVELA_IN_SESSION:-}" ] && return 0
    export QUORVELA_IN_SESSION=1 XDG_RUNTIME_DIR=$(mktemp -d)
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    local screen=$1 try status
    shift
    for try in 1 2; do
        status=0
        xvfb-run -a -e "$XDG_RUNTIME_DIR/xvfb.log" -s "-screen 0 ${screen}x24" \
            dbus-run-session -- bash "$@" || status=$?
        [ "$status" -eq 3 ] && [ "$try" -eq 1 ] || exit "$status"
        platform_fault "LeakSanitizer's tracer failed on its own" "its fatal error above, no report of the program's"
        echo "the session runs once more"
    done
}

# The program's end, read from its log and exit status: status 3 when only
# LeakSanitizer itself failed, 1 on any other fault, 0 on a clean end.
ended_cleanly() {
    local log=$1 status=$2
    if sanitizer_failed_alone "$log"; then
        cat "$log"
        return 3
    fi
    if [ "$status" -ne 0 ] || grep -q 'Sanitizer' "$log"; then
        echo "ended with status $status:"
        cat "$log"
        return 1
    fi
}

# Waits up to 10 s for the program, process $1, to end after $2 (what was
# done), then judges its end from its log, $3, as ended_cleanly does; a
# program still running is a fault. Returns only on a clean end.
program_ends() {
    local pid=$1 done=$2 log=$3 status=0
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        echo "still running after $done"
        kill "$pid"
        cat "$log"
        exit 1
    fi
    wait "$pid" || status=$?
    ended_cleanly "$log" "$status" || exit $?
}

# Fails the test, saying why, with the program's log ($log) where there is
# one, and the X server's words where it no longer answers.
fail() {
    echo "$*"
    [ -z "${log:-}" ] || cat "$log"
    if ! xdpyinfo >/dev/null 2>&1; then
        echo "the X server $DISPLAY no longer answers; it said:"
        cat "$XDG_RUNTIME_DIR/xvfb.log"
    fi
    exit 1
}

# The first shown window whose name matches the pattern $1 (the main window
# if none is given).
window() { xdotool search --onlyvisible --name "${1:-中华人民共和国}" 2>/dev/null | head -1; }

# Waits up to $1 tenths of a second for the command after it to succeed.
within() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}
shows() { [ -n "$(window "$1")" ]; }
closed() { [ -z "$(window "$1")" ]; }

# Waits up to 10 s for a window named as the pattern $1 to show.
wait_for() { within 100 shows "$1" || fail "no window named $1"; }

# Waits up to 5 s for the window named as the pattern $1 to close.
gone() { within 50 closed "$1" || fail "the window $1 did not close"; }

# Presses the keys $2... in window $1, brought to the front first (by the
# window manager where there is one), each as a person would, one at a time.
keys() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
    sleep 0.3
    shift
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.3
    done
}

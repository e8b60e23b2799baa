#!/usr/bin/env bash
# A short session on a real X server, driven from the keyboard as a user
# would: open 关于... from the Help menu and close it, then 退出 from the
# File menu. The program must end with status 0; under the sanitizers that
# also means LeakSanitizer found nothing to report.
set -euo pipefail
program=$1
if [ -z "${QUORVELA_IN_SESSION:-}" ]; then
    export QUORVELA_IN_SESSION=1 XDG_RUNTIME_DIR=$(mktemp -d)
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    # LeakSanitizer's own tracer now and then crashes as the process ends (a
    # fault of the tool, with no report of the program's): then the session
    # tells nothing, and runs once more.
    for try in 1 2; do
        status=0
        xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash "$0" "$program" || status=$?
        [ "$status" -eq 3 ] && [ "$try" -eq 1 ] || exit "$status"
        echo "LeakSanitizer failed on its own; once more"
    done
fi

log=$XDG_RUNTIME_DIR/program.log
"$program" 2>"$log" &
pid=$!
window() { xdotool search --name "$1" 2>/dev/null | head -1; }
wait_for() {
    for _ in $(seq 100); do
        [ -n "$(window "$1")" ] && return 0
        sleep 0.1
    done
    echo "no window named $1"; cat "$log"; kill "$pid"; exit 1
}
keys() {
    xdotool windowfocus --sync "$1"
    sleep 0.3
    shift
    for k in "$@"; do xdotool key "$k"; sleep 0.3; done
}

wait_for '中华人民共和国'
main=$(window '中华人民共和国')
keys "$main" alt+h Return
wait_for '^关于$'
keys "$(window '^关于$')" Return
for _ in $(seq 50); do [ -z "$(window '^关于$')" ] && break; sleep 0.1; done
keys "$main" alt+f q

status=0
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { echo "still running after 退出"; kill "$pid"; exit 1; }
wait "$pid" || status=$?
if grep -q 'LeakSanitizer has encountered a fatal error' "$log" \
    && ! grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error' "$log"; then
    cat "$log"
    exit 3
fi
if [ "$status" -ne 0 ] || grep -q 'Sanitizer' "$log"; then
    echo "ended with status $status:"; cat "$log"; exit 1
fi
echo "session ok"

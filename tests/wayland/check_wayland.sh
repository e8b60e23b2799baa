#!/usr/bin/env bash
# Runs the Wayland test inside a compositor of its own: Weston, headless,
# with its debug interfaces (the scene graph, screenshots), on a socket in a
# runtime folder of its own, stopped by its process id at the end.
# check_wayland.sh TEST [SHOTS]: SHOTS, if given, keeps the screenshots.
set -euo pipefail
test=$1
shots=${2:-}
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
cat >"$runtime/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
panel-position=none
locking=false
INI
socket=quorvela-$$
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
    --debug --config="$runtime/weston.ini" --socket="$socket" --log="$runtime/weston.log" \
    >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { echo "weston did not start:"; cat "$runtime/weston.log"; exit 1; }
    sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston made no socket"; cat "$runtime/weston.log"; exit 1; }

[ -n "$shots" ] && mkdir -p "$shots"
status=0
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    QT_QPA_PLATFORMTHEME= QUORVELA_SHOTS="$shots" LD_PRELOAD="${QUORVELA_PRELOAD:-}" "$test" || status=$?
if [ "$status" -ne 0 ]; then
    echo "the test ended with status $status; the compositor said:"
    tail -20 "$runtime/weston.log"
fi
exit "$status"

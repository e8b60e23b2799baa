#!/usr/bin/env bash
# The window bench on every platform this machine runs it on: offscreen, X11
# (a virtual X server), and Wayland on a headless Weston and a headless
# Mutter, each started here in a runtime folder of its own and stopped by
# its process id at the end. A compositor that is not installed, or a
# Mutter without a headless mode, is left out, and the bench says so.
#   window_bench.sh DIR [ROUNDS [CADENCE_MS]]: DIR holds window_bench and its probes
set -euo pipefail
dir=$1
shift
runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
# Each compositor runs in a process group of its own (setsid), ended whole:
# Mutter's session bus and Mutter itself with it.
cleanup() {
    for pid in "${pids[@]}"; do
        kill -- "-$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$runtime"
}
trap cleanup EXIT

# Waits for compositor $1's socket $2; names it in `compositors` once there.
compositors=
started() {
    for _ in $(seq 100); do
        if [ -S "$runtime/$2" ]; then
            compositors+="$1=$2;"
            return 0
        fi
        kill -0 "${pids[-1]}" 2>/dev/null || break
        sleep 0.1
    done
    echo "$1 did not start: not measured"
}

if command -v weston >/dev/null; then
    XDG_RUNTIME_DIR=$runtime setsid weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 \
        --idle-time=0 --socket=bench-weston >"$runtime/weston.log" 2>&1 &
    pids+=($!)
    started "Weston $(weston --version | grep -oE '[0-9]+' | head -1)" bench-weston
fi
if command -v mutter >/dev/null && mutter --help 2>&1 | grep -q -- '--headless'; then
    # Mutter asks the session bus for its settings and services.
    XDG_RUNTIME_DIR=$runtime setsid dbus-run-session -- mutter --headless --wayland --no-x11 \
        --virtual-monitor 1280x1024 --wayland-display=bench-mutter >"$runtime/mutter.log" 2>&1 &
    pids+=($!)
    started "Mutter $(mutter --version | grep -oE '[0-9]+' | head -1)" bench-mutter
fi

XDG_RUNTIME_DIR=$runtime QUORVELA_WAYLAND=$compositors xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=offscreen "$dir/window_bench" "$@"

#!/usr/bin/env bash
# The program itself as a native Wayland client, driven by real input:
# Weston runs in a window of a virtual X server (so it has a seat, a pointer
# and a keyboard), and xdotool clicks and types into it. The maximize
# buttons of the title bars Qt draws (the main window's, then About's, which
# opens from the Help menu by the keyboard) are clicked, About is minimised
# and comes back when the main window is clicked, and with a machine
# running Weston's own shortcuts maximize the window and make it full
# screen; each window keeps its place and size, the program answers and
# draws on, and 退出 ends it with status 0.
set -euo pipefail
program=$1
if [ -z "${QUORVELA_IN_SESSION:-}" ]; then
    export QUORVELA_IN_SESSION=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$program"
fi

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
pid=
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
log=$runtime/program.log
fail() { echo "$*"; cat "$log"; exit 1; }
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\n' >"$runtime/weston.ini"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=quorvela-$$
weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 --debug \
    --config="$runtime/weston.ini" --socket="$WAYLAND_DISPLAY" --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$runtime/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
[ -S "$runtime/$WAYLAND_DISPLAY" ] || { echo "weston made no socket"; cat "$runtime/weston.log"; exit 1; }

# A window's place on the output, as the compositor has it: x1 y1 x2 y2.
view() {
    weston-debug scene-graph | grep -A1 -F "window '$1'" |
        sed -n 's/.*position: (\(-*[0-9]*\), \(-*[0-9]*\)) -> (\(-*[0-9]*\), \(-*[0-9]*\)).*/\1 \2 \3 \4/p' | head -1
}
wait_for() {
    for _ in $(seq 100); do
        [ -n "$(view "$1")" ] && return 0
        sleep 0.1
    done
    fail "no window named $1"
}
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $1"; }
# Presses the maximize button of the title bar Qt draws on the window
# named $1 (buttons 18 px wide, 5 px apart, 8 px from the right edge; the
# bar 30 px high), then waits for the compositor to answer anything.
maximize() {
    local before x1 y1 x2 y2
    before=$(view "$1")
    read -r x1 y1 x2 y2 <<<"$before"
    xdotool mousemove $((x2 - 8 - 18 - 5 - 9)) $((y1 + 15)) click 1
    sleep 1
    alive "after a click on the maximize button of $1"
    [ "$(view "$1")" = "$before" ] || fail "$1 went from $before to $(view "$1")"
}

# Whether the window's picture changes (a running machine redraws it every
# 10 ms): two screenshots a moment apart, a few times over on a loaded
# machine.
drawing() {
    (
        cd "$runtime"
        for _ in 1 2 3 4 5; do
            rm -f wayland-screenshot-*.png
            weston-screenshooter && sleep 0.3 && weston-screenshooter
            [ "$(md5sum wayland-screenshot-*.png | cut -d' ' -f1 | uniq | wc -l)" -eq 2 ] && exit 0
        done
        exit 1
    )
}
# A shortcut of the compositor itself (Weston's desktop shell: Super+Shift+M
# maximizes the focused window, Super+Shift+F makes it full screen).
shortcut() {
    local before
    before=$(view "$main")
    xdotool key "$1"
    sleep 1
    alive "after $1"
    [ "$(view "$main")" = "$before" ] || fail "after $1 the window went from $before to $(view "$main")"
    drawing || fail "the window stopped drawing after $1"
}

main='★★★中华人民共和国Quorvela★★★'
env -u DISPLAY QT_QPA_PLATFORM=wayland "$program" 2>"$log" &
pid=$!
wait_for "$main"
sleep 0.5
maximize "$main"
# 红球启动, where the page lays it out, so that the window draws all along.
read -r x1 y1 x2 y2 <<<"$(view "$main")"
xdotool mousemove $((x1 + 284)) $((y1 + 144)) click 1
sleep 0.3
drawing || fail "the red machine did not start"
shortcut super+shift+m
shortcut super+shift+f
maximize "$main"
# A click on the window (its first page's frame) gives it the keyboard.
focus_main() {
    read -r x1 y1 x2 y2 <<<"$(view "$main")"
    xdotool mousemove $(((x1 + x2) / 2)) $((y1 + 100)) click 1
    sleep 1
}
# 关于... from the Help menu by the keyboard; again if the first keys came
# before the window had the keyboard.
for _ in 1 2 3; do
    focus_main
    xdotool key alt+h
    sleep 0.6
    xdotool key Return
    for _ in $(seq 30); do [ -n "$(view '关于')" ] && break 2; sleep 0.1; done
    xdotool key Escape
done
wait_for '关于'
sleep 0.5
maximize '关于'
# Minimised from its title bar (the button left of maximize), About comes
# back when the user turns to the main window, which it blocks.
read -r x1 y1 x2 y2 <<<"$(view '关于')"
xdotool mousemove $((x2 - 8 - 18 - 5 - 18 - 5 - 9)) $((y1 + 15)) click 1
for _ in $(seq 30); do [ -z "$(view '关于')" ] && break; sleep 0.1; done
[ -z "$(view '关于')" ] || fail "About was not minimised"
focus_main
[ -n "$(view '关于')" ] || fail "About did not come back over the main window"
xdotool key Return
for _ in $(seq 50); do [ -z "$(view '关于')" ] && break; sleep 0.1; done
[ -z "$(view '关于')" ] || fail "About is still open"
alive "after About closed"
for _ in 1 2 3; do
    focus_main
    xdotool key alt+f
    sleep 0.6
    xdotool key q
    for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break 2; sleep 0.1; done
    xdotool key Escape
done
status=0
kill -0 "$pid" 2>/dev/null && fail "still running after 退出"
wait "$pid" || status=$?
pid=
if [ "$status" -ne 0 ] || grep -q -E 'Sanitizer|Protocol error' "$log"; then
    fail "ended with status $status:"
fi
echo "wayland input ok"

#!/usr/bin/env bash
# The program under a desktop's platform theme, qt6ct, set to a 16-point
# font and a dark palette: the platform theme applies them after the program
# has set its own. On a real X server, the window keeps the size it has
# without a platform theme, before and after a theme is chosen from the
# menu (设置 → 更改界面 → 天蓝, from the keyboard); 退出 ends the program with
# status 0.
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/session.sh"
in_session 1280x1024 "$0" "$program"

plugin=$(ls /usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so 2>/dev/null | head -1)
[ -n "$plugin" ] || { echo "qt6ct is not installed (scripts/setup.sh test installs it)"; exit 1; }

log=$XDG_RUNTIME_DIR/program.log
pid=
finish() { [ -z "$pid" ] || kill "$pid" 2>/dev/null || true; }
trap finish EXIT
fail() { echo "$*"; cat "$log"; exit 1; }
window() { xdotool search --name '中华人民共和国' 2>/dev/null | head -1; }
started() {
    pid=$!
    for _ in $(seq 100); do
        [ -n "$(window)" ] && return 0
        sleep 0.1
    done
    fail "no window"
}
size() { xwininfo -id "$(window)" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -sd x; }
keys() {
    xdotool windowfocus --sync "$(window)"
    sleep 0.3
    for k in "$@"; do xdotool key "$k"; sleep 0.3; done
}
ended() {
    local status=0
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "still running after 退出"
    wait "$pid" || status=$?
    pid=
    ended_cleanly "$log" "$status" || exit $?
}

# The size on a plain desktop.
QT_QPA_PLATFORMTHEME= "$program" 2>"$log" &
started
plain=$(size)
keys alt+f q
ended

# qt6ct's own settings, in a configuration folder of the session's own.
config=$XDG_RUNTIME_DIR/config
mkdir -p "$config/qt6ct"
cat >"$config/qt6ct/qt6ct.conf" <<CONF
[Appearance]
custom_palette=true
color_scheme_path=$(ls /usr/share/qt6ct/colors/darker.conf)
style=Fusion

[Fonts]
general="DejaVu Sans,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="DejaVu Sans Mono,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
CONF
XDG_CONFIG_HOME=$config QT_QPA_PLATFORMTHEME=qt6ct QT_LOGGING_RULES=qt6ct.debug=true "$program" 2>"$log" &
started
sleep 1 # qt6ct applies its settings once the event loop runs
grep -q 'using qt6ct plugin' "$log" || fail "qt6ct was not loaded"
[ "$(size)" = "$plain" ] || fail "under qt6ct the window is $(size), on a plain desktop $plain"
keys alt+s Right Return
sleep 0.5
[ "$(size)" = "$plain" ] || fail "after a theme change under qt6ct the window is $(size), on a plain desktop $plain"
keys alt+f q
ended
echo "platform theme session ok: $plain"

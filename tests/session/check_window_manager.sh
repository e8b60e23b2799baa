#!/usr/bin/env bash
# The program under a real window manager (Openbox) on a small screen,
# 1024x600, driven as a user would: the window with its frame lies wholly on
# the screen (its status bar visible); About, minimised from its title bar
# and the main window brought back as a taskbar would, comes back with it,
# and Return closes it; 退出 ends the program with status 0, and so does
# every other way of ending it, with a machine running: the window
# manager's close (Alt+F4, and Close in its window menu), SIGTERM and
# SIGINT; SIGINT ignored by whatever started it stays ignored.
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/session.sh"
in_session 1024x600 "$0" "$program"

# Openbox's own keys for closing a window and for its window menu.
cat >"$XDG_RUNTIME_DIR/openbox.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
    <keybind key="A-space"><action name="ShowMenu"><menu>client-menu</menu></action></keybind>
  </keyboard>
</openbox_config>
XML
openbox --sm-disable --config-file "$XDG_RUNTIME_DIR/openbox.xml" >/dev/null 2>&1 &
wm=$!
log=$XDG_RUNTIME_DIR/program.log
pid=
finish() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    kill "$wm" 2>/dev/null || true
}
trap finish EXIT
# The frame's outer edges, from the window's place and the window
# manager's account of its frame.
frame_bottom() {
    local id=$1 y h top bottom
    y=$(xwininfo -id "$id" | sed -n 's/.*Absolute upper-left Y: *//p')
    h=$(xwininfo -id "$id" | sed -n 's/.*Height: *//p')
    read -r _ _ top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo $((y + h + bottom)) $((y - top))
}

sleep 0.5
"$program" 2>"$log" &
pid=$!
wait_for '中华人民共和国'
main=$(window '中华人民共和国')
sleep 1
read -r bottom top < <(frame_bottom "$main")
[ "$top" -ge 0 ] && [ "$bottom" -le 600 ] || fail "the frame spans $top to $bottom on a 600-px screen"

keys "$main" alt+h Return
wait_for '^关于$'
about=$(window '^关于$')
xdotool windowminimize --sync "$about"
xdotool windowactivate "$main" 2>/dev/null || true
for _ in $(seq 50); do [ -n "$(window '^关于$')" ] && break; sleep 0.1; done
[ -n "$(window '^关于$')" ] || fail "About did not come back with the main window"
keys "$(window '^关于$')" Return
gone '^关于$'
keys "$main" alt+f q
program_ends "$pid" 退出 "$log"
pid=

# The red machine is pressed as a screen reader would, over AT-SPI, its bus
# started before the program, as a desktop starts it. The window menu's
# last item is Close.
close_key() { keys "$main" alt+F4; }
window_menu_close() { keys "$main" alt+space Up Return; }
sigterm() { kill -TERM "$pid"; }
sigint() { kill -INT "$pid"; }
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
for way in close_key window_menu_close sigterm sigint; do
    # SIGINT not ignored, as a desktop starts it (a background job of this
    # shell ignores it).
    (
        trap - INT
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program"
    ) 2>"$log" &
    pid=$!
    wait_for '中华人民共和国'
    main=$(window '中华人民共和国')
    /usr/bin/python3 "$(dirname "$0")/../support/control.py" press PUSH_BUTTON 红球启动 30 || fail "红球启动 not pressed"
    $way
    program_ends "$pid" "$way" "$log"
    pid=
done

# Started with SIGINT ignored, as a background job of this shell is, it
# keeps ignoring it (given a second to act on it), and 退出 ends it.
"$program" 2>"$log" &
pid=$!
wait_for '中华人民共和国'
main=$(window '中华人民共和国')
sigint
sleep 1
kill -0 "$pid" 2>/dev/null || fail "SIGINT, ignored when the program started, ended it"
keys "$main" alt+f q
program_ends "$pid" 退出 "$log"
pid=
echo "window manager session ok"

#!/usr/bin/env bash
# The program under desktops' platform themes, which apply their font and
# palette after the program has set its own: qt6ct set to a 16-point font
# and a dark palette, and KDE Plasma's, with its defaults and with a 16-point
# font and Breeze Dark, where the release builds it for Qt 6. On a real X
# server, the window keeps the size it has without a platform theme, before
# and after a theme is chosen from the menu (设置 → 更改界面 → 天蓝, from
# the keyboard): it draws the same pixels as there, at the start and after
# that change; 退出 ends the program with status 0. `look` takes and
# compares the screenshots, which stay in SHOTS.
#   check_platform_theme.sh PROGRAM LOOK SHOTS
set -euo pipefail
program=$1 look=$2 shots=$3
source "$(dirname "$0")/../support/session.sh"
in_session 1280x1024 "$0" "$program" "$look" "$shots"

plugin() { ls /usr/lib/*/qt6/plugins/platformthemes/"$1" 2>/dev/null | head -1; }
[ -n "$(plugin libqt6ct.so)" ] || { echo "qt6ct is not installed (scripts/setup.sh test installs it)"; exit 1; }

log=$XDG_RUNTIME_DIR/program.log
pid=
finish() { [ -z "$pid" ] || kill "$pid" 2>/dev/null || true; }
trap finish EXIT
started() {
    pid=$!
    wait_for 中华人民共和国
}
size() { xwininfo -id "$(window)" | sed -n 's/.*Width: *//p; s/.*Height: *//p' | paste -sd x; }
# The window's place on the screen: x y w h.
place() { xwininfo -id "$(window)" | sed -n 's/.*Absolute upper-left [XY]: *//p; s/.*Width: *//p; s/.*Height: *//p' | paste -sd ' '; }
shot() { QT_QPA_PLATFORMTHEME= "$look" shot "$shots/$1.png"; }
# Fails unless shot $1 shows the window as shot $2 does.
same() {
    # shellcheck disable=SC2046
    "$look" same "$shots/$1.png" "$shots/$2.png" $(place) >"$shots/diff" \
        || fail "$3 the window does not look as on a plain desktop: $(cat "$shots/diff") (shots in $shots)"
}
rm -rf "$shots"
mkdir -p "$shots"
ended() {
    program_ends "$pid" 退出 "$log"
    pid=
}

# The size and look on a plain desktop, at the start and after a theme change.
QT_QPA_PLATFORMTHEME= "$program" 2>"$log" &
started
sleep 1
plain=$(size)
shot plain-start
keys "$(window)" alt+s Right Return
sleep 0.5
shot plain-changed
keys "$(window)" alt+f q
ended

# The program under platform theme $1 (with XDG_CONFIG_HOME=$2): the theme
# is loaded, and the window keeps its plain size, then after a theme change.
check_theme() {
    XDG_CONFIG_HOME=$2 QT_QPA_PLATFORMTHEME=$1 QT_LOGGING_RULES=qt.core.library.debug=true "$program" 2>"$log" &
    started
    sleep 1 # the platform theme applies its settings once the event loop runs
    grep -q "platformthemes/.*loaded library" "$log" || fail "the platform theme $1 was not loaded"
    [ "$(size)" = "$plain" ] || fail "under $1 ($2) the window is $(size), on a plain desktop $plain"
    shot theme-start
    same theme-start plain-start "under $1 ($2)"
    keys "$(window)" alt+s Right Return
    sleep 0.5
    [ "$(size)" = "$plain" ] || fail "after a theme change under $1 ($2) the window is $(size), on a plain desktop $plain"
    shot theme-changed
    same theme-changed plain-changed "after a theme change under $1 ($2)"
    keys "$(window)" alt+f q
    ended
}

# qt6ct's own settings, in a configuration folder of the session's own.
config=$XDG_RUNTIME_DIR/qt6ct-16pt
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
check_theme qt6ct "$config"

# KDE Plasma's, as a Plasma 6 desktop runs a Qt 6 program: with nothing set
# (Noto Sans 10), then with 16-point fonts and Breeze Dark.
if [ -z "$(plugin KDEPlasmaPlatformTheme6.so)" ]; then
    echo "KDE's platform theme for Qt 6 is not built for this release (plasma-integration is Qt 5's here): not checked"
else
    mkdir -p "$XDG_RUNTIME_DIR/kde-defaults"
    check_theme kde "$XDG_RUNTIME_DIR/kde-defaults"
    config=$XDG_RUNTIME_DIR/kde-16pt
    mkdir -p "$config"
    font="Noto Sans,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
    cat >"$config/kdeglobals" <<CONF
[General]
ColorScheme=BreezeDark
font=$font
menuFont=$font
toolBarFont=$font
smallestReadableFont=$font

[KDE]
widgetStyle=Breeze
CONF
    check_theme kde "$config"
fi
echo "platform theme session ok: $plain"

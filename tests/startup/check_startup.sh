#!/usr/bin/env bash
# How the program starts where it cannot do its work: without a graphical
# session it says so in one plain line and exits 1 (but where a platform
# fails for another reason, Qt's own words say which; a display named but
# not there is named); where no font can show
# Chinese it names the package to install, and the window still opens.
set -euo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$scratch/err" >/dev/null || status=$?
if [ "$status" -ne 1 ] || [ "$(wc -l <"$scratch/err")" -ne 1 ] || ! grep -q '图形会话' "$scratch/err"; then
    echo "without a session: exit $status, said:"; cat "$scratch/err"; exit 1
fi
# No Wayland display, and the platform tried next fails for another reason
# (here it does not exist): that reason is said, not the missing session.
status=0
env -u DISPLAY WAYLAND_DISPLAY=nowhere QT_QPA_PLATFORM='wayland;nonesuch' "$program" 2>"$scratch/err" >/dev/null \
    || status=$?
if [ "$status" -eq 0 ] || grep -q '图形会话' "$scratch/err" || ! grep -q 'nonesuch' "$scratch/err"; then
    echo "without Wayland and the next platform: exit $status, said:"; cat "$scratch/err"; exit 1
fi

# A display named but not there: the line names it.
status=0
env -u WAYLAND_DISPLAY DISPLAY=:65000 QT_QPA_PLATFORM=xcb "$program" 2>"$scratch/err" >/dev/null || status=$?
if [ "$status" -ne 1 ] || [ "$(wc -l <"$scratch/err")" -ne 1 ] || ! grep -q '无法连接到图形会话（DISPLAY=:65000）' "$scratch/err"; then
    echo "with a display that is not there: exit $status, said:"; cat "$scratch/err"; exit 1
fi

# Fontconfig sees a single Latin face only.
latin=$(fc-match -f '%{file}' 'DejaVu Sans')
cat >"$scratch/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$(dirname "$latin")</dir>
  <cachedir>$scratch/cache</cachedir>
</fontconfig>
CONF
status=0
FONTCONFIG_FILE="$scratch/fonts.conf" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch" \
    timeout 5 "$program" 2>"$scratch/err" >/dev/null || status=$?
# 124: still running when the time was up, so the window opened.
if [ "$status" -ne 124 ] || ! grep -q 'apt-get install fonts-noto-cjk' "$scratch/err"; then
    echo "without a Chinese font: exit $status, said:"; cat "$scratch/err"; exit 1
fi
echo "start-up messages ok"

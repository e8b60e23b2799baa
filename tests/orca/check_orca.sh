#!/usr/bin/env bash
# A blind user's session with the real screen reader: Orca on a real X server
# (Xvfb), with its own session bus and accessibility bus, the program driven
# by real key presses only, and what Orca says checked in its transcript:
#
# - the window is named without the caption's stars;
# - Tab reaches every control of the first page with its name and role, the
#   empty result boxes included;
# - a start is heard as the draw button taking the focus, a take as the ball
#   taken, the take that finishes a draw as the whole draw in the order of its
#   result box, and a running machine says nothing at all;
# - pages 2 and 3 are heard on their first visit, and Orca's review of every
#   page reads all its controls, the first page's again after the others;
# - the About dialog is heard with its whole text, the instructions dialog by
#   its name 说明.
#
# check_orca.sh PROGRAM [TRANSCRIPT_DIR]: with TRANSCRIPT_DIR, the whole
# transcript and those of the double-colour and the permutation draws are
# kept there.
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
if [ -z "${QUORVELA_IN_ORCA_SESSION:-}" ]; then
    keep=${2:+$(realpath -m "$2")}
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    export QUORVELA_IN_ORCA_SESSION=1 QUORVELA_ORCA_WORK=$work QUORVELA_ORCA_KEEP=$keep
    xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- bash "$0" "$program"
    exit
fi

# Orca's settings, and everything else it or Qt keeps, are the test's own.
work=$QUORVELA_ORCA_WORK
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config \
    XDG_CACHE_HOME=$work/cache GSETTINGS_BACKEND=memory LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$work/prefs"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
heard=$work/transcript.txt
: >"$heard"

pids=()
# Ends what the test started, the last started first (Orca talks to the bus
# as it stops), each by its own process id; what does not end soon is killed.
stop_all() {
    local i pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "${QUORVELA_ORCA_KEEP:-}" ]; then
        mkdir -p "$QUORVELA_ORCA_KEEP"
        cp "$heard" "$QUORVELA_ORCA_KEEP/session.txt"
        cp "$work/orca.log" "$QUORVELA_ORCA_KEEP/"
    fi
}
trap stop_all EXIT

for launcher in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$launcher" ] && break
done
"$launcher" --launch-immediately &
pids+=($!)
# Orca speaks through a speech server of the test's own, which writes down
# what it is asked to say and when: no audio, and nothing of Orca's own
# internals to lean on.
speech=$work/speech.sock
/usr/bin/python3 "$here/speech_server.py" "$speech" "$heard" &
pids+=($!)
for _ in $(seq 100); do [ -S "$speech" ] && break; sleep 0.1; done
export SPEECHD_ADDRESS=unix_socket:$speech
# Orca as it is started from a desktop, with settings of the test's own, in
# a process namespace of its own: Orca refuses to start beside another Orca
# of the same user, such as the developer's own.
namespace=(unshare --pid --fork --mount-proc)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --pid --fork --mount-proc)
"${namespace[@]}" orca --user-prefs "$work/prefs" >"$work/orca.log" 2>&1 &
pids+=($!)

# Says what failed and everything Orca said, on stderr: a failure inside a
# command substitution must not vanish into a variable.
fail() {
    {
        echo "FAILED: $*"
        echo "---- what Orca said"
        cat "$heard"
        echo "---- the program's output"
        cat "$work/program.log" 2>/dev/null || true
    } >&2
    trap - EXIT
    stop_all
    exit 1
}

# What Orca said, one utterance a line, without the key echo ("tab", "space").
# Key echo is the name of a key the test presses, alone.
said() {
    awk -F'\t' '$2 == "SPEAK" && tolower($3) !~ /^((left |right )?(control|alt|shift)|tab|space|plus|escape|return|enter|down|up|[hq])$/ { print $3 }' "$heard"
}
# Every utterance, key echo included, for the transcripts kept.
spoken() { grep -c $'\tSPEAK\t' "$heard" || true; }
mark=0
# Marks the transcript: the checks after it look only at what is said later.
from_now() { mark=$(said | wc -l); }
since() { said | tail -n +$((mark + 1)); }
# Waits until Orca, since the mark, says a line that matches the regular
# expression; prints the line.
listen() {
    local line
    for _ in $(seq "${tries:-100}"); do
        line=$(since | grep -E -m1 -- "$1" || true)
        if [ -n "$line" ]; then
            printf '%s\n' "$line"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
hear() { listen "$1" || fail "${2:-did not hear /$1/}"; }
press() {
    from_now
    xdotool key --clearmodifiers "$@"
}
# Tab until Orca says a line that matches the regular expression, as the
# focus lands on that control (unless the focus is already there).
focused() { said | grep -E "(push button|text|radio button|panel|page tab list)\.?$" | tail -1; }
tab_to() {
    focused | grep -qE -- "$1" && return 0
    for _ in $(seq 16); do
        press Tab
        hear . "Tab reached a control that said nothing" >/dev/null
        sleep 0.3 # the rest of what the focus says
        since | grep -qE -- "$1" && return 0
    done
    fail "Tab never reached /$1/"
}
# Opens the Help menu. Orca may skip the menu's first item while it is
# still busy with the window coming back from a dialog; then the menu opens
# again.
help_menu() {
    for _ in 1 2 3; do
        # Alt held down a moment: a busy screen reader delays key events.
        from_now
        xdotool keydown alt
        sleep 0.3
        xdotool key h
        sleep 0.3
        xdotool keyup alt
        tries=30 listen '^关于' >/dev/null && return 0
        xdotool key Escape
        sleep 1
    done
    fail "the Help menu was not heard"
}
# Orca's review of the whole window, line by line (its double press of
# keypad plus), once it has read to the status bar.
review() {
    from_now
    xdotool key --delay 150 KP_Add KP_Add
    hear "版本：" >/dev/null
}

hear '^Screen reader on' "Orca did not start" >/dev/null
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '中华人民共和国' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window"
xdotool windowfocus --sync "$window"
hear '^中华人民共和国Quorvela frame' "the window is not heard by its name without stars" >/dev/null
hear 'page tab list' >/dev/null

# The first page by Tab, empty result boxes included, to 红球启动.
from_now
tab_to '^红球启动 push button'
for box in 红球出球结果 蓝球出球结果; do
    said | grep -qx "$box read only text\.\?" || fail "the empty box $box was not heard"
done

# A double-colour draw: start, six takes, start blue, one take, save.
double_from=$(spoken)
press space
hear '^红球出球 push button' "the red start was not heard" >/dev/null
# The machine runs: nothing is said, whatever the ticks show.
sleep 1
[ -z "$(since | grep -v '^红球出球 push button')" ] || fail "something was said while the red machine ran"
balls=()
for take in 1 2 3 4 5; do
    press space
    balls+=("$(hear '^notification [0-9]{2}\.?$' "take $take was not heard" | grep -oE '[0-9]{2}')")
done
press space
finished=$(hear '^notification [0-9]{2}，红球出球结果( [0-9]{2}){6}\.?$' "the finished red draw was not heard")
balls+=("$(echo "$finished" | sed -E 's/^notification ([0-9]{2}).*/\1/')")
[ "$(echo "$finished" | sed -E 's/.*红球出球结果 //; s/\.$//')" = "${balls[*]}" ] ||
    fail "the finished draw, $finished, is not the balls heard: ${balls[*]}"
tab_to '^蓝球启动 push button'
press space
hear '^蓝球出球 push button' "the blue start was not heard" >/dev/null
press space
blue=$(hear '^notification [0-9]{2}，蓝球出球结果 [0-9]{2}\.?$' "the blue take was not heard" | sed 's/\.$//')
tab_to '^保存结果 push button'
press space
sleep 0.5
double_to=$(spoken)

# Review: the first page whole, its displays reading the balls they settled on.
review
red="${balls[*]}"
for line in "^${balls[5]} ${blue: -2}$" '^红球启动$' '^蓝球启动$' '出球结果：' "^${red// /  } " \
    '^红球出球 蓝球出球$' '^保存结果 清空$' '福利彩票双色球：'; do
    since | grep -qE -- "$line" || fail "the review of page 1 lacks /$line/"
done

# Page 2, first visit: the focus lands on its game list, as on any visit.
press ctrl+Tab
hear '^请选择彩票种类 panel' "page 2 was not heard on its first visit" >/dev/null
hear 'radio button' >/dev/null
review
for line in '^ok$' '启动摇奖机' '^组合彩票出球结果$' '^保存结果 清空$'; do
    since | grep -qE -- "$line" || fail "the review of page 2 lacks /$line/"
done

# Page 3, first visit, and a permutation draw: 体育彩票排列3, three digits.
press ctrl+Tab
hear '^请选择排列球种类 panel' "page 3 was not heard on its first visit" >/dev/null
hear '体育彩票排列3' >/dev/null
perm_from=$(spoken)
press space
hear '^selected radio button|^selected' >/dev/null
tab_to '^启动摇奖机 push button'
press space
hear '^出     球 push button' "the digit start was not heard" >/dev/null
digits=()
for take in 1 2; do
    press space
    digits+=("$(hear '^notification [0-9]\.?$' "digit $take was not heard" | grep -oE '[0-9]')")
done
press space
row=$(hear '^notification [0-9]，排列彩票出球结果( [0-9]){3}\.?$' "the finished row was not heard")
digits+=("$(echo "$row" | sed -E 's/^notification ([0-9]).*/\1/')")
[ "$(echo "$row" | sed -E 's/.*排列彩票出球结果 //; s/\.$//')" = "${digits[*]}" ] ||
    fail "the finished row, $row, is not the digits heard: ${digits[*]}"
tab_to '^保存结果 push button'
press space
sleep 0.5
perm_to=$(spoken)

# Back on page 1 after the others, its review still reads all its controls.
press ctrl+Tab
hear 'push button|text' >/dev/null
review
for line in '^红球启动$' '^蓝球启动$' '^红球出球 蓝球出球$' '福利彩票双色球：'; do
    since | grep -qE -- "$line" || fail "the review of page 1, seen again, lacks /$line/"
done

# Every take was heard once, and nothing else was announced.
[ "$(said | grep -c '^notification')" -eq 10 ] || fail "not one announcement per take"

# The dialogs.
help_menu
press Return
hear '^关于 dialog Quorvela.*感谢' "the About dialog was not heard with its whole text" >/dev/null
hear '^确定 push button' >/dev/null
press Return
gone() {
    for _ in $(seq 50); do
        [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
        sleep 0.1
    done
    fail "the dialog $1 did not close"
}
gone '^关于$'
# Without a window manager the focus returns to the window by hand.
from_now
xdotool windowfocus --sync "$window"
hear '(push button|text|radio button)\.?$' >/dev/null
sleep 0.5 # Orca done with the window coming back, before the menu opens
help_menu
press Down
hear '^说明' >/dev/null
press Return
hear '^说明 dialog' "the instructions dialog was not heard as 说明" >/dev/null
press Return
gone '^Form4$'
said | grep -q 'Form4' && fail "Orca said the instructions dialog's caption Form4"
said | grep -q '★★★中华' && fail "Orca said the window's stars"
grep -qE 'Sanitizer|runtime error' "$work/program.log" && fail "the sanitizers reported an error"

if [ -n "${QUORVELA_ORCA_KEEP:-}" ]; then
    mkdir -p "$QUORVELA_ORCA_KEEP"
    grep $'\tSPEAK\t' "$heard" | sed -n "$((double_from + 1)),${double_to}p" >"$QUORVELA_ORCA_KEEP/double-colour.txt"
    grep $'\tSPEAK\t' "$heard" | sed -n "$((perm_from + 1)),${perm_to}p" >"$QUORVELA_ORCA_KEEP/permutation.txt"
fi
echo "orca ok: red ${balls[*]}, blue ${blue: -2}, row ${digits[*]}"
trap - EXIT
stop_all
exit 0

#!/usr/bin/env bash
# A blind user's session with the real screen reader: Orca on a real X server
# (Xvfb), with its own session bus and accessibility bus, the program driven
# by real key presses only, and what Orca says checked in the transcript of
# its speech server:
#
# - the window is named without the caption's stars;
# - Tab reaches every control of the first page with its name and role, the
#   empty result boxes included;
# - Enter on a start button starts; a start is heard as the draw button
#   taking the focus (on the game pages with the game it runs), a take as the
#   ball taken, and a running machine says nothing at all;
# - the take that finishes a draw says its ball, then the whole draw, then
#   the control the focus went to, none of them cut short;
# - a save says the line it saved, a second save that it saved it again; a
#   refused save's message is heard with its title, without the dots;
#   清空 says what it did, and Ctrl+Z in the log brings the lines back;
# - a result box holding a draw is heard with its text, and not with the
#   selection it makes as the focus arrives and drops as it leaves;
# - pages 2 and 3 are heard on their first visit, named as their tabs with
#   the control the focus lands on, uncut, the game list named once (not
#   again on each arrow);
#   a game picked in the middle of a draw says that the draw keeps its game;
#   a page shown again with a draw that the change of page halted says so;
# - Orca's review of every page reads all its controls, the first page's
#   again after the others;
# - a start over an unfinished draw says first the balls it throws away;
# - menu items are heard without their trailing dots (关于... as 关于);
# - the About dialog is heard with its whole text, once, the instructions
#   dialog by its name 说明 and its text in whole words;
# - on the braille line (brltty, on a display of the test's own), each
#   take's ball, the finished draws whole (and still there after the new
#   focus, where the screen reader's order allows), the save and a halted
#   draw.
#
# The words Orca adds of its own (role names, "notification") differ between
# its releases; the checks allow for them.
#
# check_orca.sh PROGRAM [TRANSCRIPT_DIR]: with TRANSCRIPT_DIR, the whole
# transcript and those of the double-colour and the permutation draws are
# kept there.
set -euo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
if [ -z "${QUORVELA_IN_SESSION:-}" ]; then
    export QUORVELA_ORCA_KEEP=${2:+$(realpath -m "$2")}
fi
source "$here/../support/session.sh"
in_session 1280x1024 "$0" "$program"

# Orca's settings, and everything else it or Qt keeps, are the test's own.
work=$XDG_RUNTIME_DIR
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
        cp "$work/orca.log" "$lines" "$work/brltty.log" "$QUORVELA_ORCA_KEEP/"
    fi
}
trap stop_all EXIT

# Says what failed and everything Orca said, on stderr: a failure inside a
# command substitution must not vanish into a variable.
fail() {
    {
        echo "FAILED: $*"
        echo "---- what Orca said"
        cat "$heard"
        echo "---- what the braille line showed"
        cat "$lines"
        echo "---- the program's output"
        cat "$work/program.log" 2>/dev/null || true
    } >&2
    trap - EXIT
    stop_all
    exit 1
}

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
# Braille as a deafblind user reads it: brltty, on a display of the test's
# own that writes down each line brltty shows, reached by Orca through
# BrlAPI at an address of the test's own.
lines=$work/braille.txt
: >"$lines"
brlapi=$((1000 + $$ % 30000))
while [ -e "/var/lib/BrlAPI/$brlapi" ]; do brlapi=$((brlapi + 1)); done
mkdir -p "$work/brltty"
/usr/bin/python3 "$here/braille_display.py" "$lines" brltty -n -e -f /dev/null -W "$work/brltty" -U "$work/brltty" \
    -P "$work/brltty/pid" -x no -s no -A "host=:$brlapi,auth=none" >"$work/brltty.log" 2>&1 &
pids+=($!)
export BRLAPI_HOST=:$brlapi
# Orca as it is started from a desktop, with settings of the test's own, in
# a process namespace of its own: Orca refuses to start beside another Orca
# of the same user, such as the developer's own or another test's. In a
# chroot, whose root is no mount point, the namespace's mounts keep the
# propagation they have, as long as that is private.
namespace=(unshare --pid --fork --mount-proc)
[ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --pid --fork --mount-proc)
if ! "${namespace[@]}" true 2>/dev/null; then
    if grep ' /proc ' /proc/self/mountinfo | grep -q ' shared:'; then
        fail "no process namespace of its own can be made for Orca here"
    fi
    namespace+=(--propagation unchanged)
fi
"${namespace[@]}" orca --user-prefs "$work/prefs" >"$work/orca.log" 2>&1 &
pids+=($!)

# What Orca said, one utterance a line (a single character goes to the
# speech server as one), without the key echo ("tab", "space"): the name of
# a key the test presses, alone.
key_echo='^((left |right )?(control|alt|shift)|tab|space|plus|escape|return|enter|down|up|z|[hq])$'
said() {
    awk -F'\t' -v echo="$key_echo" '($2 == "SPEAK" || $2 == "CHAR") && tolower($3) !~ echo { print $3 }' "$heard"
}
# Every utterance, key echo included, for the transcripts kept.
spoken() { grep -cE $'\t(SPEAK|CHAR)\t' "$heard" || true; }
mark=0 line_mark=0
# Marks the transcripts: the checks after it look only at what is said, and
# shown on the braille line, later.
from_now() {
    mark=$(said | wc -l)
    line_mark=$(wc -l <"$lines")
}
since() { said | tail -n +$((mark + 1)); }
# What the braille line showed since the mark, a line each.
shown() { tail -n +$((line_mark + 1)) "$lines" | cut -f3; }
# Waits until the braille line, since the mark, shows the text $1 whole, as
# the line's whole text: what a deafblind user reads of what was said.
showed() { shown | grep -qxF -- "$1"; }
on_line() { within 50 showed "$1" || fail "${2:-the braille line never showed $1}; it showed: $(shown | paste -sd'|')"; }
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
# What the program announces, with or without a role word before it.
announced() { printf '^(notification )?%s\\.?$' "$1"; }
# Waits until Orca has said nothing new for a moment: done with what the
# last key made it say.
settle() {
    local before now
    before=$(wc -l <"$heard")
    for _ in $(seq 50); do
        sleep 0.3
        now=$(wc -l <"$heard")
        [ "$now" = "$before" ] && return 0
        before=$now
    done
}
press() {
    from_now
    xdotool key --clearmodifiers "$@"
}
# Tab until Orca says a line that matches the regular expression, as the
# focus lands on that control (unless the focus is already there).
focused() { said | grep -E "((push )?button|text|radio button|panel|page tab( list)?)\.?$" | tail -1; }
tab_to() {
    focused | grep -qE -- "$1" && return 0
    for _ in $(seq 16); do
        press "${2:-Tab}"
        hear . "Tab reached a control that said nothing" >/dev/null
        settle
        since | grep -qE -- "$1" && return 0
    done
    fail "Tab never reached /$1/"
}
# From the mark on: "cut" if, between the first utterance that matches $1 or
# $2 and the next that matches the other, speech was cancelled.
cut_between() {
    awk -F'\t' -v one="$1" -v two="$2" -v skip="$mark" -v echo="$key_echo" '
        ($2 == "SPEAK" || $2 == "CHAR") && tolower($3) !~ echo { n++ }
        n <= skip { next }
        !other && $2 != "CANCEL" && $3 ~ one { other = two; next }
        !other && $2 != "CANCEL" && $3 ~ two { other = one; next }
        other && $2 != "CANCEL" && $3 ~ other { exit }
        other && $2 == "CANCEL" { print "cut"; exit }' "$heard"
}
# From the mark on: how many utterances that match $1 were heard, that is,
# not cancelled within a fifth of a second of their start (a speech cut so
# soon says nothing a person hears).
heard_times() {
    awk -F'\t' -v pattern="$1" -v skip="$mark" -v echo="$key_echo" '
        ($2 == "SPEAK" || $2 == "CHAR") && tolower($3) !~ echo { n++ }
        n <= skip { next }
        $2 == "CANCEL" { for (i in at) if ($1 - at[i] >= 0.2) heard++; delete at; next }
        ($2 == "SPEAK" || $2 == "CHAR") && n > skip && $3 ~ pattern { at[n] = $1 }
        END { for (i in at) heard++; print heard + 0 }' "$heard"
}
# From the mark on: succeeds when the last utterance that matches $1 was
# cancelled within a fifth of a second by Orca's echo of the key $2, which
# reached Orca after what the key opened; prints those lines.
cut_by_echo() {
    awk -F'\t' -v pattern="$1" -v key="$2" -v skip="$mark" -v echo="$key_echo" '
        ($2 == "SPEAK" || $2 == "CHAR") && tolower($3) !~ echo { n++ }
        n <= skip { next }
        ($2 == "SPEAK" || $2 == "CHAR") && $3 ~ pattern { start = $1; seen = $0; state = 1; next }
        state == 1 && $2 == "CANCEL" && $1 - start < 0.2 { seen = seen " | " $0; state = 2; next }
        state == 2 && $2 == "SPEAK" && tolower($3) == key { found = seen " | " $0 }
        $2 != "CANCEL" { state = 0 }
        END { if (found == "") exit 1; print found }' "$heard"
}
# What the braille line shows now.
line_now() { tail -n 1 "$lines" | cut -f3; }
line_is() { [ "$(line_now)" = "$1" ]; }
line_has() { line_now | grep -q -- "$1"; }
# Orca 43 presents events in the order the program sends them, and the
# program announces the ball before it moves the focus. Orca 48 cuts short
# whatever it is saying when the focus moves, so there the program moves
# the focus first and announces after it. Orca 51 (with Qt 6.11) speaks the
# announcement first and then the new focus, without cutting either: the
# order is not checked there, only that both are heard whole.
orca_release=$(orca --version | grep -oE '[0-9]+' | head -1)
if [ "$orca_release" -le 43 ]; then
    order=ball
elif [ "$orca_release" -le 50 ]; then
    order=focus
    echo "Orca $orca_release cuts speech short on a change of focus: the finishing take's new focus is expected before its ball"
else
    order=
    echo "Orca $orca_release speaks a finishing take's ball and its new focus in either order: the order is not checked"
fi
# The take that finishes a draw: its ball and the whole draw, and the
# control the focus went to, in the order above, none cut short by another.
finishing_take() {
    local draw=$1 focus=$2 line first
    local ball="^(notification )?[0-9]{1,2}，$draw"
    press "${3:-space}"
    line=$(hear "$(announced "[0-9]{1,2}，$draw( [0-9]{1,2})+")" "the finished $draw was not heard")
    hear "^$focus" "the focus on $focus was not heard after the draw" >/dev/null
    first=$(since | grep -E "$ball|^$focus" | head -1)
    if [ "$order" = ball ] && ! grep -qE "$ball" <<<"$first"; then
        fail "the focus on $focus was heard before the finished $draw"
    elif [ "$order" = focus ] && ! grep -qE "^$focus" <<<"$first"; then
        fail "the finished $draw was heard before the focus on $focus"
    fi
    [ -z "$(cut_between "$ball" "^$focus")" ] || fail "the finished $draw and the focus on $focus cut each other short"
    line=$(printf '%s\n' "$line" | sed -E 's/^(notification )?//; s/\.$//')
    # On braille, the draw stays on the line after the new focus, for the
    # user to read: a move of the focus ends a flashed message. Orca 43
    # must hear the draw first, so there its new focus follows it at once.
    if [ "$order" != ball ]; then
        within 50 line_is "$line" || true
        # Still there a moment later: not a flash the new focus took over.
        sleep 0.5
        line_is "$line" ||
            fail "the finished $draw did not stay on the braille line after the focus on $focus: it shows $(line_now)"
    fi
    printf '%s\n' "$line"
}
# Opens the Help menu, Alt held down as a person holds it: Orca passes a
# key on to the program only once it has looked at it, and a chord pressed
# at machine speed reaches the program as a lone Alt.
help_menu() {
    for _ in 1 2 3; do
        settle
        from_now
        xdotool keydown alt
        sleep 0.3
        xdotool key h
        sleep 0.3
        xdotool keyup alt
        tries=30 listen '^关于' >/dev/null && return 0
        xdotool key Escape
    done
    fail "the Help menu was not heard"
}
# Orca's review of the whole window, line by line (its double press of
# keypad plus), once it has read to the status bar. The keys go by their
# keycodes in the X server's own keymap: pressed by name on Debian
# testing's Xvfb, Orca 51 heard each as "left alt"; by keycode they are the
# keypad's keys to every Orca.
#
# Each review starts from a fresh look at the window, as a user gets by
# going into flat review and out again (keypad minus, twice): Orca 51 reads
# the window as it was at its first review for as long as it keeps that
# review, and takes the release of any later keypad plus for the end of
# the first one, so a review after Ctrl+Tab read the page the tab hid.
keycode() { xkbcomp -xkb "$DISPLAY" - 2>/dev/null | sed -n "s/^ *<$1> = \([0-9]*\);.*/\1/p"; }
kp_add=
kp_subtract=
review() {
    [ -n "$kp_add" ] || kp_add=$(keycode KPAD)
    [ -n "$kp_subtract" ] || kp_subtract=$(keycode KPSU)
    [ -n "$kp_add" ] && [ -n "$kp_subtract" ] || fail "the X server's keymap lacks the keypad's plus or minus"
    settle
    # Apart, so that Orca takes them for two presses, not a double one.
    xdotool key "$kp_subtract"
    sleep 0.8
    xdotool key "$kp_subtract"
    settle
    from_now
    xdotool key --delay 150 "$kp_add" "$kp_add"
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
hear '^中华人民共和国Quorvela( frame)?\.?$' "the window is not heard by its name without stars" >/dev/null
hear 'page tab' >/dev/null
settle

# The first page by Tab, empty result boxes included, to 红球启动.
from_now
tab_to '^红球启动 (push )?button'
for box in 红球出球结果 蓝球出球结果; do
    said | grep -qE "^$box read only text\.?$" || fail "the empty box $box was not heard"
done

# A double-colour draw: Enter starts red, six takes, start blue, one take,
# save twice.
double_from=$(spoken)
press Return
hear '^红球出球 (push )?button' "Enter on 红球启动 did not start the red machine" >/dev/null
# The machine runs: nothing is said, whatever the ticks show.
sleep 1
[ -z "$(since | grep -vE '^红球出球 (push )?button')" ] || fail "something was said while the red machine ran"
balls=()
for take in 1 2 3 4 5; do
    press space
    balls+=("$(hear "$(announced '[0-9]{2}')" "take $take was not heard" | grep -oE '[0-9]{2}')")
    on_line "${balls[-1]}" "take $take's ball was not on the braille line"
done
finished=$(finishing_take 红球出球结果 '蓝球启动 (push )?button')
on_line "$finished" "the finished red draw was not on the braille line whole"
balls+=("${finished:0:2}")
[ "${finished#*红球出球结果 }" = "${balls[*]}" ] ||
    fail "the finished draw, $finished, is not the balls heard: ${balls[*]}"
press space
hear '^蓝球出球 (push )?button' "the blue start was not heard" >/dev/null
blue=$(finishing_take 蓝球出球结果 '保存结果 (push )?button')
on_line "$blue" "the finished blue draw was not on the braille line whole"
blue=${blue: -2}
press space
line=$(hear "$(announced '已保存：福利彩票双色球：( [0-9]{2}){6} \+[0-9]{2}')" "the save was not heard" |
    sed -E 's/^(notification )?已保存：//; s/\.$//')
[ "$line" = "福利彩票双色球： $(printf '%s\n' "${balls[@]}" | sort | tr '\n' ' ')+$blue" ] ||
    fail "the save said $line, not the draw heard"
on_line "已保存：$line" "the save was not on the braille line whole"
press Return
hear "$(announced "再次保存：${line//+/\\+}")" "a second save did not say that it saved the draw again" >/dev/null
settle
double_to=$(spoken)

# Review: the first page whole, its displays reading the balls they settled on.
review
red="${balls[*]}"
for pattern in "^${balls[5]} $blue$" '^红球启动$' '^蓝球启动$' '出球结果：' "^${red// /  } " \
    '^红球出球 蓝球出球$' '^保存结果 清空$' '福利彩票双色球：'; do
    since | grep -qE -- "$pattern" || fail "the review of page 1 lacks /$pattern/"
done

# 清空 says what it did; Ctrl+Z in the log brings the lines back.
tab_to '^清空 (push )?button'
press space
hear "$(announced '已清空 2 行保存结果，在保存结果框中按 Ctrl\+Z 可恢复')" "清空 was not heard" >/dev/null
tab_to '^双色球保存结果' shift+Tab
press ctrl+z
hear "$(announced '已恢复保存结果')" "the undone 清空 was not heard" >/dev/null
settle

# On through the result boxes, which hold the draw: each is heard with its
# text, and nothing of the selection a box makes as the focus arrives.
before=$(said | wc -l)
tab_to '^红球启动 (push )?button'
through=$(said | tail -n +$((before + 1)))
grep -qE '^红球出球结果 read only text' <<<"$through" || fail "the red result box was not heard"
! grep -qiE 'selected' <<<"$through" || fail "a result box spoke of its selection: $(grep -iE 'selected' <<<"$through" | head -1)"

# A page entered by Ctrl+Tab is named as its tab, with the control the focus
# lands on, neither cut short; its tab is not said over them.
entered_page() {
    since | grep -qE "^$1( panel)?\.?$" || fail "the page $1 was not named as the focus entered it"
    ! since | grep -q 'page tab' || fail "a page tab was said after the focus entered $1"
    [ -z "$(cut_between "^$1( panel)?\.?$" 'radio button')" ] || fail "the page $1 and the focus on it cut each other short"
}

# Page 2, first visit: the focus lands on its game list, named once.
press ctrl+Tab
hear '^请选择彩票种类( panel| list)?\.?$' "page 2 was not heard on its first visit" >/dev/null
hear 'radio button' >/dev/null
settle
[ "$(since | grep -c '请选择彩票种类')" -eq 1 ] || fail "the game list was named more than once on entry"
entered_page 组合类彩票
review
# The display's "ok" is a line of its own, or (Orca 51) the end of the
# game list's line, whose top it lies beside.
for pattern in '(^| )ok$' '启动摇奖机' '^组合彩票出球结果$' '^保存结果 清空$'; do
    since | grep -qE -- "$pattern" || fail "the review of page 2 lacks /$pattern/"
done

# A draw of 36选7 (the last game), one take, then 22选5 picked with an
# arrow key: the draw keeps its game, and says so.
# (The first arrow comes back from the review, which left the list: Orca
# 48 names the list again there.)
press Down
settle
arrows=$(said | wc -l)
for _ in 1 2; do press Down; settle; done
said | tail -n +$((arrows + 1)) | grep -q '请选择彩票种类' && fail "the game list was named again as an arrow moved in it"
press space
settle
tab_to '^启动摇奖机 (push )?button'
press space
hear "$(announced '体育彩票36选7，摇奖机已启动')" "the start did not say its game" >/dev/null
press space
hear "$(announced '[0-9]{2}')" "the take on page 2 was not heard" >/dev/null
tab_to 'radio button' shift+Tab
press Up
hear "$(announced '出球中的仍是体育彩票36选7，体/福彩票22选5在下次启动摇奖机时生效')" \
    "the pick in the middle of a draw was not heard with its meaning" >/dev/null
settle
# A start over that unfinished draw says first what it throws away; then a
# take, so that the change of page below halts a draw with a ball.
tab_to '^启动摇奖机 (push )?button'
press space
hear "$(announced '已放弃未保存的出球 [0-9]{2}；体/福彩票22选5，摇奖机已启动')" \
    "the start over the unfinished draw did not say what it threw away" >/dev/null
press space
hear "$(announced '[0-9]{2}')" "the take after the new start was not heard" >/dev/null
settle
tab_to 'radio button' shift+Tab

# Page 3, first visit, and a permutation draw: 体育彩票排列3, three digits.
press ctrl+Tab
hear '^请选择排列球种类( panel| list)?\.?$' "page 3 was not heard on its first visit" >/dev/null
hear '体育彩票排列3' >/dev/null
settle
entered_page 排列类彩票
perm_from=$(spoken)
press space
settle
tab_to '^启动摇奖机 (push )?button'
press space
hear '^出     球 (push )?button' "the permutation start was not heard" >/dev/null
hear "$(announced '体育彩票排列3，摇奖机已启动')" "the permutation start did not say its game" >/dev/null
digits=()
for take in 1 2; do
    press space
    digits+=("$(hear "$(announced '[0-9]')" "digit $take was not heard" | grep -oE '[0-9]' | head -1)")
done
# A save refused mid-draw: its message is heard, and once it is closed the
# focus is back on the draw.
tab_to '^保存结果 (push )?button'
press space
hear '出球结果不完整，请继续出球' "the refused save's message was not heard" >/dev/null
hear '(^|！ *)确定 (push )?button' "the message's button was not heard" >/dev/null
[ "$(since | grep -c '出球结果不完整')" -eq 1 ] || fail "the refused save's message was heard twice over"
# On braille, the message stays on the line with the button the focus is
# on, which ends whatever the line flashed as the box opened.
within 50 line_has '出球结果不完整，请继续出球！.*确定' ||
    fail "the refused save's message was not on the braille line with its button: it shows $(line_now)"
since | grep -q '重要提示' || fail "the message's title was not heard"
# Said as its words alone: Orca spells the caption's dots ("dot dot dot").
! since | grep -qE '重要提示 *(\.\.|…|dot|点)' || fail "the message's title was heard with its dots"
press Return
gone '^重要提示'
from_now
xdotool windowfocus --sync "$window" # no window manager hands the focus back
hear '^出     球 (push )?button' "the focus did not go back to the draw after the refused save" >/dev/null
settle
row=$(finishing_take 排列彩票出球结果 '保存结果 (push )?button')
digits+=("${row:0:1}")
[ "${row#*排列彩票出球结果 }" = "${digits[*]}" ] || fail "the finished row, $row, is not the digits heard: ${digits[*]}"
press space
hear "$(announced "已保存：体育彩票排列3 :( [0-9]){3}")" "the saved row was not heard" >/dev/null
settle
perm_to=$(spoken)

# Back on page 2: its draw, halted by the change of page, is heard unfinished.
press ctrl+shift+Tab
halted=$(hear "$(announced '组合彩票出球结果 [0-9]{2}，已停止，出球未完成')" "the halted draw of page 2 was not heard" |
    sed -E 's/^(notification )?//; s/\.$//')
on_line "$halted" "the halted draw of page 2 was not on the braille line"
settle

# Back on page 1 after the others, its review still reads all its controls.
press ctrl+shift+Tab
hear '(push )?button|text' >/dev/null
review
for pattern in '^红球启动$' '^蓝球启动$' '^红球出球 蓝球出球$' '福利彩票双色球：'; do
    since | grep -qE -- "$pattern" || fail "the review of page 1, seen again, lacks /$pattern/"
done

# The dialogs.
help_menu
press Return
hear '^关于( dialog)? Quorvela.*感谢' "the About dialog was not heard with its whole text" >/dev/null
hear '^确定 (push )?button' >/dev/null
since | grep -q '感谢.*感谢' && fail "the About dialog's text was heard twice over"
times=$(heard_times '感谢')
if [ "$times" -eq 0 ] && cut=$(cut_by_echo '感谢' return); then
    platform_fault "Orca $orca_release cut the About dialog's text short with its echo of the Return that opened it" "$cut"
else
    [ "$times" -eq 1 ] || fail "the About dialog's text was heard $times times"
fi
press Return
gone '^关于$'
# Without a window manager the focus returns to the window by hand.
from_now
xdotool windowfocus --sync "$window"
hear '((push )?button|text|radio button)\.?$' >/dev/null
help_menu
press Down
hear '^说明' >/dev/null
press Return
hear '^说明( dialog|\.?$)' "the instructions dialog was not heard as 说明" >/dev/null
hear '间隔最好.*好运' "the instructions were not heard in whole words" >/dev/null
hear '^关闭 (push )?button' >/dev/null
[ "$(heard_times '间隔最好')" -eq 1 ] || fail "the instructions were heard $(heard_times '间隔最好') times"
press Return
gone '^Form4$'
said | grep -q 'Form4' && fail "Orca said the instructions dialog's caption Form4"
said | grep -qE '^关于 ?(dot dot dot|点点点|\.\.\.)' && fail "Orca read the menu item 关于... with its dots"
said | grep -q '★★★中华' && fail "Orca said the window's stars"
grep -qE 'Sanitizer|runtime error' "$work/program.log" && fail "the sanitizers reported an error"
# The accessibility bridge's complaints of the program: events for objects
# it cannot present, questions after objects gone (Qt 6.4 prints them
# without their category). Not ours: Orca's subscription to an event Qt does
# not send (window:destroy), Orca asking for what Qt's bridge does in part or
# not at all and says so (Orca 48 scrolling a control or a text into view,
# Orca 51 the application's bus address), and Orca 43's registry answering
# a key late (Qt hands the key on all the same).
grep -E '^qt\.accessibility|Could not find accessible|for invalid interface' "$work/program.log" |
    grep -vE 'Subscription string not handled|does not implement|ScrollSubstringTo' >"$work/bridge.log" &&
    fail "the accessibility bridge complained: $(sort "$work/bridge.log" | uniq -c | sort -rn | head -5)"

if [ -n "${QUORVELA_ORCA_KEEP:-}" ]; then
    mkdir -p "$QUORVELA_ORCA_KEEP"
    cp "$work/program.log" "$heard" "$QUORVELA_ORCA_KEEP/"
    grep -E $'\t(SPEAK|CHAR)\t' "$heard" | sed -n "$((double_from + 1)),${double_to}p" >"$QUORVELA_ORCA_KEEP/double-colour.txt"
    grep -E $'\t(SPEAK|CHAR)\t' "$heard" | sed -n "$((perm_from + 1)),${perm_to}p" >"$QUORVELA_ORCA_KEEP/permutation.txt"
fi
echo "orca ok: red ${balls[*]}, blue $blue, row ${digits[*]}"
trap - EXIT
stop_all
exit 0

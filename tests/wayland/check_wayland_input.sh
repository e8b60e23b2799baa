#!/usr/bin/env bash
# The program itself as a native Wayland client, driven and looked at as a
# person would: a compositor with a seat (Weston, or GNOME's Mutter) runs in
# a window of a virtual X server, xdotool clicks and types into it, and
# `look` finds the windows on the screen as Qt draws them. A Mutter that
# runs only headless is reached as a remote desktop instead (below).
#
# - The maximize button of the title bar Qt draws: where the compositor
#   grants it, the window takes the size given, its contents unchanged in
#   its middle; a second press brings it back. With Weston, its own
#   shortcuts maximize and fill the screen too. All this with a machine
#   running, which keeps drawing. Screens compared before, during, after:
#   no black square, nothing changed but the running display, the caption
#   centred.
# - Each dialog and the message: where it opens, minimised from its title
#   bar, back over the window when the user clicks the window, and closed
#   by the keyboard.
# - The menus from the keyboard, and every way of ending the program (退出,
#   the title bar, the compositor's close, SIGTERM, SIGINT) ends it with
#   status 0, a machine running.
#
# check_wayland_input.sh weston|mutter PROGRAM LOOK [SHOTS]
# SHOTS, if given, keeps the screenshots.
set -euo pipefail
compositor=$1
program=$2
look=$3
shots=${4:-}
# Mutter as a window of the X server, where xdotool clicks and `look` looks,
# is what its --nested offers. Mutter 50 dropped it: it runs only as a
# display server of its own, here headless on a virtual monitor, taking
# input through its remote-desktop D-Bus session and showing its screen as
# the PipeWire screen cast recorded with it (remote_desktop.py), as a
# person's remote desktop would. What the installed Mutter offers decides.
headless=
if [ "$compositor" = mutter ] && ! mutter --help 2>&1 | grep -q -- '--nested'; then
    headless=1
fi
here=$(dirname "$(realpath "$0")")
. "$(dirname "$0")/../support/session.sh"
# The X screen is wider and taller than the compositor's output (1280x1024
# at 0,0), so that the pointer can leave the output and enter it (enter).
in_session 1344x1088 "$0" "$@"

[ -n "$shots" ] && rm -rf "$shots" && mkdir -p "$shots"
qt=$("$look" qt)
scratch=$XDG_RUNTIME_DIR
log=$scratch/program.log
# The program as a native Wayland client, its accessibility bridge on (at
# finds its buttons over AT-SPI).
wayland_program=(env -u DISPLAY QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    LD_PRELOAD="${QUORVELA_PRELOAD:-}" "$program")
# Each warning of the program's carries where it was raised, the evidence
# for blaming a fault on Qt (see ends_by).
export QT_MESSAGE_PATTERN='%{message}%{if-warning} [backtrace: %{backtrace depth=30 separator="|"}]%{endif}'
compositor_pid=
pid=
remote_pid=
remote_in=
remote_out=
services=()
cleanup() {
    local p
    if [ -n "$remote_in" ]; then exec {remote_in}>&- {remote_out}<&-; fi
    remote_in=
    for p in "$pid" "$remote_pid" "$compositor_pid"; do
        [ -n "$p" ] && kill "$p" 2>/dev/null || true
    done
    if [ -n "$compositor_pid" ]; then wait "$compositor_pid" 2>/dev/null || true; fi
}
stop_services() {
    local p
    cleanup
    for p in "${services[@]}"; do kill "$p" 2>/dev/null || true; done
}
trap stop_services EXIT
fail() {
    echo "$compositor: $*"
    [ -n "$shots" ] && shoot "$shots/failure.png" && echo "the screen: $shots/failure.png"
    cat "$log" 2>/dev/null || true
    [ -z "$headless" ] || tail -n 20 "$scratch/remote.log" "$scratch/pipewire.log" "$scratch/wireplumber.log"
    # Once Qt before 6.5 has freed a menu's window under its lock (as the
    # menu closed: the program then aborted on a corrupt heap, or stopped
    # drawing), what follows is not the program's doing (platform.sh).
    local lock
    if lock=$(lock_fault "$log" "$qt") && [ -n "$lock" ]; then
        echo "$lock"
        not_judged "what failed came after that fault of Qt's: $*" "the program's log above"
    fi
    exit 1
}

# The compositor's output at 0,0 of the X screen; its socket is named by
# the attempt ($1).
start_compositor() {
    export WAYLAND_DISPLAY=quorvela-$$-$1
    case $compositor in
    weston)
        # No fades: a screen taken mid-fade shows a window dimmed, which is
        # not found as the window.
        printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\nstartup-animation=none\nanimation=none\nclose-animation=none\nfocus-animation=none\n' \
            >"$scratch/weston.ini"
        weston --backend=x11-backend.so --use-pixman --width=1280 --height=1024 --config="$scratch/weston.ini" \
            --socket="$WAYLAND_DISPLAY" --log="$scratch/compositor.log" >/dev/null 2>&1 &
        ;;
    mutter)
        if [ -n "$headless" ]; then
            # The screen cast's PipeWire, then its session manager, which
            # links the helper's reader to Mutter's stream (started before
            # PipeWire answers, it ends at once), once for every attempt.
            if [ ${#services[@]} -eq 0 ]; then
                pipewire >"$scratch/pipewire.log" 2>&1 &
                services+=($!)
                within 100 pw-cli info 0 >/dev/null 2>&1 || fail "PipeWire did not start"
                wireplumber >"$scratch/wireplumber.log" 2>&1 &
                services+=($!)
            fi
            within 100 eval 'pw-cli ls Client 2>/dev/null | grep -q WirePlumber' || fail "WirePlumber did not start"
            MUTTER_DEBUG=placement mutter --headless --virtual-monitor 1280x1024 --wayland --no-x11 \
                --wayland-display="$WAYLAND_DISPLAY" >"$scratch/compositor.log" 2>&1 &
        else
            MUTTER_DEBUG=placement MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1024 mutter --nested --wayland --no-x11 \
                --wayland-display="$WAYLAND_DISPLAY" >"$scratch/compositor.log" 2>&1 &
        fi
        ;;
    *) echo "no such compositor: $compositor"; exit 2 ;;
    esac
    compositor_pid=$!
    : >"$log"
    within 100 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" || { cat "$scratch/compositor.log"; fail "no socket"; }
    if [ -n "$headless" ]; then
        # Through two named pipes, on descriptors every subshell inherits
        # (a pipeline's too, unlike a coprocess's).
        rm -f "$scratch/remote.in" "$scratch/remote.out"
        mkfifo "$scratch/remote.in" "$scratch/remote.out"
        python3 "$here/remote_desktop.py" 1280 1024 <"$scratch/remote.in" >"$scratch/remote.out" \
            2>>"$scratch/remote.log" &
        remote_pid=$!
        exec {remote_in}>"$scratch/remote.in" {remote_out}<"$scratch/remote.out"
        local reply=
        read -r -t 30 reply <&"$remote_out" || true
        [ "$reply" = ok ] || { cat "$scratch/remote.log" "$scratch/compositor.log"; fail "no remote desktop"; }
    fi
}

# The screen, the pointer and the keyboard: the X server's, or the headless
# Mutter's remote desktop, one command a line (remote_desktop.py).
remote() {
    local reply=
    # Not to a pipe no one reads: the shell would end on SIGPIPE.
    kill -0 "$remote_pid" 2>/dev/null &&
        { echo "$*" >&"$remote_in" && read -r -t 30 reply <&"$remote_out"; } 2>/dev/null
    [ "$reply" = ok ] || { echo "$compositor: remote desktop: ${reply:-no answer} to $*" >&2; return 1; }
}
shoot() { if [ -n "$headless" ]; then remote shot "$1"; else "$look" shot "$1"; fi; }
# Keys in xdotool's syntax: alt+h Return.
press() { if [ -n "$headless" ]; then remote keys "$@"; else xdotool key "$@"; fi; }
pointer() { if [ -n "$headless" ]; then remote move "$1" "$2"; else xdotool mousemove --sync "$1" "$2"; fi; }

shot=0
# A screenshot; its file's name in $taken.
take() {
    shot=$((shot + 1))
    taken=$scratch/shot-$shot.png
    shoot "$taken"
    [ -z "$shots" ] || cp "$taken" "$shots/$(printf '%02d' "$shot")-$1.png"
}
frames() {
    shoot "$scratch/now.png" && "$look" frames "$scratch/now.png"
}
has_frame() { frames | grep -qx "$1"; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended: $1"; }
# The window's picture changes while a machine runs.
drawing() {
    shoot "$scratch/a.png"
    for _ in $(seq 30); do
        sleep 0.05
        shoot "$scratch/b.png"
        [ "$("$look" moving $1 "$scratch/a.png" "$scratch/b.png")" != none ] && return 0
    done
    return 1
}
# The bar's buttons of the frame at $1 (x y w) in the screenshot $2:
# close, maximize, minimise, one "x y" each.
button() {
    "$look" buttons "$2" $1 | sed -n "$3p"
}
# A click, and the pointer out of the way: a compositor may draw it into
# its output, over the window.
click() {
    pointer "$1" "$2"
    sleep 0.2
    if [ -n "$headless" ]; then remote click; else xdotool click 1; fi
    pointer 1279 1023
}

# The pointer enters the compositor's output from outside it. A nested
# Weston 10 follows the X pointer only once it has entered its window; its
# window mapped under the pointer, it drew its cursor at a place never sent
# and passed the program no pointer event at all (0 of 5 starts followed
# the pointer without this, 8 of 8 with it).
enter() {
    [ -z "$headless" ] || return 0
    pointer 1300 1050
    sleep 0.2
    pointer 1279 1023
}

# The centre on the screen of the control of role $1 and name $2: its place
# in the window's contents, from AT-SPI (control.py), inside the window's
# frame as found on the screen. Qt's title bar is the frame's top; its
# left, right and bottom borders are equal, each half of what the frame is
# wider than the contents.
at() {
    local x y w h cw ch side
    read -r x y w h cw ch <<<"$(/usr/bin/python3 "$here/../support/control.py" place "$1" "$2")"
    [ -n "$ch" ] || fail "no $1 named $2 found"
    side=$(((mw - cw) / 2))
    echo $((mx + side + x + w / 2)) $((my + mh - side - ch + y + h / 2))
}

# The window, once it stays where it is found.
settled() {
    local now
    now=$(frames) && [ -n "$now" ] && [ "$(wc -l <<<"$now")" -eq 1 ] || return 1
    sleep 0.2
    [ "$(frames)" = "$now" ] && main=$now
}
# The compositor, the program, its window, and 红球启动 clicked. The nested
# compositor may not yet have the pointer where xdotool put it when the
# button goes down: the click is tried again until the machine runs (a
# second start of an empty draw changes nothing), three times. Where the
# clicks start nothing, the compositor is looked at: one that shows the
# pointer's moves fails the program; one that does not is the platform's
# fault (platform.sh), and the compositor and the program start again,
# five times at most.
compositor_moves() {
    pointer 100 900
    sleep 0.5
    shoot "$scratch/pointer-a.png"
    pointer 300 950
    sleep 0.5
    shoot "$scratch/pointer-b.png"
    pointer 1279 1023
    # Only the two places the cursor was sent to are compared, both bare
    # desktop: the cursor left the one and came to the other. A change
    # elsewhere (the window drawing) is no move of it.
    local at
    for at in "100 900" "300 950"; do
        [ "$("$look" moving $at 32 32 "$scratch/pointer-a.png" "$scratch/pointer-b.png")" != none ] || return 1
    done
}
start_red() { click $(at PUSH_BUTTON 红球启动); }
for attempt in 1 2 3 4 5 6; do
    start_compositor "$attempt"
    pointer 1279 1023
    "${wayland_program[@]}" 2>"$log" &
    pid=$!
    within 150 settled || fail "no window"
    read -r mx my mw mh <<<"$main"
    echo "$compositor: the window at $main"
    enter
    started=
    for _ in $(seq 3); do
        start_red
        drawing "$main" && started=1 && break
    done
    [ -n "$started" ] && break
    if compositor_moves; then
        fail "the red machine did not start on three clicks at $(at PUSH_BUTTON 红球启动)," \
            "and the compositor showed the pointer's moves"
    fi
    evidence="the screen unchanged at 100,900 or at 300,950 between shots with the pointer sent to each"
    [ "$attempt" -lt 6 ] || not_judged "$compositor showed no move of the pointer in any of six starts" "$evidence"
    platform_fault "$compositor showed no move of the pointer" "$evidence"
    echo "$compositor: the program and the compositor are started again"
    cleanup
    pid=
    compositor_pid=
done

# The screen before a state; the running display's place; then the state,
# asked for by $1 (a command), taken as $2 (the size the compositor gives,
# x y w h), and left by $3.
forced_state() {
    local ask=$1 granted=$2 leave=$3 before moving at expected found offset name
    name=$(tr ' +' '--' <<<"${ask#press }")
    within 50 has_frame "$main" || fail "the window is not at $main before $ask"
    take before-"$name"
    before=$taken
    # Where the running display draws: what a few screens later differ in.
    local later=()
    for _ in $(seq 8); do
        shoot "$scratch/later-${#later[@]}.png"
        later+=("$scratch/later-${#later[@]}.png")
    done
    moving=$("$look" moving $main "$before" "${later[@]}")
    [ "$moving" != none ] || fail "nothing moves before $ask"
    $ask
    if ! within 50 has_frame "$granted" && [ "$granted" != fullscreen ]; then
        alive "after $ask"
        echo "$compositor: $ask not granted; the window stays"
        return 0
    fi
    take during-"$name"
    alive "after $ask"
    "$look" black "$taken" 0 0 1280 1024 || fail "a black square after $ask"
    # The contents, unchanged, in the middle of the window's new size.
    at="$((mx + 8)) $((my + 40)) $((mw - 16)) $((mh - 48))"
    found=$(within 30 "$look" find "$before" $at "$taken" $moving) || fail "the contents are not shown after $ask"
    read -r fx fy <<<"$found"
    expected=$((mx + 8 - mx + (1280 - mw) / 2))
    [ "$fx" -eq "$expected" ] || fail "after $ask the contents are at x $fx, not in the middle ($expected)"
    if [ "$granted" != fullscreen ]; then
        [ "$fy" -eq $((my + 40 - my + (1024 - mh) / 2)) ] || fail "after $ask the contents are at y $fy"
        offset=$("$look" caption "$taken" 0 0 1280) || fail "no caption after $ask"
        [ "${offset#-}" -le 2 ] || fail "after $ask the caption is $offset px off the middle"
    fi
    drawing "0 0 1280 1024" || fail "the window stopped drawing after $ask"
    $leave
    within 50 has_frame "$main" || fail "after $ask the window did not come back to $main: $(frames)"
    take after-"$name"
    alive "after $ask ended"
    "$look" black "$taken" $main || fail "a black square after $ask ended"
    "$look" same "$before" "$taken" $main $moving || fail "after $ask the window shows something else"
    offset=$("$look" caption "$taken" $mx $my $mw) || fail "no caption after $ask ended"
    [ "${offset#-}" -le 2 ] || fail "after $ask ended the caption is $offset px off the middle"
    drawing "$main" || fail "the window stopped drawing after $ask ended"
}

# The maximize button of Qt's title bar, found on the bar as drawn.
press_maximize() {
    local frame
    frame=$(frames | head -1)
    shoot "$scratch/bar.png"
    click $(button "$(cut -d' ' -f1-3 <<<"$frame")" "$scratch/bar.png" 2)
}
forced_state press_maximize "0 0 1280 1024" press_maximize
if [ "$compositor" = weston ]; then
    # Weston's own shortcuts: maximize, and full screen.
    forced_state "press super+shift+m" "0 0 1280 1024" "press super+shift+m"
    forced_state "press super+shift+f" fullscreen "press super+shift+f"
fi

# Maximized and full screen at once by Weston's shortcuts, then one of them
# left, a key a second apart, with the machine running (Weston 10 asks for a
# full screen of 0x0 then): the program stays and is back at its size at
# the end.
both_states() {
    local keys=$1 key
    within 50 has_frame "$main" || fail "the window is not at $main before $keys"
    for key in $keys; do
        press "super+shift+$key"
        sleep 1
        alive "after super+shift+$key of $keys"
    done
    drawing "0 0 1280 1024" || fail "the window stopped drawing after $keys"
    # Its own size again (where is the compositor's choice); or full screen,
    # where the compositor keeps the full screen its key gave when the
    # window asks to leave it (Weston 14), and its key then ends it.
    own_size() { frames | awk -v w="$mw" -v h="$mh" '$3 == w && $4 == h { found = 1 } END { exit !found }'; }
    if ! within 50 own_size; then
        echo "$compositor: after $keys the compositor keeps the window full screen; super+shift+f ends it"
        press super+shift+f
        within 50 own_size || fail "after $keys the window is not back at its size ${mw}x$mh: $(frames)"
    fi
    within 50 settled || fail "after $keys the window does not settle"
    read -r mx my mw mh <<<"$main"
    take both-"${keys// /}"
    drawing "$main" || fail "the window stopped drawing after $keys"
    echo "$compositor: super+shift+ $keys: the program stays, the window at $main"
}
if [ "$compositor" = weston ]; then
    both_states "m f m"
    both_states "f m m"
fi

# The dialogs and the message. A click on the window gives it the keyboard,
# which its title bar shows; then the Help menu by the keyboard, again if
# the menu missed the first keys.
active() {
    shoot "$scratch/bar.png" && "$look" active "$scratch/bar.png" $mx $my $mw
}
focus_main() {
    click $((mx + mw / 2)) $((my + 100))
    within 30 active
}
# An open box's bar, found by the buttons it shares with the window's:
# its right end and top, "x y"; empty while none shows.
box_corner() {
    shoot "$scratch/boxes.png" && "$look" boxes "$scratch/boxes.png" $mx $my $mw | head -1
}
box_open() { [ -n "$(box_corner)" ]; }
no_box() { [ -z "$(box_corner)" ]; }
# Up to three tries at $1 (a name for what is done): the window made
# active by a click, then the command $2, then up to 3 s for the command $3
# to succeed; Escape after a try that missed. Each try that missed is said,
# with what it missed; its screen is kept with the shots.
three_tries() {
    local try
    for try in 1 2 3; do
        if ! focus_main; then
            take "$1-try-$try"
            echo "$compositor: $1, try $try: a click on the window did not make it active"
            continue
        fi
        $2
        within 30 $3 && return 0
        take "$1-try-$try"
        echo "$compositor: $1, try $try: the window was active, but $3 did not hold within 3 s"
        press Escape
    done
    return 1
}
open_box() { three_tries "$1" "$1" box_open || fail "$1 did not open in three tries"; }
about() { press alt+h Return; }
instructions() { press alt+h Down Return; }
# 保存结果 with a draw unfinished: a message says so.
message() { click $(at PUSH_BUTTON 保存结果); }
# Mutter says where it put a window and why (MUTTER_DEBUG=placement).
centred() { grep -c 'Centered window .* over transient parent' "$scratch/compositor.log" || true; }
for box in about instructions message; do
    was_centred=$(centred)
    open_box $box
    read -r right top <<<"$(box_corner)"
    take "$box"
    # One bar besides the window's: no copy of a title bar drawn anywhere.
    [ "$("$look" boxes "$taken" $mx $my $mw | wc -l)" -eq 1 ] ||
        fail "with $box open, a second title bar shows: $("$look" boxes "$taken" $mx $my $mw | tr '\n' ' ')"
    whole=$(frames | awk -v r="$right" -v t="$top" '$1 + $3 - 1 == r && $2 == t')
    echo "$compositor: $box with its bar's right end at $right,$top (${whole:-partly over the window}); the window at $main"
    [ "$top" -ge 0 ] && [ "$right" -lt 1280 ] || fail "$box is off the screen"
    if [ -n "$whole" ]; then
        read -r dx dy dw dh <<<"$whole"
        [ "$dx" -ge 0 ] && [ $((dy + dh)) -le 1024 ] || fail "$box is off the screen"
    fi
    # Over the window where the compositor is told it is a dialog: Mutter
    # with Qt 6.8, which marks a modal window a modal dialog.
    if [ "$compositor" = mutter ] && [ "$(cut -d. -f2 <<<"$qt")" -ge 8 ]; then
        [ "$(centred)" -gt "$was_centred" ] || fail "Mutter did not centre $box over the window"
        echo "$compositor: Mutter centred $box over the window"
    else
        echo "$compositor: where $box opens is the compositor's choice with Qt $qt (not checked)"
    fi
    # The window's own title bar does nothing behind the box: its maximize
    # and minimise buttons, where the box leaves them in view.
    pressed=
    for b in 2 3; do
        at=$(button "$mx $my $mw" "$taken" $b) || continue
        [ -n "$at" ] || continue
        click $at
        pressed+=" $b"
        sleep 0.5
        has_frame "$main" || fail "the window's title bar button $b acted behind $box: $(frames)"
        box_open || fail "$box closed when the window's title bar button $b was pressed"
    done
    echo "$compositor: the window's title bar buttons${pressed:- (none in view)} pressed behind $box: nothing changed"
    # Minimised from its title bar, it comes back when the user clicks the
    # window it holds. Wherever the compositor puts it again, it shows: its
    # picture is found on the screen.
    opened=$taken
    inside="$((right - 150)) $((top + 36)) 140 40"
    shown() { shoot "$scratch/box.png" && "$look" find "$opened" $inside "$scratch/box.png" >/dev/null; }
    gone() { ! shown; }
    click $(button "$((right - 199)) $top 200" "$opened" 3)
    # Gone, unless the compositor hands the keyboard to the window at once
    # (Mutter), which brings the box back at once.
    if within 20 gone; then
        take "$box"-minimised
    else
        echo "$compositor: $box came back at once: the compositor made the window active"
    fi
    # Handed the keyboard by the compositor's window switcher, it shows
    # again; where it does not show, it has not got the keyboard: a Return
    # then closes nothing unseen (the click below finds it still open).
    press super+Tab
    if within 20 shown; then
        echo "$compositor: $box came back on Super+Tab"
    else
        echo "$compositor: $box not shown after Super+Tab; Return pressed"
        press Return
        sleep 0.3
    fi
    click $((mx + mw / 2)) $((my + 100))
    within 50 shown || fail "$box did not come back when the window was clicked"
    # Still there a moment later: where the compositor made the window
    # active as the box was minimised (Mutter), the box was brought back
    # then, and the click brings it back once more; a key pressed while it
    # is shown afresh is lost.
    sleep 0.5
    within 50 shown || fail "$box did not stay when it came back"
    take "$box"-back
    alive "after $box came back"
    press Return
    within 50 no_box || fail "$box did not close on Return"
done

# Each way of ending the program, with the red machine running, ends it
# with status 0: 退出 from the File menu by the keyboard, the close button
# of the title bar Qt draws, the compositor's close (Mutter's Alt+F4; Weston
# has no key for it), SIGTERM and SIGINT. The program running since the
# start ends by 退出; each other way gets a program of its own. Qt 6.4 took
# Mutter's close inside its Wayland event handling, in the middle of a paint,
# and freed a drawing window's frame callback under its event thread's lock
# as the window closed ("QMutex: destroying locked mutex", at times an
# abort). QUORVELA_CLOSE_ROUNDS=N tries each way N times, to tell a rate.
ways="quit_item title_close signal_term signal_int"
[ "$compositor" = mutter ] && ways="quit_item title_close compositor_close signal_term signal_int"
quit_keys() { press alt+f q; }
quit_item() { three_tries 退出 quit_keys gone_program; }
title_close() {
    shoot "$scratch/bar.png"
    click $(button "$mx $my $mw" "$scratch/bar.png" 1)
}
compositor_close() {
    focus_main || true
    press alt+F4
}
signal_term() { kill -TERM "$pid"; }
signal_int() { kill -INT "$pid"; }
gone_program() { ! kill -0 "$pid" 2>/dev/null; }
# A program of its own, its red machine running; SIGINT not ignored, as a
# desktop starts it (a background job of this shell ignores it).
start_program() {
    (
        trap - INT
        exec "${wayland_program[@]}"
    ) 2>"$log" &
    pid=$!
    within 150 settled || fail "no window"
    read -r mx my mw mh <<<"$main"
    for _ in 1 2 3; do
        start_red
        drawing "$main" && return 0
    done
    fail "the red machine did not start"
}
ends_by() {
    local way=$1 status=0 lock
    drawing "$main" || fail "nothing runs before $way"
    $way
    within 100 gone_program || fail "still running 10 s after $way"
    wait "$pid" || status=$?
    pid=
    grep -q 'Protocol error' "$log" && fail "a protocol error after $way"
    # The program frees none of its windows as it ends; Qt before 6.5 may
    # free a menu's popup as 退出 closes it (platform.sh).
    lock=$(lock_fault "$log" "$qt") || fail "$way freed a window under a lock: $lock"
    [ -z "$lock" ] || echo "$compositor: after $way, $lock"
    ended_cleanly "$log" "$status" || { status=$?; echo "$compositor: after $way"; exit "$status"; }
}
rounds=${QUORVELA_CLOSE_ROUNDS:-1}
for round in $(seq "$rounds"); do
    for way in $ways; do
        [ "$round" -eq 1 ] && [ "$way" = quit_item ] || start_program
        ends_by "$way"
    done
    echo "$compositor: round $round: each way ended the program with status 0: $ways"
done
echo "$compositor: wayland input ok"

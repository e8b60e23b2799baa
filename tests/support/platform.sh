# What a desktop test may blame on the platform rather than on the program,
# decided in this one place; sourced (by session.sh). Each fault known here
# is recognised by its evidence, which the run shows. A fault the run can
# get past is said and the run goes on; one it cannot get past leaves the
# program not judged (status 77, a skip to CTest). Anything else is the
# program's, and fails. Nothing is tried again without such evidence.
#
# The faults known, and where they arise:
# - LeakSanitizer's own tracer crashing as a process ends, with no report
#   of the program's (sanitizer builds): the session runs once more
#   (in_session, ended_cleanly).
# - Qt before 6.5 on Wayland freeing a menu's popup window under its
#   frame-callback lock as the menu closes (fixed by qtwayland eaa7c263).
#   Closing on 退出: said, and the end judged as any other (lock_fault).
#   Closing on a choice mid-session (关于, 2 of 10 Mutter 43 runs), after
#   which the program aborted on a corrupt heap or stopped drawing: what
#   failed after it is not judged (the Wayland input test's fail).
# - Orca speaking its echo of a key after what the key opened, which cuts
#   that short: About's text, cut 5 ms after it began by the echo of the
#   Return that opened it (Orca 48, once in six runs): said, and About's
#   other checks judged as ever (the Orca test).
# - A nested compositor that does not show the pointer's moves from the X
#   server (Weston 10 whose window the pointer did not enter, which the
#   Wayland input test now has it do): the compositor and the program start
#   again; where six starts in a row meet it, the program is not judged.

# Says that $1 is the platform's fault, not the program's, with the
# evidence $2.
platform_fault() {
    echo "the platform's fault, not the program's: $1; the evidence: $2"
}

# The program cannot be judged on this platform: says why, and skips.
not_judged() {
    platform_fault "$@"
    echo "the program is not judged"
    exit 77
}

# Succeeds when the log $1 shows LeakSanitizer failing on its own: its
# fatal error, and no report of a fault in the program.
sanitizer_failed_alone() {
    grep -q 'LeakSanitizer has encountered a fatal error' "$1" \
        && ! grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error' "$1"
}

# Judges a window freed under a lock in the log $1 of a program on Qt $2:
# succeeds when there is none, or only Qt's own before 6.5 (shown by the
# warning's backtrace through QMenu); fails, printing the warning, on any
# other.
lock_fault() {
    local lock
    lock=$(grep -m1 'destroying locked mutex' "$1") || return 0
    if [ "$(printf '%s\n6.5\n' "$2" | sort -V | head -1)" != 6.5 ] && [[ $lock == *QMenu::* ]]; then
        platform_fault "Qt $2 freed the menu's popup window under its frame-callback lock (fixed in Qt 6.5)" \
            "${lock:0:600}"
        return 0
    fi
    echo "$lock"
    return 1
}

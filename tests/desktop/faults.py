"""What a desktop test may blame on the platform rather than on the
program, decided in this one place. Each fault known here is recognised by
its evidence, which the run shows. A fault the run can get past is said and
the run goes on; one it cannot get past leaves the program not judged
(NotJudged: status 77, a skip to CTest). Anything else is the program's,
and fails (Failed). Nothing is tried again without such evidence.

The faults known, and where they arise:

- LeakSanitizer's own tracer crashing as a process ends, with no report of
  the program's (sanitizer builds): the session runs once more
  (sanitizer_failed_alone; the runner in __main__.py).
- Qt before 6.5 on Wayland freeing a menu's popup window under its
  frame-callback lock as the menu closes (fixed by qtwayland eaa7c263).
  Closing on 退出: said, and the end judged as any other (menu_lock).
  Closing on a choice mid-session (关于, 2 of 15 Mutter 43 runs), after
  which the program aborted on a corrupt heap or stopped drawing: what
  failed after it is not judged (after_menu_lock).
- Orca speaking its echo of a key after what the key opened, which cuts
  that short: About's text, cut 5 ms after it began by the echo of the
  Return that opened it (Orca 48, once in six runs): said, and About's
  other checks judged as ever (the Orca scenario, with Transcript.cut_by_echo).
- A nested compositor that does not show the pointer's moves from the X
  server (Weston 10 whose window the pointer did not enter, which the
  Wayland input scenario now has it do): the compositor and the program
  start again; where six starts in a row meet it, the program is not
  judged (pointer_not_followed).
- A menu's key (Alt+H) sent to the window the compositor shows active,
  that opens no menu: none of its items shows over AT-SPI, and nothing
  else changed. Seen on the headless Mutter 50 (Debian testing) reached as
  a remote desktop, on the first Alt+H after the window left the maximized
  state, in 10 of 25 runs; not with the client's WAYLAND_DEBUG
  on, so where the key is lost is not known, but the program's own code
  is not on its way (Qt's menu bar takes it). The press is made again
  (Escape first), three presses in all; where none opens the menu, the
  program fails (key_not_passed).
"""
import re


class Failed(Exception):
    """The program failed a check: the message says which, and why."""


class NotJudged(Exception):
    """The platform's fault keeps the run from judging the program."""


class SanitizerAlone(Exception):
    """LeakSanitizer failed on its own as the program ended."""


def fault(what, evidence):
    """Says that `what` is the platform's fault, not the program's."""
    print(f"the platform's fault, not the program's: {what}; the evidence: {evidence}", flush=True)


def not_judged(what, evidence):
    fault(what, evidence)
    raise NotJudged(what)


def sanitizer_failed_alone(log):
    """LeakSanitizer's fatal error in the log, and no report of a fault in
    the program."""
    return ("LeakSanitizer has encountered a fatal error" in log
            and not re.search(r"ERROR: (Address|Leak)Sanitizer|runtime error", log))


def _before(version, release):
    return tuple(int(p) for p in version.split(".")[:2]) < release


def menu_lock(log, qt):
    """A window freed under a lock in the log of a program on Qt `qt`:
    None when there is none; the warning when it is Qt's own before 6.5
    (its backtrace through QMenu), said as the platform's; Failed on any
    other."""
    lock = next((line for line in log.splitlines() if "destroying locked mutex" in line), None)
    if lock is None:
        return None
    if _before(qt, (6, 5)) and "QMenu::" in lock:
        fault(f"Qt {qt} freed the menu's popup window under its frame-callback lock (fixed in Qt 6.5)", lock[:600])
        return lock
    raise Failed(f"a window was freed under a lock: {lock}")


def after_menu_lock(log, qt, failure):
    """A check failed after the program's log shows Qt's menu fault above:
    what followed it is not the program's doing, and the run is not judged."""
    try:
        lock = menu_lock(log, qt)
    except Failed:
        return
    if lock is not None:
        not_judged(f"what failed came after that fault of Qt's: {failure}", "the program's log above")


def pointer_not_followed(compositor, start, starts, evidence):
    """The compositor showed no move of the pointer sent to it: it starts
    again, with the program, until `starts` starts met it."""
    if start >= starts:
        not_judged(f"{compositor} showed no move of the pointer in any of {starts} starts", evidence)
    fault(f"{compositor} showed no move of the pointer", evidence)


def key_not_passed(compositor, keys, press, presses, evidence):
    """A key press that opens nothing the program shows: made again, as
    the compositor may not have passed it on, until `presses` missed."""
    if press >= presses:
        raise Failed(f"{presses} presses of {keys} opened nothing: {evidence}")
    fault(f"{keys}, sent to the window {compositor} shows active, opened no menu", evidence)

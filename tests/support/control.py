#!/usr/bin/env python3
"""The running program's controls as an assistive technology meets them:
found over AT-SPI by role and name, never by a place written in a test.

control.py press ROLE NAME [SECONDS]   presses it by its action
control.py place ROLE NAME [SECONDS]   prints "x y w h cw ch": its rect in
                                       its window's contents, and the
                                       contents' size

e.g. control.py press PUSH_BUTTON 红球启动

ROLE is the name of an AT-SPI role constant, less its ROLE_ (the role's
spoken name differs between releases: "push button", then "button").
A place is told relative to the window, as Wayland gives a client no place
on the screen: a test puts it inside the window it finds there, whose
borders tell where the contents begin (cw ch against the frame's size).
Waits up to SECONDS (10) for the program to offer the control; exits 1,
saying what it found, if it never does. The program runs with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
"""
import sys
import time

import pyatspi


def find(role, name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name.lower() != "quorvela":
            continue
        return pyatspi.findDescendant(
            app,
            lambda a: a.name == name and a.getRole() == role and a.getState().contains(pyatspi.STATE_SHOWING),
        )
    return None


def window_of(control):
    while control.parent is not None and control.parent.getRole() != pyatspi.ROLE_APPLICATION:
        control = control.parent
    return control


def press(control):
    control.queryAction().doAction(0)


def place(control):
    # Both in the same coordinates, whatever the platform calls the screen.
    rect = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    window = window_of(control).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print(rect.x - window.x, rect.y - window.y, rect.width, rect.height, window.width, window.height)


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("press", "place"):
        print(__doc__, file=sys.stderr)
        return 2
    act = {"press": press, "place": place}[sys.argv[1]]
    role = getattr(pyatspi, "ROLE_" + sys.argv[2])
    name = sys.argv[3]
    limit = time.monotonic() + float(sys.argv[4] if len(sys.argv) > 4 else 10)
    last = None
    while True:
        try:
            control = find(role, name)
            if control is not None:
                act(control)
                return 0
        except Exception as error:  # the program may still be starting
            last = error
        if time.monotonic() > limit:
            apps = [app.name for app in pyatspi.Registry.getDesktop(0) if app is not None]
            print(f"no {sys.argv[2]} named {name}; applications: {apps}; last error: {last}", file=sys.stderr)
            return 1
        time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())

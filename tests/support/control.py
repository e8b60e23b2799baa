#!/usr/bin/env python3
"""Presses a control of the running program as an assistive technology
would: found over AT-SPI by its role and name, pressed by its action.

press.py ROLE NAME [SECONDS]   e.g. press.py PUSH_BUTTON 红球启动

ROLE is the name of an AT-SPI role constant, less its ROLE_ (the role's
spoken name differs between releases: "push button", then "button").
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


def main():
    role = getattr(pyatspi, "ROLE_" + sys.argv[1])
    name = sys.argv[2]
    limit = time.monotonic() + float(sys.argv[3] if len(sys.argv) > 3 else 10)
    last = None
    while True:
        try:
            control = find(role, name)
            if control is not None:
                control.queryAction().doAction(0)
                return 0
        except Exception as error:  # the program may still be starting
            last = error
        if time.monotonic() > limit:
            apps = [app.name for app in pyatspi.Registry.getDesktop(0) if app is not None]
            print(f"no {sys.argv[1]} named {name}; applications: {apps}; last error: {last}", file=sys.stderr)
            return 1
        time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())

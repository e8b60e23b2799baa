#!/usr/bin/env python3
"""Presses a control of the running program as an assistive technology
would: found over AT-SPI by its role and name, pressed by its action.

press.py ROLE NAME [SECONDS]   e.g. press.py "push button" 红球启动

Waits up to SECONDS (10) for the program to offer the control; exits 1 if
it never does. The program runs with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
"""
import sys
import time

import pyatspi


def find(role, name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name.lower() != "quorvela":
            continue
        found = pyatspi.findDescendant(
            app, lambda a: a.name == name and a.getRoleName() == role and a.getState().contains(pyatspi.STATE_SHOWING)
        )
        if found is not None:
            return found
    return None


def main():
    role, name = sys.argv[1], sys.argv[2]
    limit = time.monotonic() + float(sys.argv[3] if len(sys.argv) > 3 else 10)
    while True:
        try:
            control = find(role, name)
            if control is not None:
                action = control.queryAction()
                action.doAction(0)
                return 0
        except Exception as error:  # the program may still be starting
            last = error
        if time.monotonic() > limit:
            print(f"no {role} named {name}", file=sys.stderr)
            return 1
        time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())

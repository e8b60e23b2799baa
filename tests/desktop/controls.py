"""The running program's controls as an assistive technology meets them:
found over AT-SPI by role and name, never by a place written in a test.

A role is the name of an AT-SPI role constant less its ROLE_
("PUSH_BUTTON"): the role's spoken name differs between releases ("push
button", then "button"). The program runs with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. AT-SPI is read afresh on every look-up
(no cache kept in this process): the test asks after a program that
changes, starts and ends under it.
"""
import time

from faults import Failed

_atspi = None


def atspi():
    """pyatspi, imported once the session's buses are up: it finds the
    accessibility bus through the session bus when first used."""
    global _atspi
    if _atspi is None:
        import pyatspi
        _atspi = pyatspi
    return _atspi


def _fresh(accessible):
    try:
        accessible.set_cache_mask(0)  # Atspi.Cache.NONE
        accessible.clear_cache()
    except Exception:  # an object gone, or a libatspi without them
        pass


class Control:
    def __init__(self, accessible, role, name):
        self.accessible, self.role, self.name = accessible, role, name

    def press(self):
        """By its action, as a screen reader presses it."""
        self.accessible.queryAction().doAction(0)

    def place(self):
        """Its rect in its window's contents, and the contents' size: x y w
        h cw ch. Relative to the window, as Wayland gives a client no place
        on the screen: a test puts it inside the window it finds there."""
        pyatspi = atspi()
        window = self.accessible
        while window.parent is not None and window.parent.getRole() != pyatspi.ROLE_APPLICATION:
            window = window.parent
        rect = self.accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        outer = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return rect.x - outer.x, rect.y - outer.y, rect.width, rect.height, outer.width, outer.height


def _find(role, name):
    pyatspi = atspi()
    desktop = pyatspi.Registry.getDesktop(0)
    _fresh(desktop)
    for app in desktop:
        if app is None or (app.name or "").lower() != "quorvela":
            continue
        _fresh(app)
        found = pyatspi.findDescendant(
            app, lambda a: a.name == name and a.getRole() == role and a.getState().contains(pyatspi.STATE_SHOWING))
        if found is not None:
            return found
    return None


def control(role, name, seconds=30, quiet=False):
    """The program's shown control of that role and name, waited for up to
    `seconds` (the program may still be starting); None, where `quiet`,
    when there is none."""
    pyatspi = atspi()
    wanted = getattr(pyatspi, "ROLE_" + role)
    limit = time.monotonic() + seconds
    last = None
    while True:
        try:
            found = _find(wanted, name)
            if found is not None:
                return Control(found, role, name)
        except Exception as error:  # an application starting or ending under the look-up
            last = error
        if time.monotonic() > limit:
            if quiet:
                return None
            apps = []
            try:
                apps = [app.name for app in pyatspi.Registry.getDesktop(0) if app is not None]
            except Exception:
                pass
            raise Failed(f"no {role} named {name}; applications: {apps}; last error: {last}")
        time.sleep(0.2)

"""What the screen shows, where no interface can say: `look`
(tests/wayland/look.cpp) finds a window's frame and title-bar buttons as
Qt draws them, a running display, a black square, and compares shots."""
import os
import subprocess



class Look:
    def __init__(self, path):
        self.path = str(path)

    def _run(self, *args):
        # A Qt program of its own: on the X server, without the desktop's
        # platform theme, whatever the program under test is given.
        return subprocess.run([self.path, *[str(a) for a in args]], capture_output=True, text=True,
                              env={**os.environ, "QT_QPA_PLATFORM": "xcb", "QT_QPA_PLATFORMTHEME": ""})

    def __call__(self, *args):
        """look's answer, or None where it says no (a failed comparison)."""
        done = self._run(*args)
        return done.stdout if done.returncode == 0 else None

    def qt(self):
        return self("qt").strip()

    def shot(self, path):
        return self("shot", path) is not None

    def frames(self, shot):
        """Each window's frame on the shot: (x, y, w, h), the topmost first."""
        return [tuple(int(n) for n in line.split()) for line in (self("frames", shot) or "").splitlines()]

    def buttons(self, shot, frame):
        """The bar's buttons of the frame (x, y, w, ...) on the shot: a dict
        of close, maximize, minimize to their centres, those found."""
        said = (self("buttons", shot, *frame[:3]) or "").splitlines()
        return {name: tuple(int(n) for n in line.split())
                for name, line in zip(("close", "maximize", "minimize"), said) if line.strip()}

    def boxes(self, shot, frame):
        """The other windows' bars, found by the buttons of the frame's bar:
        their right ends and tops, (x, y) each."""
        return [tuple(int(n) for n in line.split()) for line in (self("boxes", shot, *frame[:3]) or "").splitlines()]

    def caption(self, shot, x, y, w):
        said = self("caption", shot, x, y, w)
        return None if said is None else int(said)

    def active(self, shot, frame):
        return self("active", shot, *frame[:3]) is not None

    def black(self, shot, rect):
        """Whether a 12x12 square in rect is black."""
        return self("black", shot, *rect) is None

    def moving(self, rect, first, *others):
        """Where any of the others differs from the first in rect: (x, y, w, h), or None."""
        said = (self("moving", *rect, first, *others) or "none").strip()
        return None if said == "none" else tuple(int(n) for n in said.split())

    def same(self, a, b, rect, mask=()):
        """None where a and b show the same in rect (but in mask); what
        differs otherwise."""
        done = self._run("same", a, b, *rect, *mask)
        return None if done.returncode == 0 else (done.stdout + done.stderr).strip()

    def find(self, a, rect, b, mask=()):
        """Where a's rect shows in b: (x, y), or None."""
        said = self("find", a, *rect, b, *mask)
        return None if said is None else tuple(int(n) for n in said.split())

"""The screen, pointer and keyboard a person has of a Wayland compositor,
one backend a display:

- Nested: Weston or Mutter in a window of the test's X server, its output
  at 0,0 of the X screen, driven through XTest (xdotool) and looked at on
  the X screen (look shot).
- Remote: a Mutter that runs only as a display server of its own
  (Mutter 50 dropped --nested), headless on a virtual monitor, reached as a
  person's remote desktop: its remote-desktop D-Bus session for the
  pointer and keys, its PipeWire screen cast for the screen
  (tests/wayland/remote_desktop.py).

Every backend offers the same: shot, keys, move, click, enter. Keys are in
xdotool's syntax (alt+h Return).
"""
import os
import subprocess
import time
from pathlib import Path

from faults import Failed
from session import run, within

WIDTH, HEIGHT = 1280, 1024
# Where the pointer waits between clicks: the output's corner, off the
# windows (a compositor may draw it into its output, over a window).
CORNER = (WIDTH - 1, HEIGHT - 1)
HERE = Path(__file__).resolve().parent


class Nested:
    """The compositor in a window of the X server, which is larger than
    its output, so that the pointer can enter the output from outside."""

    def __init__(self, look):
        self.look = look

    def shot(self, path):
        if not self.look.shot(path):
            raise Failed(f"no screenshot {path}")

    def keys(self, *combos):
        run("xdotool", "key", *combos, check=True)

    def move(self, x, y):
        run("xdotool", "mousemove", "--sync", x, y, check=True)

    def button(self):
        run("xdotool", "click", "1", check=True)

    def enter(self):
        """The pointer enters the compositor's output from outside it. A
        nested Weston 10 follows the X pointer only once it has entered its
        window; its window mapped under the pointer, it drew its cursor at a
        place never sent and passed the program no pointer event at all (0
        of 5 starts followed the pointer without this, 8 of 8 with it)."""
        self.move(WIDTH + 20, HEIGHT + 26)
        time.sleep(0.2)
        self.move(*CORNER)

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.2)
        self.button()
        self.move(*CORNER)

    def close(self):
        pass


class Remote(Nested):
    """A headless Mutter's remote desktop, one command a line to
    remote_desktop.py, each answered by one line."""

    def __init__(self, session, look):
        super().__init__(look)
        self.log = open(session.runtime / "remote.log", "a")
        self.helper = session.start(["/usr/bin/python3", "-B", HERE.parent / "wayland" / "remote_desktop.py",
                                     WIDTH, HEIGHT],
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True)
        reply = self.helper.stdout.readline().strip()
        if reply != "ok":
            raise Failed(f"no remote desktop: {reply or 'no answer'}")

    def remote(self, *command):
        if self.helper.poll() is not None:
            raise Failed(f"the remote desktop ended (status {self.helper.returncode}) before {' '.join(command)}")
        self.helper.stdin.write(" ".join(str(c) for c in command) + "\n")
        self.helper.stdin.flush()
        reply = self.helper.stdout.readline().strip()
        if reply != "ok":
            raise Failed(f"remote desktop: {reply or 'no answer'} to {' '.join(str(c) for c in command)}")

    def shot(self, path):
        self.remote("shot", path)

    def keys(self, *combos):
        self.remote("keys", *combos)

    def move(self, x, y):
        self.remote("move", x, y)

    def button(self):
        self.remote("click")

    def enter(self):
        pass  # no X pointer to follow

    def close(self):
        if self.helper.poll() is None:
            self.helper.stdin.close()


def mutter_headless():
    """Mutter 50 and later run only headless: no --nested."""
    said = subprocess.run(["mutter", "--help"], capture_output=True, text=True)
    return "--nested" not in said.stdout + said.stderr


class Compositor:
    """Weston or Mutter, started afresh on each attempt, on a socket of its
    own; the screen it shows (screen) and its own log (log)."""

    def __init__(self, session, name, look):
        self.session, self.name, self.look = session, name, look
        self.headless = name == "mutter" and mutter_headless()
        self.log = session.runtime / "compositor.log"
        self.process = None
        self.screen = None
        self.services = []
        session.evidence.append(self.show_logs)

    def start(self, attempt):
        runtime = self.session.runtime
        socket = f"quorvela-{os.getpid()}-{attempt}"
        os.environ["WAYLAND_DISPLAY"] = socket
        out = open(self.log, "a")
        if self.name == "weston":
            # No fades: a screen taken mid-fade shows a window dimmed, which
            # is not found as the window.
            (runtime / "weston.ini").write_text(
                "[core]\nidle-time=0\n[shell]\npanel-position=none\nlocking=false\nstartup-animation=none\n"
                "animation=none\nclose-animation=none\nfocus-animation=none\n")
            self.process = self.session.start(
                ["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={WIDTH}", f"--height={HEIGHT}",
                 f"--config={runtime / 'weston.ini'}", f"--socket={socket}", f"--log={self.log}"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        elif self.headless:
            self._screen_cast()
            self.process = self.session.start(
                ["mutter", "--headless", "--virtual-monitor", f"{WIDTH}x{HEIGHT}", "--wayland", "--no-x11",
                 f"--wayland-display={socket}"],
                env={"MUTTER_DEBUG": "placement"}, stdout=out, stderr=subprocess.STDOUT)
        else:
            self.process = self.session.start(
                ["mutter", "--nested", "--wayland", "--no-x11", f"--wayland-display={socket}"],
                env={"MUTTER_DEBUG": "placement", "MUTTER_DEBUG_DUMMY_MODE_SPECS": f"{WIDTH}x{HEIGHT}"},
                stdout=out, stderr=subprocess.STDOUT)
        if not within(30, lambda: (runtime / socket).is_socket() or self.process.poll() is not None) \
                or self.process.poll() is not None:
            raise Failed(f"{self.name} made no socket")
        self.screen = Remote(self.session, self.look) if self.headless else Nested(self.look)
        return self.screen

    def _screen_cast(self):
        """The screen cast's PipeWire, then its session manager, which links
        the helper's reader to Mutter's stream (started before PipeWire
        answers, it ends at once); once for every attempt."""
        runtime = self.session.runtime
        if not self.services:
            self.services.append(self.session.start(["pipewire"], stdout=open(runtime / "pipewire.log", "w"),
                                                    stderr=subprocess.STDOUT))
            if not within(30, lambda: run("pw-cli", "info", "0") is not None):
                raise Failed("PipeWire did not start")
            self.services.append(self.session.start(["wireplumber"], stdout=open(runtime / "wireplumber.log", "w"),
                                                    stderr=subprocess.STDOUT))
        if not within(30, lambda: "WirePlumber" in (run("pw-cli", "ls", "Client") or "")):
            raise Failed("WirePlumber did not start")

    def stop(self):
        if self.screen is not None:
            self.screen.close()
            if isinstance(self.screen, Remote):
                self.session.stop(self.screen.helper)
        if self.process is not None:
            self.session.stop(self.process)
        self.process = self.screen = None

    def said(self):
        return self.log.read_text(errors="replace") if self.log.exists() else ""

    def show_logs(self):
        if self.headless:
            for name in ("remote.log", "pipewire.log", "wireplumber.log"):
                path = self.session.runtime / name
                if path.exists():
                    print(f"---- {name}, its end")
                    print("\n".join(path.read_text(errors="replace").splitlines()[-20:]))

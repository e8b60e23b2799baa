"""A desktop of the test's own: an X server (Xvfb) of a given size, a
session bus, a runtime folder, and every process the test starts, each
ended by its own process id, the last started first."""
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

from faults import Failed


def within(seconds, check, step=0.1):
    """Waits up to `seconds` for `check` to return something true, and
    returns it (or the last, false, answer). The limit guards against a
    hang: every wait in the tests ends as soon as its check holds."""
    limit = time.monotonic() + seconds
    while True:
        answer = check()
        if answer or time.monotonic() > limit:
            return answer
        time.sleep(step)


def run(*argv, check=False, **kwargs):
    """A command's standard output, or None where it failed."""
    done = subprocess.run([str(a) for a in argv], capture_output=True, text=True, **kwargs)
    if check and done.returncode != 0:
        raise Failed(f"{argv[0]} failed: {done.stderr.strip()}")
    return done.stdout if done.returncode == 0 else None


class Session:
    def __init__(self, screen):
        self.processes = []
        self.evidence = []  # each called, in order, when a check fails
        self.runtime = Path(tempfile.mkdtemp(prefix="quorvela-desktop-"))
        self.runtime.chmod(0o700)
        os.environ["XDG_RUNTIME_DIR"] = str(self.runtime)
        for name in ("WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_PID"):
            os.environ.pop(name, None)
        self.screen = tuple(int(n) for n in screen.split("x"))
        self.xvfb_log = self.runtime / "xvfb.log"
        # -noreset: a server resets when its last client leaves, and one
        # that connects while it does is refused ("unable to open display":
        # 8 of 300 on two busy cores, 0 of 300 with -noreset). A test's
        # clients come and go in turn (xdpyinfo below, Openbox, the program).
        number = self._announced(["Xvfb", "-displayfd", "{fd}", "-screen", "0", f"{screen}x24", "-nolisten", "tcp",
                                  "-noreset"], self.xvfb_log, "the X server")
        os.environ["DISPLAY"] = ":" + number
        if not within(60, self.answers):
            raise Failed(f"the X server on :{number} never answered: {self.xvfb_log.read_text()}")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self._announced(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"],
            self.runtime / "bus.log", "the session bus")

    def _announced(self, argv, log, what):
        """Starts a server that writes where it is reached on a descriptor
        of ours, and returns that."""
        read, write = os.pipe()
        with open(log, "w") as out:
            self.start([a.format(fd=write) for a in argv], stdout=out, stderr=subprocess.STDOUT, pass_fds=(write,))
        os.close(write)
        said = b""
        limit = time.monotonic() + 60
        while not said.endswith(b"\n") and time.monotonic() < limit:
            ready, _, _ = select.select([read], [], [], 1)
            if ready:
                chunk = os.read(read, 4096)
                if not chunk:
                    break
                said += chunk
        os.close(read)
        if not said.strip():
            raise Failed(f"{what} did not start: {log.read_text()}")
        return said.decode().strip()

    def start(self, argv, *, env=None, ignore_sigint=False, **popen):
        """A process of the test's, ended with the session. A program run
        from a desktop has SIGINT as the desktop leaves it: not ignored,
        whatever started the test (a background job of a shell ignores
        it, and its children inherit that), unless asked."""
        full = None if env is None else {**os.environ, **env}
        if full is not None:
            full = {k: v for k, v in full.items() if v is not None}
        sigint = signal.SIG_IGN if ignore_sigint else signal.SIG_DFL

        def preexec():
            signal.signal(signal.SIGINT, sigint)

        process = subprocess.Popen([str(a) for a in argv], env=full, preexec_fn=preexec, **popen)
        self.processes.append(process)
        return process

    @staticmethod
    def stop(process, grace=5):
        """Ends one process, by its id; what does not end soon is killed.
        unshare passes no signal on to what it runs in a namespace of its
        own: that, its child, is ended first, by its id, and unshare ends
        with it."""
        if process.poll() is None and process.args[0] == "unshare":
            try:
                children = Path(f"/proc/{process.pid}/task/{process.pid}/children").read_text().split()
            except OSError:
                children = []
            for child in children:
                try:
                    os.kill(int(child), signal.SIGTERM)
                except ProcessLookupError:
                    pass
            try:
                process.wait(grace)
            except subprocess.TimeoutExpired:
                pass
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(grace)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def start_accessibility_bus(self):
        """The session's accessibility bus (AT-SPI), started now rather than
        when a client first asks for it."""
        launcher = next(p for p in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                        if os.access(p, os.X_OK))
        self.start([launcher, "--launch-immediately"])

    def answers(self):
        return run("xdpyinfo") is not None

    def show_evidence(self):
        for show in self.evidence:
            try:
                show()
            except Exception as error:  # evidence is shown as far as it goes
                print(f"(could not show: {error})")
        if not self.answers():
            print(f"the X server {os.environ['DISPLAY']} no longer answers; it said:")
            print(self.xvfb_log.read_text())

    def close(self):
        for process in reversed(self.processes):
            self.stop(process)
        # QUORVELA_DESKTOP_KEEP=DIR keeps every log of the session (the
        # program's, the compositor's, the X server's), passed or failed.
        keep = os.environ.get("QUORVELA_DESKTOP_KEEP")
        if keep:
            def regular(source, target):  # no sockets, no pipes
                if os.path.isfile(source) and not os.path.islink(source):
                    shutil.copy2(source, target)

            shutil.copytree(self.runtime, Path(keep) / self.runtime.name, symlinks=True, copy_function=regular)
        shutil.rmtree(self.runtime, ignore_errors=True)


class XWindows:
    """The X server's windows, by name (xdotool), and keys pressed in them."""

    @staticmethod
    def find(pattern="中华人民共和国"):
        found = run("xdotool", "search", "--onlyvisible", "--name", pattern)
        return found.split()[0] if found and found.split() else None

    def wait_for(self, pattern, seconds=30):
        window = within(seconds, lambda: self.find(pattern))
        if not window:
            raise Failed(f"no window named {pattern}")
        return window

    def gone(self, pattern, seconds=30):
        if not within(seconds, lambda: self.find(pattern) is None):
            raise Failed(f"the window {pattern} did not close")

    @staticmethod
    def geometry(window):
        """x y w h of the window on the screen."""
        info = run("xwininfo", "-id", window, check=True)
        value = {line.split(":")[0].strip(): line.split(":")[1].strip()
                 for line in info.splitlines() if ":" in line}
        return tuple(int(value[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    @staticmethod
    def keys(window, *combos, gap=0.3):
        """Each key as a person presses it, one at a time, in the window
        brought to the front first (by the window manager where there is
        one)."""
        if run("xdotool", "windowactivate", "--sync", window) is None:
            run("xdotool", "windowfocus", "--sync", window)
        time.sleep(gap)
        for combo in combos:
            run("xdotool", "key", combo)
            time.sleep(gap)

"""The real screen reader as a blind or deafblind user has it: Orca on the
test's X server, as a desktop starts it, with an accessibility bus, a
speech server and a braille display of the test's own (tests/orca), and
the keys the user presses; what it says and shows is read by speech.py.
What a scenario does with it is in scenarios/orca.py."""
import os
import re
import shutil
import subprocess
import time
from pathlib import Path

from faults import Failed
from session import run, within
from speech import Braille, Speech

HERE = Path(__file__).resolve().parent.parent / "orca"


def orca_release():
    return int(re.search(r"\d+", run("orca", "--version", check=True)).group())


class Orca:
    """Orca, its buses, its speech server and its braille display, each of
    the test's own, and the keys a user presses."""

    def __init__(self, session, keep):
        self.session = session
        self.keep = Path(keep) if keep else None
        work = session.runtime
        self.work = work
        # Orca's settings, and everything else it or Qt keeps, are the test's own.
        os.environ.update(HOME=str(work / "home"), XDG_RUNTIME_DIR=str(work / "runtime"),
                          XDG_DATA_HOME=str(work / "data"), XDG_CONFIG_HOME=str(work / "config"),
                          XDG_CACHE_HOME=str(work / "cache"), GSETTINGS_BACKEND="memory",
                          LANG="C.UTF-8", LC_ALL="C.UTF-8")
        for name in ("home", "data", "config", "cache", "prefs"):
            (work / name).mkdir()
        (work / "runtime").mkdir(mode=0o700)
        self.heard = work / "transcript.txt"
        self.heard.touch()
        self.braille_lines = work / "braille.txt"
        self.braille_lines.touch()
        self.speech = Speech(self.heard)
        self.braille = Braille(self.braille_lines)
        session.evidence.insert(0, self.show)

    def show(self):
        print("---- what Orca said")
        print(self.heard.read_text(errors="replace"))
        print("---- what the braille line showed")
        print(self.braille_lines.read_text(errors="replace"))

    def start(self):
        session, work = self.session, self.work
        session.start_accessibility_bus()
        # Orca speaks through a speech server of the test's own, which
        # writes down what it is asked to say and when: no audio, and
        # nothing of Orca's own internals to lean on.
        socket = work / "speech.sock"
        session.start(["/usr/bin/python3", "-B", HERE / "speech_server.py", socket, self.heard])
        if not within(30, socket.is_socket):
            raise Failed("the speech server did not start")
        os.environ["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"
        # Braille as a deafblind user reads it: brltty, on a display of the
        # test's own that writes down each line brltty shows, reached by
        # Orca through BrlAPI at an address of the test's own.
        brlapi = 1000 + os.getpid() % 30000
        while Path(f"/var/lib/BrlAPI/{brlapi}").exists():
            brlapi += 1
        (work / "brltty").mkdir()
        session.start(["/usr/bin/python3", "-B", HERE / "braille_display.py", self.braille_lines,
                       "brltty", "-n", "-e", "-f", "/dev/null", "-W", work / "brltty", "-U", work / "brltty",
                       "-P", work / "brltty" / "pid", "-x", "no", "-s", "no", "-A", f"host=:{brlapi},auth=none"],
                      stdout=open(work / "brltty.log", "w"), stderr=subprocess.STDOUT)
        os.environ["BRLAPI_HOST"] = f":{brlapi}"
        # Orca as it is started from a desktop, with settings of the test's
        # own, in a process namespace of its own: Orca refuses to start
        # beside another Orca of the same user, such as the developer's own
        # or another test's. In a chroot, whose root is no mount point, the
        # namespace's mounts keep the propagation they have, as long as
        # that is private.
        namespace = ["unshare", "--pid", "--fork", "--mount-proc"]
        if os.getuid() != 0:
            namespace[1:1] = ["--user", "--map-root-user"]
        if subprocess.run([*namespace, "true"], capture_output=True).returncode != 0:
            if any(" /proc " in line and " shared:" in line for line in open("/proc/self/mountinfo")):
                raise Failed("no process namespace of its own can be made for Orca here")
            namespace += ["--propagation", "unchanged"]
        session.start([*namespace, "orca", "--user-prefs", work / "prefs"],
                      stdout=open(work / "orca.log", "w"), stderr=subprocess.STDOUT)

    def press(self, *keys):
        """Keys pressed at once, what Orca says after them looked at alone."""
        self.speech.from_now()
        self.braille.from_now()
        run("xdotool", "key", "--clearmodifiers", *keys, check=True)

    def focused(self):
        """What Orca last said of a control the focus landed on."""
        return next((line for line in reversed(self.speech.said())
                     if re.search(r"((push )?button|text|radio button|panel|page tab( list)?)\.?$", line)), "")

    def tab_to(self, pattern, key="Tab"):
        """Tab until Orca says a line that matches, as the focus lands on
        that control (unless the focus is already there)."""
        if re.search(pattern, self.focused()):
            return
        for _ in range(16):
            self.press(key)
            self.speech.hear(".", "Tab reached a control that said nothing")
            self.speech.settle()
            if self.speech.heard_since(pattern):
                return
        raise Failed(f"Tab never reached /{pattern}/")

    def help_menu(self):
        """The Help menu, Alt held down as a person holds it: Orca passes a
        key on to the program only once it has looked at it, and a chord
        pressed at machine speed reaches the program as a lone Alt."""
        self.speech.settle()
        self.speech.from_now()
        run("xdotool", "keydown", "alt")
        time.sleep(0.3)
        run("xdotool", "key", "h")
        time.sleep(0.3)
        run("xdotool", "keyup", "alt")
        self.speech.hear("^关于", "the Help menu was not heard")

    def keycode(self, name):
        keymap = run("xkbcomp", "-xkb", os.environ["DISPLAY"], "-") or ""
        found = re.search(rf"^ *<{name}> = (\d+);", keymap, re.M)
        if not found:
            raise Failed("the X server's keymap lacks the keypad's plus or minus")
        return found.group(1)

    def review(self):
        """Orca's review of the whole window, line by line (its double press
        of keypad plus), once it has read to the status bar. The keys go by
        their keycodes in the X server's own keymap: pressed by name on
        Debian testing's Xvfb, Orca 51 heard each as "left alt"; by keycode
        they are the keypad's keys to every Orca.

        Each review starts from a fresh look at the window, as a user gets
        by going into flat review and out again (keypad minus, twice): Orca
        51 reads the window as it was at its first review for as long as it
        keeps that review, and takes the release of any later keypad plus
        for the end of the first one, so a review after Ctrl+Tab read the
        page the tab hid."""
        add, subtract = self.keycode("KPAD"), self.keycode("KPSU")
        self.speech.settle()
        # Apart, so that Orca takes them for two presses, not a double one.
        run("xdotool", "key", subtract)
        time.sleep(0.8)
        run("xdotool", "key", subtract)
        self.speech.settle()
        self.speech.from_now()
        run("xdotool", "key", "--delay", "150", add, add)
        self.speech.hear("版本：")

    def reviewed(self, page, patterns):
        self.review()
        for pattern in patterns:
            if not self.speech.heard_since(pattern):
                raise Failed(f"the review of {page} lacks /{pattern}/")

    def keep_transcripts(self, more=(), parts=None):
        """What Orca said and showed, its log and brltty's, into the folder
        kept (after a failure too); with more files and the parts of the
        transcript named in `parts` (first, last utterance)."""
        if not self.keep:
            return
        self.keep.mkdir(parents=True, exist_ok=True)
        shutil.copy(self.heard, self.keep / "session.txt")
        for path in (self.work / "orca.log", self.braille_lines, self.work / "brltty.log", *more):
            if path.exists():
                shutil.copy(path, self.keep / path.name)
        spoken = [r.line for r in self.speech.records() if r.spoken]
        for name, (start, end) in (parts or {}).items():
            (self.keep / name).write_text("".join(line + "\n" for line in spoken[start:end]))

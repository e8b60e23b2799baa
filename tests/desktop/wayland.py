"""The program as a native Wayland client on a compositor with a seat,
as a person has it: the compositor's screen, pointer and keys (screens.py),
the program's windows found on the screen as Qt draws them (look), its
controls clicked where AT-SPI places them in the window, and the program
started, its red machine running. What a scenario does with it is in
scenarios/wayland_input.py."""
import os
import shutil
import time
from pathlib import Path

import faults
from controls import control
from faults import Failed
from look import Look
from program import Program
from screens import CORNER, HEIGHT, WIDTH, Compositor
from session import within

WHOLE = (0, 0, WIDTH, HEIGHT)
# Each warning of the program's carries where it was raised: the evidence
# for blaming a fault on Qt (faults.menu_lock).
MESSAGE_PATTERN = '%{message}%{if-warning} [backtrace: %{backtrace depth=30 separator="|"}]%{endif}'
# Two places of the bare desktop, below the window, where the pointer is
# sent to see whether the compositor draws it there.
BARE = ((100, 900), (300, 950))


class WaylandDesktop:
    def __init__(self, session, compositor, program, look, shots):
        self.session = session
        self.name = compositor
        self.look = Look(look)
        self.qt = self.look.qt()
        self.program_path = program
        self.shots = Path(shots) if shots else None
        if self.shots:
            shutil.rmtree(self.shots, ignore_errors=True)
            self.shots.mkdir(parents=True)
        self.scratch = session.runtime
        self.log = self.scratch / "program.log"
        self.started = 0
        self.compositor = Compositor(session, compositor, self.look)
        self.screen = None
        self.program = None
        self.main = None
        self.count = 0
        session.evidence.insert(0, self.failure_shot)

    def say(self, what):
        print(f"{self.name}: {what}", flush=True)

    def shot(self, name):
        """A screenshot, kept with the shots under `name`."""
        self.count += 1
        taken = self.scratch / f"shot-{self.count}.png"
        self.screen.shot(taken)
        if self.shots:
            shutil.copy(taken, self.shots / f"{self.count:02d}-{name}.png")
        return taken

    def now(self, name="now"):
        path = self.scratch / f"{name}.png"
        self.screen.shot(path)
        return path

    def failure_shot(self):
        if self.shots and self.screen is not None:
            self.screen.shot(self.shots / "failure.png")
            print(f"the screen: {self.shots / 'failure.png'}")

    def frames(self):
        return self.look.frames(self.now())

    def has_frame(self, frame):
        return frame in self.frames()

    def settled(self):
        """The window, once it stays where it is found."""
        found = self.frames()
        if len(found) != 1:
            return None
        time.sleep(0.2)
        return found[0] if self.frames() == found else None

    def drawing(self, rect):
        """The picture changes in rect while a machine runs."""
        first = self.now("a")
        for _ in range(30):
            time.sleep(0.05)
            if self.look.moving(rect, first, self.now("b")):
                return True
        return False

    def buttons(self, frame, shot=None):
        """The title-bar buttons of the frame, as the decoration draws them."""
        return self.look.buttons(shot or self.now("bar"), frame)

    def button(self, frame, which, shot=None):
        """The centre of one of them: close, maximize or minimize."""
        found = self.buttons(frame, shot)
        if which not in found:
            raise Failed(f"no {which} button on the title bar at {frame[:3]}")
        return found[which]

    def active(self):
        return self.look.active(self.now("bar"), self.main)

    def box_corner(self):
        """An open box's bar, found by the buttons it shares with the
        window's: its right end and top; None while none shows."""
        found = self.look.boxes(self.now("boxes"), self.main)
        return found[0] if found else None

    def contents_corner(self, cw, ch):
        """Where contents of cw x ch start on the screen, inside the
        window's frame as found there. Qt's title bar is the frame's top;
        its left, right and bottom borders are equal, each half of what the
        frame is wider than the contents."""
        mx, my, mw, mh = self.main
        side = (mw - cw) // 2
        return mx + side, my + mh - side - ch

    def at(self, role, name):
        """The centre on the screen of the control: its place in the
        window's contents, from AT-SPI, inside the window's frame."""
        x, y, w, h, cw, ch = control(role, name).place()
        left, top = self.contents_corner(cw, ch)
        return left + x + w // 2, top + y + h // 2

    def contents(self):
        """The window's contents on the screen: x y w h."""
        _, _, _, _, cw, ch = control("PUSH_BUTTON", "红球启动").place()
        return (*self.contents_corner(cw, ch), cw, ch)

    def press(self, role, name):
        self.screen.click(*self.at(role, name))

    def focus_main(self):
        """A click on the window (on its label 出球结果：, which does
        nothing) gives it the keyboard, which its title bar shows."""
        self.press("LABEL", "出球结果：")
        return within(30, self.active)

    def start_program(self):
        """A program of its own as a native Wayland client, its window, and
        its red machine started by a click on 红球启动."""
        env = {"DISPLAY": None, "QT_QPA_PLATFORM": "wayland", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
               "QT_MESSAGE_PATTERN": MESSAGE_PATTERN, "LD_PRELOAD": os.environ.get("QUORVELA_PRELOAD", "")}
        # A log for each program, kept apart for QUORVELA_DESKTOP_KEEP.
        self.started += 1
        self.log = self.scratch / f"program-{self.started}.log"
        self.program = Program(self.session, [self.program_path], self.log, env=env)
        self.main = within(60, self.settled)
        if not self.main:
            raise Failed("no window")
        self.say(f"the window at {' '.join(map(str, self.main))}")

    def start_red(self, clicks=3):
        """The nested compositor may not yet have the pointer where it was
        put when the button goes down: the click is tried again until the
        machine runs (a second start of an empty draw changes nothing)."""
        for _ in range(clicks):
            self.press("PUSH_BUTTON", "红球启动")
            if self.drawing(self.main):
                return True
        return False

    def compositor_follows_pointer(self):
        """Whether the compositor draws the pointer where it was sent: only
        the two bare places it was sent to are compared (a change elsewhere,
        the window drawing, is no move of it)."""
        first, second = BARE
        self.screen.move(*first)
        time.sleep(0.5)
        a = self.now("pointer-a")
        self.screen.move(*second)
        time.sleep(0.5)
        b = self.now("pointer-b")
        self.screen.move(*CORNER)
        return all(self.look.moving((x, y, 32, 32), a, b) for x, y in BARE)

    def start(self):
        """The compositor, the program, its window, and 红球启动 clicked.
        Where three clicks start nothing, the compositor is looked at: one
        that shows the pointer's moves fails the program; one that does not
        is the platform's fault, and the compositor and the program start
        again, five times at most."""
        for attempt in range(1, 7):
            self.screen = self.compositor.start(attempt)
            self.screen.move(*CORNER)
            self.start_program()
            self.screen.enter()
            if self.start_red():
                return
            if self.compositor_follows_pointer():
                raise Failed(f"the red machine did not start on three clicks at {self.at('PUSH_BUTTON', '红球启动')},"
                             " and the compositor showed the pointer's moves")
            faults.pointer_not_followed(
                self.name, attempt, 6,
                f"the screen unchanged at {BARE[0]} or at {BARE[1]} between shots with the pointer sent to each")
            self.say("the program and the compositor are started again")
            self.session.stop(self.program.process)
            self.session.evidence.remove(self.program.show_log)
            self.compositor.stop()

    def opened(self, what, open_it, check):
        """`open_it` done in the window once it is active (a click on it; up
        to three clicks, each that missed said and its screen kept), then
        up to 30 s for `check`."""
        for click in range(1, 4):
            if self.focus_main():
                break
            self.shot(f"{what}-click-{click}")
            self.say(f"{what}, click {click}: a click on the window did not make it active")
        else:
            raise Failed(f"three clicks on the window did not make it active for {what}")
        open_it()
        return within(30, check)

    def menu(self, key, item, *then):
        """The menu of Alt+`key` opened, shown over AT-SPI by its `item`,
        then the keys `then`. A press the menu did not follow (the compositor
        passed on no key: faults.key_not_passed) is made again."""
        for press in range(1, 4):
            self.screen.keys(f"alt+{key}")
            if within(10, lambda: control("MENU_ITEM", item, seconds=0, quiet=True)):
                self.screen.keys(*then)
                return
            faults.key_not_passed(self.name, f"alt+{key}", press, 3, f"no menu item {item} shown over AT-SPI")
            self.screen.keys("Escape")

    def centred(self):
        """Mutter says where it put a window and why (MUTTER_DEBUG=placement)."""
        return sum("Centered window" in line and "over transient parent" in line
                   for line in self.compositor.said().splitlines())

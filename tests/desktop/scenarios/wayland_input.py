"""The program itself as a native Wayland client, driven and looked at as a
person would: a compositor with a seat (Weston, or GNOME's Mutter) shows
its output on the test's screen (screens.py: in a window of the X server,
or a headless Mutter reached as a remote desktop), the pointer and keys
reach it as a person's do, and `look` finds the windows on the screen as
Qt draws them. Buttons are clicked where AT-SPI places them in the window.

- The maximize button of the title bar Qt draws: where the compositor
  grants it, the window takes the size given, its contents unchanged in
  its middle; a second press brings it back. With Weston, its own
  shortcuts maximize and fill the screen too, and both at once a key a
  second apart. All this with a machine running, which keeps drawing.
  Screens compared before, during, after: no black square, nothing
  changed but the running display, the caption centred.
- Each dialog and the message: where it opens, the window's own title-bar
  buttons doing nothing behind it, minimised from its title bar, back
  over the window when the user clicks the window, and closed by the
  keyboard.
- The menus from the keyboard, and every way of ending the program (退出,
  the title bar, the compositor's close, SIGTERM, SIGINT) ends it with
  status 0, a machine running.

wayland_input weston|mutter PROGRAM LOOK [SHOTS]: SHOTS keeps the
screenshots. QUORVELA_CLOSE_ROUNDS=N tries each way of ending N times, to
tell a rate.
"""
import os
import shutil
import signal
import time
from pathlib import Path

import faults
from controls import control
from faults import Failed
from look import Look
from program import Program
from screens import CORNER, HEIGHT, WIDTH, Compositor
from session import within

# The X screen is wider and taller than the compositor's output (at 0,0),
# so that the pointer can leave the output and enter it (Nested.enter).
SCREEN = f"{WIDTH + 64}x{HEIGHT + 64}"
WHOLE = (0, 0, WIDTH, HEIGHT)
# Each warning of the program's carries where it was raised: the evidence
# for blaming a fault on Qt (faults.menu_lock).
MESSAGE_PATTERN = '%{message}%{if-warning} [backtrace: %{backtrace depth=30 separator="|"}]%{endif}'
# Two places of the bare desktop, below the window, where the pointer is
# sent to see whether the compositor draws it there.
BARE = ((100, 900), (300, 950))


class Test:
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
        self.compositor = Compositor(session, compositor, self.look)
        self.screen = None
        self.program = None
        self.main = None
        self.count = 0
        session.evidence.insert(0, self.failure_shot)

    def say(self, what):
        print(f"{self.name}: {what}", flush=True)

    # What is on the screen.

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

    # Controls.

    def at(self, role, name):
        """The centre on the screen of the control: its place in the
        window's contents, from AT-SPI, inside the window's frame as found
        on the screen. Qt's title bar is the frame's top; its left, right
        and bottom borders are equal, each half of what the frame is wider
        than the contents."""
        x, y, w, h, cw, ch = control(role, name).place()
        mx, my, mw, mh = self.main
        side = (mw - cw) // 2
        return mx + side + x + w // 2, my + mh - side - ch + y + h // 2

    def contents(self):
        """The window's contents on the screen: x y w h."""
        _, _, _, _, cw, ch = control("PUSH_BUTTON", "红球启动").place()
        mx, my, mw, mh = self.main
        side = (mw - cw) // 2
        return mx + side, my + mh - side - ch, cw, ch

    def press(self, role, name):
        self.screen.click(*self.at(role, name))

    def focus_main(self):
        """A click on the window (on its label 出球结果：, which does
        nothing) gives it the keyboard, which its title bar shows."""
        self.press("LABEL", "出球结果：")
        return within(30, self.active)

    # The program.

    def start_program(self):
        """A program of its own as a native Wayland client, its window, and
        its red machine started by a click on 红球启动."""
        env = {"DISPLAY": None, "QT_QPA_PLATFORM": "wayland", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
               "QT_MESSAGE_PATTERN": MESSAGE_PATTERN, "LD_PRELOAD": os.environ.get("QUORVELA_PRELOAD", "")}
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

    # The window's states.

    def forced_state(self, what, ask, granted, leave):
        """The screen before a state; the running display's place; then the
        state, asked for by `ask`, taken as `granted` (the frame the
        compositor gives, or "fullscreen"), and left by `leave`."""
        main = self.main
        mx, my, mw, mh = main
        if not within(30, lambda: self.has_frame(main)):
            raise Failed(f"the window is not at {main} before {what}")
        before = self.shot(f"before-{what}")
        # Where the running display draws: what a few screens later differ in.
        later = [self.now(f"later-{i}") for i in range(8)]
        moving = self.look.moving(main, before, *later)
        if not moving:
            raise Failed(f"nothing moves before {what}")
        inside = self.contents()
        ask()
        if granted != "fullscreen" and not within(20, lambda: self.has_frame(granted)):
            self.program.alive(f"after {what}")
            self.say(f"{what} not granted; the window stays")
            return
        during = self.shot(f"during-{what}")
        self.program.alive(f"after {what}")
        if self.look.black(during, WHOLE):
            raise Failed(f"a black square after {what}")
        # The contents, unchanged, in the middle of the window's new size,
        # once the program has drawn them there.
        found = within(30, lambda: self.look.find(before, inside, self.now(), moving))
        if not found:
            raise Failed(f"the contents are not shown after {what}")
        expected = (inside[0] - mx + (WIDTH - mw) // 2, inside[1] - my + (HEIGHT - mh) // 2)
        if found[0] != expected[0]:
            raise Failed(f"after {what} the contents are at x {found[0]}, not in the middle ({expected[0]})")
        if granted != "fullscreen":
            if found[1] != expected[1]:
                raise Failed(f"after {what} the contents are at y {found[1]}, not {expected[1]}")
            self.caption_centred(during, (0, 0, WIDTH), f"after {what}")
        if not self.drawing(WHOLE):
            raise Failed(f"the window stopped drawing after {what}")
        leave()
        if not within(30, lambda: self.has_frame(main)):
            raise Failed(f"after {what} the window did not come back to {main}: {self.frames()}")
        after = self.shot(f"after-{what}")
        self.program.alive(f"after {what} ended")
        if self.look.black(after, main):
            raise Failed(f"a black square after {what} ended")
        differs = self.look.same(before, after, main, moving)
        if differs:
            raise Failed(f"after {what} the window shows something else: {differs}")
        self.caption_centred(after, main[:3], f"after {what} ended")
        if not self.drawing(main):
            raise Failed(f"the window stopped drawing after {what} ended")
        self.say(f"{what}: granted, followed and left")

    def caption_centred(self, shot, bar, when):
        offset = self.look.caption(shot, *bar)
        if offset is None:
            raise Failed(f"no caption {when}")
        if abs(offset) > 2:
            raise Failed(f"{when} the caption is {offset} px off the middle")

    def press_maximize(self):
        """The maximize button of Qt's title bar, found on the bar as drawn."""
        shot = self.now("bar")
        self.screen.click(*self.button(self.look.frames(shot)[0], "maximize", shot))

    def both_states(self, keys):
        """Maximized and full screen at once by Weston's shortcuts, then one
        of them left, a key a second apart, with the machine running
        (Weston 10 asks for a full screen of 0x0 then): the program stays
        and is back at its size at the end."""
        _, _, mw, mh = self.main
        if not within(30, lambda: self.has_frame(self.main)):
            raise Failed(f"the window is not at {self.main} before {keys}")
        for key in keys.split():
            self.screen.keys(f"super+shift+{key}")
            time.sleep(1)
            self.program.alive(f"after super+shift+{key} of {keys}")
        if not self.drawing(WHOLE):
            raise Failed(f"the window stopped drawing after {keys}")

        # Its own size again (where is the compositor's choice); or full
        # screen, where the compositor keeps the full screen its key gave
        # when the window asks to leave it (Weston 14), and its key then
        # ends it.
        def own_size():
            return any(f[2:] == (mw, mh) for f in self.frames())

        if not within(30, own_size):
            self.say(f"after {keys} the compositor keeps the window full screen; super+shift+f ends it")
            self.screen.keys("super+shift+f")
            if not within(30, own_size):
                raise Failed(f"after {keys} the window is not back at its size {mw}x{mh}: {self.frames()}")
        self.main = within(30, self.settled)
        if not self.main:
            raise Failed(f"after {keys} the window does not settle")
        self.shot(f"both-{keys.replace(' ', '')}")
        if not self.drawing(self.main):
            raise Failed(f"the window stopped drawing after {keys}")
        self.say(f"super+shift+ {keys}: the program stays, the window at {' '.join(map(str, self.main))}")

    # The dialogs and the message.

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

    def box(self, name, open_it):
        mx, my, mw, _ = self.main
        was_centred = self.centred()
        if not self.opened(name, open_it, self.box_corner):
            raise Failed(f"{name} did not open")
        right, top = self.box_corner()
        taken = self.shot(name)
        # One bar besides the window's: no copy of a title bar drawn anywhere.
        bars = self.look.boxes(taken, self.main)
        if len(bars) != 1:
            raise Failed(f"with {name} open, a second title bar shows: {bars}")
        whole = next((f for f in self.look.frames(taken) if f[0] + f[2] - 1 == right and f[1] == top), None)
        self.say(f"{name} with its bar's right end at {right},{top} ({whole or 'partly over the window'});"
                 f" the window at {' '.join(map(str, self.main))}")
        if top < 0 or right >= WIDTH or (whole and (whole[0] < 0 or whole[1] + whole[3] > HEIGHT)):
            raise Failed(f"{name} is off the screen")
        # Over the window where the compositor is told it is a dialog:
        # Mutter with Qt 6.8, which marks a modal window a modal dialog.
        if self.name == "mutter" and int(self.qt.split(".")[1]) >= 8:
            if self.centred() <= was_centred:
                raise Failed(f"Mutter did not centre {name} over the window")
            self.say(f"Mutter centred {name} over the window")
        else:
            self.say(f"where {name} opens is the compositor's choice with Qt {self.qt} (not checked)")
        # The window's own title bar does nothing behind the box: its
        # maximize and minimise buttons, where the box leaves them in view.
        pressed = []
        for button, at in self.buttons(self.main, taken).items():
            if button == "close":
                continue
            self.screen.click(*at)
            pressed.append(button)
            time.sleep(0.5)
            if not self.has_frame(self.main):
                raise Failed(f"the window's {button} button acted behind {name}: {self.frames()}")
            if not self.box_corner():
                raise Failed(f"{name} closed when the window's {button} button was pressed")
        self.say(f"the window's title bar buttons {' '.join(pressed) or '(none in view)'} pressed behind {name}:"
                 " nothing changed")
        # Minimised from its title bar, it comes back when the user clicks
        # the window it holds. Wherever the compositor puts it again, it
        # shows: a piece of its picture below its bar is found on the
        # screen.
        inside = (right - 150, top + 36, 140, 40)

        def shown():
            return self.look.find(taken, inside, self.now("box")) is not None

        box_bar = (right - 199, top, 200)
        self.screen.click(*self.button(box_bar, "minimize", taken))
        # Gone, unless the compositor hands the keyboard to the window at
        # once (Mutter), which brings the box back at once.
        if within(5, lambda: not shown()):
            self.shot(f"{name}-minimised")
        else:
            self.say(f"{name} came back at once: the compositor made the window active")
        # Handed the keyboard by the compositor's window switcher, it shows
        # again; where it does not show, it has not got the keyboard: a
        # Return then closes nothing unseen (the click below finds it
        # still open).
        self.screen.keys("super+Tab")
        if within(5, shown):
            self.say(f"{name} came back on Super+Tab")
        else:
            self.say(f"{name} not shown after Super+Tab; Return pressed")
            self.screen.keys("Return")
            time.sleep(0.3)
        self.press("LABEL", "出球结果：")
        if not within(30, shown):
            raise Failed(f"{name} did not come back when the window was clicked")
        # Still there a moment later: where the compositor made the window
        # active as the box was minimised (Mutter), the box was brought
        # back then, and the click brings it back once more; a key pressed
        # while it is shown afresh is lost.
        time.sleep(0.5)
        if not within(30, shown):
            raise Failed(f"{name} did not stay when it came back")
        self.shot(f"{name}-back")
        self.program.alive(f"after {name} came back")
        self.screen.keys("Return")
        if not within(30, lambda: self.box_corner() is None):
            raise Failed(f"{name} did not close on Return")

    def centred(self):
        """Mutter says where it put a window and why (MUTTER_DEBUG=placement)."""
        return sum("Centered window" in line and "over transient parent" in line
                   for line in self.compositor.said().splitlines())

    # The ways of ending the program.

    def ends_by(self, way, end):
        if not self.drawing(self.main):
            raise Failed(f"nothing runs before {way}")
        end()
        self.program.ends(way, qt=self.qt)
        self.program = None

    def quit_item(self):
        if not self.opened("退出", lambda: self.menu("f", "退出(Q)", "q"), lambda: not self.program.running()):
            raise Failed("退出 did not end the program")

    def title_close(self):
        self.screen.click(*self.button(self.main, "close"))

    def compositor_close(self):
        self.focus_main()
        self.screen.keys("alt+F4")


def scenario(session, compositor, program, look, shots=""):
    test = Test(session, compositor, program, look, shots)
    try:
        run(test)
    except Failed as failure:
        print(f"{compositor}: FAILED: {failure}", flush=True)
        faults.after_menu_lock(test.log.read_text(errors="replace") if test.log.exists() else "", test.qt, failure)
        raise


def run(test):
    test.start()
    test.forced_state("the title bar's maximize", test.press_maximize, WHOLE, test.press_maximize)
    if test.name == "weston":
        # Weston's own shortcuts: maximize, and full screen.
        test.forced_state("super+shift+m", lambda: test.screen.keys("super+shift+m"), WHOLE,
                          lambda: test.screen.keys("super+shift+m"))
        test.forced_state("super+shift+f", lambda: test.screen.keys("super+shift+f"), "fullscreen",
                          lambda: test.screen.keys("super+shift+f"))
        test.both_states("m f m")
        test.both_states("f m m")

    test.box("about", lambda: test.menu("h", "关于", "Return"))
    test.box("instructions", lambda: test.menu("h", "关于", "Down", "Return"))
    # 保存结果 with a draw unfinished: a message says so.
    test.box("message", lambda: test.press("PUSH_BUTTON", "保存结果"))

    # Each way of ending the program, with the red machine running, ends it
    # with status 0: 退出 from the File menu by the keyboard, the close
    # button of the title bar Qt draws, the compositor's close (Mutter's
    # Alt+F4; Weston has no key for it), SIGTERM and SIGINT. The program
    # running since the start ends by 退出; each other way gets a program
    # of its own. Qt 6.4 took Mutter's close inside its Wayland event
    # handling, in the middle of a paint, and freed a drawing window's
    # frame callback under its event thread's lock as the window closed.
    ways = {"退出": test.quit_item, "the title bar's close": test.title_close}
    if test.name == "mutter":
        ways["the compositor's close (Alt+F4)"] = test.compositor_close
    ways["SIGTERM"] = lambda: test.program.signal(signal.SIGTERM)
    ways["SIGINT"] = lambda: test.program.signal(signal.SIGINT)
    rounds = int(os.environ.get("QUORVELA_CLOSE_ROUNDS", "1"))
    for round in range(1, rounds + 1):
        for way, end in ways.items():
            if test.program is None:
                test.start_program()
                if not test.start_red():
                    raise Failed("the red machine did not start")
            test.ends_by(way, end)
        test.say(f"round {round}: each way ended the program with status 0: {', '.join(ways)}")
    test.say("wayland input ok")

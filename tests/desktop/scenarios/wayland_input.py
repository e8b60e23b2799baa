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
import signal
import time

import faults
from faults import Failed
from screens import HEIGHT, WIDTH
from session import within
from wayland import WHOLE, WaylandDesktop

# The X screen is wider and taller than the compositor's output (at 0,0),
# so that the pointer can leave the output and enter it (screens.Nested.enter).
SCREEN = f"{WIDTH + 64}x{HEIGHT + 64}"


class Test(WaylandDesktop):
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

#!/usr/bin/python3
"""Where a magnifier looks: every window, control and caret the program
shows, placed over AT-SPI in the screen's own pixels, at a scale.

check_extents.py PROGRAM SCALE...   each SCALE is qt=F (QT_SCALE_FACTOR=F)
                                    or dpi=N (the X resource Xft.dpi: N)

The program runs once at scale 1, where Qt's pixels are the screen's, and
once at each scale, going through the same states each time: the three
pages with a draw saved on the first, the refused save's message, each
menu and submenu, 关于 and 说明. At a scale,

- each window's extents (the main window, a dialog, the message, a menu)
  are those of one of the program's X windows, as the X server has them;
  no window manager runs, so no frame lies between the two;
- each control in a window, and each text's first character, lies where
  it lay at scale 1, measured from its window, times the scale;
- each text's caret is on its line there, and inside its box: how far
  along the line depends on how wide the text is drawn at the scale (the
  result boxes' caret on its ink is a widget test's);

each to a pixel. Runs in an X server and buses of its own; exits 1 with
every place that is wrong, and how far it is from where it shows.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Room for the window and its dialogs at a scale of 2.
SCREEN = "2400x1800"


def in_session():
    """Runs this script again inside an X server and session bus of its own."""
    if os.environ.get("QUORVELA_IN_SESSION"):
        return
    runtime = tempfile.mkdtemp()
    os.chmod(runtime, 0o700)
    env = dict(os.environ, QUORVELA_IN_SESSION="1", XDG_RUNTIME_DIR=runtime)
    try:
        status = subprocess.call(
            ["xvfb-run", "-a", "-e", os.path.join(runtime, "xvfb.log"), "-s", f"-screen 0 {SCREEN}x24",
             "dbus-run-session", "--", sys.executable, os.path.abspath(__file__), *sys.argv[1:]],
            env=env)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    sys.exit(status)


if __name__ == "__main__":
    in_session()

import pyatspi  # noqa: E402 (only inside the session, on its bus)


def within(seconds, probe, what):
    """probe() until it gives something, for up to `seconds`: a guard
    against a hang, not a speed check."""
    limit = time.monotonic() + seconds
    last = None
    while True:
        try:
            found = probe()
            if found:
                return found
        except Exception as error:  # the program may be between states
            last = error
        if time.monotonic() > limit:
            raise SystemExit(f"FAILED: {what}{f' ({last})' if last else ''}")
        time.sleep(0.1)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "quorvela":
            return app
    return None


# Controls by role and name. Roles by their AT-SPI constant: the words for
# them differ between releases ("push button", then "button").
BUTTON, TAB, RADIO, ITEM, MENU = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_RADIO_BUTTON,
                                  pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU)
WINDOW, DIALOG, ALERT = pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT


def find(role, name):
    app = application()
    return app and pyatspi.findDescendant(app, lambda a: a.getRole() == role and a.name == name and showing(a))


def press(role, name):
    """Presses a control by its first action, as assistive technology does."""
    def pressed():
        control = find(role, name)
        return control and control.queryAction().doAction(0)
    within(20, pressed, f"could not press the {role} {name}")


def opened(item):
    """Whether the menu that the menu item `item` opens is showing."""
    found = find(ITEM, item)
    return found and found.childCount and showing(found.getChildAtIndex(0))


def extents(acc):
    r = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (r.x, r.y, r.width, r.height)


def near(a, b):
    return all(abs(p - q) <= 1 for p, q in zip(a, b))


def x_windows(pid):
    """The program's mapped X windows: (x, y, width, height) each."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                         capture_output=True, text=True).stdout.split()
    found = []
    for wid in ids:
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                               capture_output=True, text=True).stdout
        g = dict(line.split("=", 1) for line in shell.split())
        found.append((int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])))
    return found


class Run:
    """The program at one scale, and every place it tells, by state and path."""

    def __init__(self, program, scale):
        self.scale = scale
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        env.pop("QT_SCALE_FACTOR", None)
        resources = ""
        if scale.startswith("qt="):
            env["QT_SCALE_FACTOR"] = scale[3:]
        else:
            resources = f"Xft.dpi: {scale[4:]}\n"
        subprocess.run(["xrdb", "-load", "-"], input=resources, text=True, check=True)
        self.log = open(os.path.join(os.environ["XDG_RUNTIME_DIR"], f"program-{scale}.log"), "w+")
        self.process = subprocess.Popen([program], env=env, stdout=self.log, stderr=subprocess.STDOUT)
        within(30, lambda: find(WINDOW, "中华人民共和国Quorvela"), "the window never came")
        self.windows = {}  # (state, window's path) -> (x, y, w, h) on the screen
        self.places = {}   # (state, path) -> (window's path, (x, y, w, h) from the window)
        self.shown = {}    # state -> the program's X windows then
        self.missing = []  # (state, path, place) of windows where no X window is

    def record(self, state):
        """Every showing window of the program, and everything showing in it."""
        time.sleep(0.5)  # what the last press opened has drawn
        self.shown[state] = x_windows(self.process.pid)
        for window in application():
            if window is not None and showing(window):
                self.window(state, window, f"{window.getRole()}:{window.name}")

    def window(self, state, window, path):
        place = extents(window)
        self.windows[(state, path)] = place
        if not any(near(place, x) for x in self.shown[state]):
            self.missing.append((state, path, place))
        self.walk(state, window, path, path, place)

    def walk(self, state, acc, path, window, origin):
        for index in range(acc.childCount):
            child = acc.getChildAtIndex(index)
            if child is None or not showing(child):
                continue
            here = f"{path}/{index}:{child.getRole()}:{child.name}"
            x, y, w, h = extents(child)
            self.places[(state, here)] = (window, (x - origin[0], y - origin[1], w, h))
            if "Text" in pyatspi.listInterfaces(child):
                text = child.queryText()
                offsets = {"caret": text.caretOffset}
                if text.characterCount:
                    offsets["first character"] = 0
                for what, offset in offsets.items():
                    cx, cy, cw, ch = text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
                    self.places[(state, f"{here}/{what}")] = (window, (cx - origin[0], cy - origin[1], cw, ch))
            if child.getRole() == MENU:  # a popup, a window of its own
                self.window(state, child, here)
            else:
                self.walk(state, child, here, window, origin)

    def go_through(self):
        self.record("page 1")
        press(BUTTON, "红球启动")
        for _ in range(6):
            time.sleep(0.3)
            press(BUTTON, "红球出球")
        press(BUTTON, "蓝球启动")
        time.sleep(0.3)
        press(BUTTON, "蓝球出球")
        time.sleep(0.3)
        press(BUTTON, "保存结果")
        self.record("page 1, a draw saved")
        press(TAB, "组合类彩票")
        self.record("page 2")
        press(RADIO, "福利彩票35选7")
        time.sleep(0.3)
        press(BUTTON, "启动摇奖机")
        time.sleep(0.3)
        press(BUTTON, "出     球")
        time.sleep(0.3)
        press(BUTTON, "保存结果")
        within(20, lambda: find(ALERT, "重要提示"), "the message never opened")
        self.record("the message")
        press(BUTTON, "确定")
        press(TAB, "排列类彩票")
        self.record("page 3")
        press(TAB, "中国福利彩票双色球")
        for menu in ("文件(F)", "设置(S)", "帮助(H)"):
            press(ITEM, menu)
            within(20, lambda: opened(menu), f"the menu {menu} never opened")
            self.record(f"the menu {menu}")
            if menu == "设置(S)":
                press(ITEM, "更改界面")
                within(20, lambda: opened("更改界面"), "the menu 更改界面 never opened")
                self.record("the menu 更改界面")
                press(ITEM, "更改界面")
            press(ITEM, menu)
            within(20, lambda: not opened(menu), f"the menu {menu} never closed")
        for title, close in (("关于", "确定"), ("说明", "关闭")):
            press(ITEM, "帮助(H)")
            within(20, lambda: opened("帮助(H)"), "the menu 帮助(H) never opened")
            press(ITEM, title)
            within(20, lambda: find(DIALOG, title), f"{title} never opened")
            self.record(title)
            press(BUTTON, close)
            within(20, lambda: not find(DIALOG, title), f"{title} never closed")

    def end(self):
        self.process.terminate()
        self.process.wait(timeout=30)
        self.log.seek(0)
        return self.log.read()


def factor(scale):
    return float(scale[3:]) if scale.startswith("qt=") else int(scale[4:]) / 96


def scaled(rect, s):
    return tuple(round(v * s) for v in rect)


def on_its_line(told, right, run, state, path):
    """Whether a caret told at `told` is on the line it should be on
    (`right`, but for how far along), inside its text box."""
    x, _, w, _ = run.places[(state, path.rsplit("/", 1)[0])][1]
    return near(told[1:], right[1:]) and x <= told[0] and told[0] + told[2] <= x + w


def compare(reference, run):
    """Each place at the scale that is not its place at scale 1 times the
    scale: (state, path, told, right, how far what is told lies from where
    it shows on the screen)."""
    s = factor(run.scale)
    # Where each window really is: the X window of its size at the scale.
    truly = {}
    for key, (_, _, w, h) in reference.windows.items():
        size = scaled((w, h), s)
        truly[key] = next((x for x in run.shown.get(key[0], []) if near(x[2:], size)), None)
    wrong = []
    for (state, path), (window, place) in reference.places.items():
        right = scaled(place, s)
        told = run.places.get((state, path))
        if told is not None and near(told[1], right):
            continue
        if told is not None and path.endswith("/caret") and on_its_line(told[1], right, run, state, path):
            continue
        far = None
        origin, actual = run.windows.get((state, window)), truly.get((state, window))
        if told is not None and origin and actual:
            far = max(abs(origin[0] + told[1][0] - actual[0] - right[0]),
                      abs(origin[1] + told[1][1] - actual[1] - right[1]))
        wrong.append((state, path, told and told[1], right, far))
    return wrong


def main():
    if len(sys.argv) < 3 or not all(re.fullmatch(r"qt=[0-9.]+|dpi=[0-9]+", s) for s in sys.argv[2:]):
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    launcher = next(p for p in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                    if os.access(p, os.X_OK))
    bus = subprocess.Popen([launcher, "--launch-immediately"])
    failed = False
    try:
        reference = Run(program, "qt=1")
        try:
            reference.go_through()
        finally:
            reference.end()
        for state, path, place in reference.missing:
            failed = True
            print(f"at scale 1, {state}: {path} at {place}, where the program has no X window")
        if failed:
            return 1
        for scale in sys.argv[2:]:
            run = Run(program, scale)
            try:
                run.go_through()
            finally:
                log = run.end()
            wrong = compare(reference, run)
            far = [f for *_, f in wrong if f is not None]
            print(f"{scale}: {len(reference.places) - len(wrong)} of {len(reference.places)} places right in their "
                  f"window, {len(run.windows) - len(run.missing)} of {len(run.windows)} windows on their X window"
                  + (f"; on the screen, the wrong ones lie a median of {statistics.median(far)} px "
                     f"(at most {max(far)}) from where they show" if far else ""))
            for state, path, place in run.missing:
                print(f"  {state}: {path} at {place}, where the program has no X window ({run.shown[state]})")
            for state, path, told, right, _ in wrong[:40]:
                print(f"  {state}: {path}: {told}, not {right}")
            if len(wrong) > 40:
                print(f"  ... and {len(wrong) - 40} more")
            if wrong or run.missing:
                failed = True
                print(f"---- the program's output at {scale}\n{log}")
    finally:
        bus.terminate()
        bus.wait()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

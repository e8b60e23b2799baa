"""Where a magnifier looks: every window, control and caret the program
shows, placed over AT-SPI in the screen's own pixels, at a scale. The
arguments: the program, then each scale, qt=F (QT_SCALE_FACTOR=F) or
dpi=N (the X resource Xft.dpi: N).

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

each to a pixel. A failure lists every place that is wrong, and how far it
lies from where it shows."""
import signal
import statistics
import time

from controls import atspi, control
from faults import Failed
from program import Program
from session import run, within

# Room for the window and its dialogs at a scale of 2.
SCREEN = "2400x1800"
WINDOW = "中华人民共和国Quorvela"


def showing(accessible):
    return accessible.getState().contains(atspi().STATE_SHOWING)


def application():
    for app in atspi().Registry.getDesktop(0):
        if app is not None and (app.name or "").lower() == "quorvela":
            return app
    return None


def extents(accessible):
    r = accessible.queryComponent().getExtents(atspi().DESKTOP_COORDS)
    return (r.x, r.y, r.width, r.height)


def near(a, b):
    return all(abs(p - q) <= 1 for p, q in zip(a, b))


def scaled(rect, s):
    return tuple(round(v * s) for v in rect)


def factor(scale):
    return float(scale[3:]) if scale.startswith("qt=") else int(scale[4:]) / 96


def x_windows(pid):
    """The program's mapped X windows: (x, y, width, height) each."""
    found = []
    for window in (run("xdotool", "search", "--onlyvisible", "--pid", pid) or "").split():
        shell = run("xdotool", "getwindowgeometry", "--shell", window) or ""
        g = dict(line.split("=", 1) for line in shell.split())
        if g:
            found.append((int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])))
    return found


def opened(item):
    """Whether the menu that the menu item `item` opens is showing."""
    found = control("MENU_ITEM", item, quiet=True)
    menu = found and found.accessible.childCount and found.accessible.getChildAtIndex(0)
    return bool(menu) and showing(menu)


def waited(what, check):
    if not within(30, check):
        raise Failed(what)


class Run:
    """The program at one scale, and every place it tells, by state and
    path (each step's role and name from the window down)."""

    def __init__(self, session, program, scale):
        self.scale = scale
        env = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_QPA_PLATFORM": "xcb", "QT_SCALE_FACTOR": None}
        if scale.startswith("qt="):
            env["QT_SCALE_FACTOR"] = scale[3:]
        resources = f"Xft.dpi: {scale[4:]}\n" if scale.startswith("dpi=") else ""
        run("xrdb", "-load", "-", input=resources, check=True)
        self.program = Program(session, [program], session.runtime / f"program-{scale}.log", env=env)
        control("FRAME", WINDOW)
        self.windows = {}  # (state, window's path) -> (x, y, w, h) on the screen
        self.places = {}   # (state, path) -> (window's path, (x, y, w, h) from the window)
        self.shown = {}    # state -> the program's X windows then
        self.missing = []  # (state, path, place) of windows where no X window is

    def record(self, state):
        """Every showing window of the program, and everything showing in it."""
        time.sleep(0.5)  # what the last press opened has drawn
        self.shown[state] = x_windows(self.program.pid)
        for window in application():
            if window is not None and showing(window):
                self.window(state, window, f"{window.getRole()}:{window.name}")

    def window(self, state, window, path):
        place = extents(window)
        self.windows[(state, path)] = place
        if not any(near(place, x) for x in self.shown[state]):
            self.missing.append((state, path, place))
        self.walk(state, window, path, path, place)

    def walk(self, state, accessible, path, window, origin):
        pyatspi = atspi()
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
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
            if child.getRole() == pyatspi.ROLE_MENU:  # a popup, a window of its own
                self.window(state, child, here)
            else:
                self.walk(state, child, here, window, origin)

    def go_through(self):
        press = lambda role, name: control(role, name).press()  # noqa: E731
        self.record("page 1")
        press("PUSH_BUTTON", "红球启动")
        for _ in range(6):
            time.sleep(0.3)
            press("PUSH_BUTTON", "红球出球")
        press("PUSH_BUTTON", "蓝球启动")
        time.sleep(0.3)
        press("PUSH_BUTTON", "蓝球出球")
        time.sleep(0.3)
        press("PUSH_BUTTON", "保存结果")
        self.record("page 1, a draw saved")
        press("PAGE_TAB", "组合类彩票")
        self.record("page 2")
        press("RADIO_BUTTON", "福利彩票35选7")
        time.sleep(0.3)
        press("PUSH_BUTTON", "启动摇奖机")
        time.sleep(0.3)
        press("PUSH_BUTTON", "出     球")
        time.sleep(0.3)
        press("PUSH_BUTTON", "保存结果")
        control("ALERT", "重要提示")
        self.record("the message")
        press("PUSH_BUTTON", "确定")
        # A tab pressed behind the message is put back.
        waited("the message never closed", lambda: control("ALERT", "重要提示", seconds=0, quiet=True) is None)
        press("PAGE_TAB", "排列类彩票")
        self.record("page 3")
        press("PAGE_TAB", "中国福利彩票双色球")
        for menu in ("文件(F)", "设置(S)", "帮助(H)"):
            press("MENU_ITEM", menu)
            waited(f"the menu {menu} never opened", lambda: opened(menu))
            self.record(f"the menu {menu}")
            if menu == "设置(S)":
                press("MENU_ITEM", "更改界面")
                waited("the menu 更改界面 never opened", lambda: opened("更改界面"))
                self.record("the menu 更改界面")
                press("MENU_ITEM", "更改界面")
            press("MENU_ITEM", menu)
            waited(f"the menu {menu} never closed", lambda: not opened(menu))
        for title, close in (("关于", "确定"), ("说明", "关闭")):
            press("MENU_ITEM", "帮助(H)")
            waited("the menu 帮助(H) never opened", lambda: opened("帮助(H)"))
            press("MENU_ITEM", title)
            control("DIALOG", title)
            self.record(title)
            press("PUSH_BUTTON", close)
            waited(f"{title} never closed", lambda: control("DIALOG", title, seconds=0, quiet=True) is None)

    def end(self):
        self.program.signal(signal.SIGTERM)
        self.program.ends(f"SIGTERM at {self.scale}")


def on_its_line(told, right, run_, state, path):
    """Whether a caret told at `told` is on the line it should be on
    (`right`, but for how far along), inside its text box."""
    x, _, w, _ = run_.places[(state, path.rsplit("/", 1)[0])][1]
    return near(told[1:], right[1:]) and x <= told[0] and told[0] + told[2] <= x + w


def compare(reference, run_):
    """Each place at the scale that is not its place at scale 1 times the
    scale: (state, path, told, right, how far what is told lies from where
    it shows on the screen)."""
    s = factor(run_.scale)
    # Where each window really is: the X window of its size at the scale.
    truly = {}
    for key, (_, _, w, h) in reference.windows.items():
        size = scaled((w, h), s)
        truly[key] = next((x for x in run_.shown.get(key[0], []) if near(x[2:], size)), None)
    wrong = []
    for (state, path), (window, place) in reference.places.items():
        right = scaled(place, s)
        told = run_.places.get((state, path))
        if told is not None and near(told[1], right):
            continue
        if told is not None and path.endswith("/caret") and on_its_line(told[1], right, run_, state, path):
            continue
        far = None
        origin, actual = run_.windows.get((state, window)), truly.get((state, window))
        if told is not None and origin and actual:
            far = max(abs(origin[0] + told[1][0] - actual[0] - right[0]),
                      abs(origin[1] + told[1][1] - actual[1] - right[1]))
        wrong.append((state, path, told and told[1], right, far))
    return wrong


def measured(session, program, scale):
    measure = Run(session, program, scale)
    measure.go_through()
    measure.end()
    return measure


def scenario(session, program, *scales):
    if not scales or not all(s.startswith(("qt=", "dpi=")) for s in scales):
        raise Failed("no scale given (qt=F or dpi=N)")
    session.start_accessibility_bus()
    reference = measured(session, program, "qt=1")
    if reference.missing:
        raise Failed("at scale 1, windows where the program has no X window: "
                     + "; ".join(f"{state}: {path} at {place}" for state, path, place in reference.missing))
    failed = []
    for scale in scales:
        measure = measured(session, program, scale)
        wrong = compare(reference, measure)
        far = [f for *_, f in wrong if f is not None]
        print(f"{scale}: {len(reference.places) - len(wrong)} of {len(reference.places)} places right in their "
              f"window, {len(measure.windows) - len(measure.missing)} of {len(measure.windows)} windows on their "
              "X window" + (f"; on the screen, the wrong ones lie a median of {statistics.median(far)} px "
                            f"(at most {max(far)}) from where they show" if far else ""), flush=True)
        for state, path, place in measure.missing:
            print(f"  {state}: {path} at {place}, where the program has no X window ({measure.shown[state]})")
        for state, path, told, right, _ in wrong[:40]:
            print(f"  {state}: {path}: {told}, not {right}")
        if len(wrong) > 40:
            print(f"  ... and {len(wrong) - 40} more")
        if wrong or measure.missing:
            failed.append(scale)
    if failed:
        raise Failed(f"places not in the screen's pixels at {', '.join(failed)}")
    print("extents ok")

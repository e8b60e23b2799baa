"""A blind user's session with the real screen reader: Orca on a real X
server, with its own session bus and accessibility bus, the program driven
by real key presses only, and what Orca says checked in the transcript of
its speech server (speech.py):

- the window is named without the caption's stars;
- Tab reaches every control of the first page with its name and role, the
  empty result boxes included;
- Enter on a start button starts; a start is heard as the draw button
  taking the focus (on the game pages with the game it runs), a take as
  the ball taken, and a running machine says nothing at all;
- the take that finishes a draw says its ball, then the whole draw, then
  the control the focus went to, none of them cut short;
- a save says the line it saved, a second save that it saved it again; a
  refused save's message is heard with its title, without the dots; 清空
  says what it did, and Ctrl+Z in the log brings the lines back;
- a result box holding a draw is heard with its text, and not with the
  selection it makes as the focus arrives and drops as it leaves;
- pages 2 and 3 are heard on their first visit, named as their tabs with
  the control the focus lands on, uncut, the game list named once (not
  again on each arrow); a game picked in the middle of a draw says that
  the draw keeps its game; a page shown again with a draw that the change
  of page halted says so;
- Orca's review of every page reads all its controls, the first page's
  again after the others;
- a start over an unfinished draw says first the balls it throws away;
- menu items are heard without their trailing dots (关于... as 关于);
- the About dialog is heard with its whole text, once, the instructions
  dialog by its name 说明 and its text in whole words;
- on the braille line (brltty, on a display of the test's own), each
  take's ball, the finished draws whole (and still there after the new
  focus, where the screen reader's order allows), the save and a halted
  draw.

The words Orca adds of its own (role names, "notification") differ
between its releases; the checks allow for them.

orca PROGRAM [TRANSCRIPTS]: with TRANSCRIPTS, the whole transcript and
those of the double-colour and the permutation draws are kept there.
"""
import os
import re
import shutil
import subprocess
import time
from pathlib import Path

import faults
from faults import Failed
from program import Program
from session import XWindows, run, within
from speech import Braille, Speech, announced

SCREEN = "1280x1024"
HERE = Path(__file__).resolve().parent.parent.parent / "orca"
BUTTON = "(push )?button"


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
        launcher = next(p for p in ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
                        if os.access(p, os.X_OK))
        session.start([launcher, "--launch-immediately"])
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


def scenario(session, program, keep=""):
    orca = Orca(session, os.path.realpath(keep) if keep else "")
    try:
        judge(session, orca, program)
    except Failed:
        orca.keep_transcripts()
        raise


def judge(session, orca, program):
    speech, braille = orca.speech, orca.braille
    hear, settle, press, tab_to = speech.hear, speech.settle, orca.press, orca.tab_to
    orca.start()

    # Orca 43 presents events in the order the program sends them, and the
    # program announces the ball before it moves the focus. Orca 48 cuts
    # short whatever it is saying when the focus moves, so there the
    # program moves the focus first and announces after it. Orca 51 (with
    # Qt 6.11) speaks the announcement first and then the new focus,
    # without cutting either: the order is not checked there, only that
    # both are heard whole.
    release = orca_release()
    if release <= 43:
        order = "ball"
    elif release <= 50:
        order = "focus"
        print(f"Orca {release} cuts speech short on a change of focus:"
              " the finishing take's new focus is expected before its ball")
    else:
        order = None
        print(f"Orca {release} speaks a finishing take's ball and its new focus in either order: the order is not checked")

    def finishing_take(draw, focus, key="space"):
        """The take that finishes a draw: its ball and the whole draw, and
        the control the focus went to, in the order above, none cut short
        by another."""
        ball = rf"^(notification )?[0-9]{{1,2}}，{draw}"
        press(key)
        line = hear(announced(rf"[0-9]{{1,2}}，{draw}( [0-9]{{1,2}})+"), f"the finished {draw} was not heard")
        hear(f"^{focus}", f"the focus on {focus} was not heard after the draw")
        first = next(said for said in speech.since() if re.search(ball, said) or re.search(f"^{focus}", said))
        if order == "ball" and not re.search(ball, first):
            raise Failed(f"the focus on {focus} was heard before the finished {draw}")
        if order == "focus" and not re.search(f"^{focus}", first):
            raise Failed(f"the finished {draw} was heard before the focus on {focus}")
        if speech.cut_between(ball, f"^{focus}"):
            raise Failed(f"the finished {draw} and the focus on {focus} cut each other short")
        line = re.sub(r"\.$", "", re.sub(r"^(notification )?", "", line))
        # On braille, the draw stays on the line after the new focus, for
        # the user to read: a move of the focus ends a flashed message.
        # Orca 43 must hear the draw first, so there its new focus follows
        # it at once.
        if order != "ball":
            within(30, lambda: braille.now() == line)
            # Still there a moment later: not a flash the new focus took over.
            time.sleep(0.5)
            if braille.now() != line:
                raise Failed(f"the finished {draw} did not stay on the braille line after the focus on {focus}:"
                             f" it shows {braille.now()}")
        return line

    hear("^Screen reader on", "Orca did not start")
    quorvela = Program(session, [program], session.runtime / "program.log",
                       env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
    windows = XWindows()
    window = windows.wait_for("中华人民共和国")
    run("xdotool", "windowfocus", "--sync", window)
    hear(r"^中华人民共和国Quorvela( frame)?\.?$", "the window is not heard by its name without stars")
    hear("page tab")
    settle()

    # The first page by Tab, empty result boxes included, to 红球启动.
    speech.from_now()
    tab_to(f"^红球启动 {BUTTON}")
    for box in ("红球出球结果", "蓝球出球结果"):
        if not any(re.search(rf"^{box} read only text\.?$", said) for said in speech.said()):
            raise Failed(f"the empty box {box} was not heard")

    # A double-colour draw: Enter starts red, six takes, start blue, one
    # take, save twice.
    double_from = speech.spoken()
    press("Return")
    hear(f"^红球出球 {BUTTON}", "Enter on 红球启动 did not start the red machine")
    # The machine runs: nothing is said, whatever the ticks show.
    time.sleep(1)
    if [said for said in speech.since() if not re.search(f"^红球出球 {BUTTON}", said)]:
        raise Failed("something was said while the red machine ran")
    balls = []
    for take in range(1, 6):
        press("space")
        balls.append(re.search(r"[0-9]{2}", hear(announced("[0-9]{2}"), f"take {take} was not heard")).group())
        braille.on_line(balls[-1], f"take {take}'s ball was not on the braille line")
    finished = finishing_take("红球出球结果", f"蓝球启动 {BUTTON}")
    braille.on_line(finished, "the finished red draw was not on the braille line whole")
    balls.append(finished[:2])
    if finished.split("红球出球结果 ", 1)[1] != " ".join(balls):
        raise Failed(f"the finished draw, {finished}, is not the balls heard: {' '.join(balls)}")
    press("space")
    hear(f"^蓝球出球 {BUTTON}", "the blue start was not heard")
    blue = finishing_take("蓝球出球结果", f"保存结果 {BUTTON}")
    braille.on_line(blue, "the finished blue draw was not on the braille line whole")
    blue = blue[-2:]
    press("space")
    line = hear(announced(r"已保存：福利彩票双色球：( [0-9]{2}){6} \+[0-9]{2}"), "the save was not heard")
    line = re.sub(r"\.$", "", re.sub(r"^(notification )?已保存：", "", line))
    if line != f"福利彩票双色球： {' '.join(sorted(balls))} +{blue}":
        raise Failed(f"the save said {line}, not the draw heard")
    braille.on_line(f"已保存：{line}", "the save was not on the braille line whole")
    press("Return")
    hear(announced(f"再次保存：{re.escape(line)}"), "a second save did not say that it saved the draw again")
    settle()
    double_to = speech.spoken()

    # Review: the first page whole, its displays reading the balls they
    # settled on.
    orca.reviewed("page 1", [f"^{balls[5]} {blue}$", "^红球启动$", "^蓝球启动$", "出球结果：", f"^{'  '.join(balls)} ",
                             "^红球出球 蓝球出球$", "^保存结果 清空$", "福利彩票双色球："])

    # 清空 says what it did; Ctrl+Z in the log brings the lines back.
    tab_to(f"^清空 {BUTTON}")
    press("space")
    hear(announced(r"已清空 2 行保存结果，在保存结果框中按 Ctrl\+Z 可恢复"), "清空 was not heard")
    tab_to("^双色球保存结果", "shift+Tab")
    press("ctrl+z")
    hear(announced("已恢复保存结果"), "the undone 清空 was not heard")
    settle()

    # On through the result boxes, which hold the draw: each is heard with
    # its text, and nothing of the selection a box makes as the focus
    # arrives.
    before = len(speech.said())
    tab_to(f"^红球启动 {BUTTON}")
    through = speech.said()[before:]
    if not any(re.search("^红球出球结果 read only text", said) for said in through):
        raise Failed("the red result box was not heard")
    selection = [said for said in through if re.search("selected", said, re.I)]
    if selection:
        raise Failed(f"a result box spoke of its selection: {selection[0]}")

    def entered_page(page):
        """A page entered by Ctrl+Tab is named as its tab, with the control
        the focus lands on, neither cut short; its tab is not said over
        them."""
        if not speech.heard_since(rf"^{page}( panel)?\.?$"):
            raise Failed(f"the page {page} was not named as the focus entered it")
        if speech.heard_since("page tab"):
            raise Failed(f"a page tab was said after the focus entered {page}")
        if speech.cut_between(rf"^{page}( panel)?\.?$", "radio button"):
            raise Failed(f"the page {page} and the focus on it cut each other short")

    # Page 2, first visit: the focus lands on its game list, named once.
    press("ctrl+Tab")
    hear(r"^请选择彩票种类( panel| list)?\.?$", "page 2 was not heard on its first visit")
    hear("radio button")
    settle()
    if len(speech.heard_since("请选择彩票种类")) != 1:
        raise Failed("the game list was named more than once on entry")
    entered_page("组合类彩票")
    # The display's "ok" is a line of its own, or (Orca 51) the end of the
    # game list's line, whose top it lies beside.
    orca.reviewed("page 2", ["(^| )ok$", "启动摇奖机", "^组合彩票出球结果$", "^保存结果 清空$"])

    # A draw of 36选7 (the last game), one take, then 22选5 picked with an
    # arrow key: the draw keeps its game, and says so. (The first arrow
    # comes back from the review, which left the list: Orca 48 names the
    # list again there.)
    press("Down")
    settle()
    arrows = len(speech.said())
    for _ in range(2):
        press("Down")
        settle()
    if any("请选择彩票种类" in said for said in speech.said()[arrows:]):
        raise Failed("the game list was named again as an arrow moved in it")
    press("space")
    settle()
    tab_to(f"^启动摇奖机 {BUTTON}")
    press("space")
    hear(announced("体育彩票36选7，摇奖机已启动"), "the start did not say its game")
    press("space")
    hear(announced("[0-9]{2}"), "the take on page 2 was not heard")
    tab_to("radio button", "shift+Tab")
    press("Up")
    hear(announced("出球中的仍是体育彩票36选7，体/福彩票22选5在下次启动摇奖机时生效"),
         "the pick in the middle of a draw was not heard with its meaning")
    settle()
    # A start over that unfinished draw says first what it throws away;
    # then a take, so that the change of page below halts a draw with a
    # ball.
    tab_to(f"^启动摇奖机 {BUTTON}")
    press("space")
    hear(announced("已放弃未保存的出球 [0-9]{2}；体/福彩票22选5，摇奖机已启动"),
         "the start over the unfinished draw did not say what it threw away")
    press("space")
    hear(announced("[0-9]{2}"), "the take after the new start was not heard")
    settle()
    tab_to("radio button", "shift+Tab")

    # Page 3, first visit, and a permutation draw: 体育彩票排列3, three digits.
    press("ctrl+Tab")
    hear(r"^请选择排列球种类( panel| list)?\.?$", "page 3 was not heard on its first visit")
    hear("体育彩票排列3")
    settle()
    entered_page("排列类彩票")
    perm_from = speech.spoken()
    press("space")
    settle()
    tab_to(f"^启动摇奖机 {BUTTON}")
    press("space")
    hear(f"^出     球 {BUTTON}", "the permutation start was not heard")
    hear(announced("体育彩票排列3，摇奖机已启动"), "the permutation start did not say its game")
    digits = []
    for take in (1, 2):
        press("space")
        digits.append(re.search("[0-9]", hear(announced("[0-9]"), f"digit {take} was not heard")).group())
    # A save refused mid-draw: its message is heard, and once it is closed
    # the focus is back on the draw.
    tab_to(f"^保存结果 {BUTTON}")
    press("space")
    hear("出球结果不完整，请继续出球", "the refused save's message was not heard")
    hear(f"(^|！ *)确定 {BUTTON}", "the message's button was not heard")
    if len(speech.heard_since("出球结果不完整")) != 1:
        raise Failed("the refused save's message was heard twice over")
    # On braille, the message stays on the line with the button the focus
    # is on, which ends whatever the line flashed as the box opened.
    if not within(30, lambda: re.search("出球结果不完整，请继续出球！.*确定", braille.now())):
        raise Failed(f"the refused save's message was not on the braille line with its button: it shows {braille.now()}")
    if not speech.heard_since("重要提示"):
        raise Failed("the message's title was not heard")
    # Said as its words alone: Orca spells the caption's dots ("dot dot dot").
    if speech.heard_since(r"重要提示 *(\.\.|…|dot|点)"):
        raise Failed("the message's title was heard with its dots")
    press("Return")
    windows.gone("^重要提示")
    speech.from_now()
    run("xdotool", "windowfocus", "--sync", window)  # no window manager hands the focus back
    hear(f"^出     球 {BUTTON}", "the focus did not go back to the draw after the refused save")
    settle()
    row = finishing_take("排列彩票出球结果", f"保存结果 {BUTTON}")
    digits.append(row[0])
    if row.split("排列彩票出球结果 ", 1)[1] != " ".join(digits):
        raise Failed(f"the finished row, {row}, is not the digits heard: {' '.join(digits)}")
    press("space")
    hear(announced("已保存：体育彩票排列3 :( [0-9]){3}"), "the saved row was not heard")
    settle()
    perm_to = speech.spoken()

    # Back on page 2: its draw, halted by the change of page, is heard
    # unfinished.
    press("ctrl+shift+Tab")
    halted = hear(announced("组合彩票出球结果 [0-9]{2}，已停止，出球未完成"), "the halted draw of page 2 was not heard")
    braille.on_line(re.sub(r"\.$", "", re.sub(r"^(notification )?", "", halted)),
                    "the halted draw of page 2 was not on the braille line")
    settle()

    # Back on page 1 after the others, its review still reads all its controls.
    press("ctrl+shift+Tab")
    hear(f"{BUTTON}|text")
    orca.reviewed("page 1, seen again,", ["^红球启动$", "^蓝球启动$", "^红球出球 蓝球出球$", "福利彩票双色球："])

    # The dialogs.
    orca.help_menu()
    press("Return")
    hear("^关于( dialog)? Quorvela.*感谢", "the About dialog was not heard with its whole text")
    hear(f"^确定 {BUTTON}")
    if speech.heard_since("感谢.*感谢"):
        raise Failed("the About dialog's text was heard twice over")
    times = speech.heard_times("感谢")
    cut = speech.cut_by_echo("感谢", "return") if times == 0 else None
    if cut:
        faults.fault(f"Orca {release} cut the About dialog's text short with its echo of the Return that opened it",
                     cut)
    elif times != 1:
        raise Failed(f"the About dialog's text was heard {times} times")
    press("Return")
    windows.gone("^关于$")
    # Without a window manager the focus returns to the window by hand.
    speech.from_now()
    run("xdotool", "windowfocus", "--sync", window)
    hear(r"((push )?button|text|radio button)\.?$")
    orca.help_menu()
    press("Down")
    hear("^说明")
    press("Return")
    hear(r"^说明( dialog|\.?$)", "the instructions dialog was not heard as 说明")
    hear("间隔最好.*好运", "the instructions were not heard in whole words")
    hear(f"^关闭 {BUTTON}")
    if speech.heard_times("间隔最好") != 1:
        raise Failed(f"the instructions were heard {speech.heard_times('间隔最好')} times")
    press("Return")
    windows.gone("^Form4$")
    said = speech.said()
    if any("Form4" in line for line in said):
        raise Failed("Orca said the instructions dialog's caption Form4")
    if any(re.search(r"^关于 ?(dot dot dot|点点点|\.\.\.)", line) for line in said):
        raise Failed("Orca read the menu item 关于... with its dots")
    if any("★★★中华" in line for line in said):
        raise Failed("Orca said the window's stars")
    log = quorvela.output()
    if re.search("Sanitizer|runtime error", log):
        raise Failed("the sanitizers reported an error")
    # The accessibility bridge's complaints of the program: events for
    # objects it cannot present, questions after objects gone (Qt 6.4
    # prints them without their category). Not ours: Orca's subscription
    # to an event Qt does not send (window:destroy), Orca asking for what
    # Qt's bridge does in part or not at all and says so (Orca 48 scrolling
    # a control or a text into view, Orca 51 the application's bus
    # address), and Orca 43's registry answering a key late (Qt hands the
    # key on all the same).
    bridge = [line for line in log.splitlines()
              if re.search(r"^qt\.accessibility|Could not find accessible|for invalid interface", line)
              and not re.search("Subscription string not handled|does not implement|ScrollSubstringTo", line)]
    if bridge:
        counted = sorted(((bridge.count(line), line) for line in set(bridge)), reverse=True)[:5]
        raise Failed(f"the accessibility bridge complained: {counted}")

    orca.keep_transcripts((quorvela.log, orca.heard), {"double-colour.txt": (double_from, double_to),
                                                       "permutation.txt": (perm_from, perm_to)})
    print(f"orca ok: red {' '.join(balls)}, blue {blue}, row {' '.join(digits)}")

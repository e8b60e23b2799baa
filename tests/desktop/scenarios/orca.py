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
import time

import faults
from faults import Failed
from program import Program
from screen_reader import Orca, orca_release
from session import XWindows, run, within
from speech import announced

SCREEN = "1280x1024"
BUTTON = "(push )?button"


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

"""The program under a real window manager (Openbox) on a small screen,
1024x600, driven as a user would: the window with its frame lies wholly on
the screen (its status bar visible); About, minimised from its title bar
and the main window brought back as a taskbar would, comes back with it,
and Return closes it; 退出 ends the program with status 0, and so does
every other way of ending it, with a machine running: the window
manager's close (Alt+F4, and Close in its window menu), SIGTERM and
SIGINT; SIGINT ignored by whatever started it stays ignored."""
import signal
import subprocess
import time

from controls import control
from faults import Failed
from program import Program
from session import XWindows, run, within

SCREEN = "1024x600"

# Openbox's own keys for closing a window and for its window menu.
OPENBOX = """<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
    <keybind key="A-space"><action name="ShowMenu"><menu>client-menu</menu></action></keybind>
  </keyboard>
</openbox_config>
"""


def frame_extents(window):
    """The window manager's account of the window's frame: left right top
    bottom, once it has framed it."""
    said = run("xprop", "-id", window, "_NET_FRAME_EXTENTS") or ""
    if "=" not in said:
        return None
    return tuple(int(n) for n in said.split("=")[1].replace(",", " ").split())


def scenario(session, program):
    windows = XWindows()
    config = session.runtime / "openbox.xml"
    config.write_text(OPENBOX)
    session.start(["openbox", "--sm-disable", "--config-file", config],
                  stdout=open(session.runtime / "openbox.log", "w"), stderr=subprocess.STDOUT)
    # A window mapped before the window manager runs is not framed.
    if not within(30, lambda: "window id" in (run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or "")):
        raise Failed(f"Openbox did not start: {(session.runtime / 'openbox.log').read_text()}")
    log = session.runtime / "program.log"

    quorvela = Program(session, [program], log)
    main = windows.wait_for("中华人民共和国")
    extents = within(30, lambda: frame_extents(main))
    if not extents:
        raise Failed("the window manager did not frame the window")
    time.sleep(1)  # placed by the window manager once framed
    _, y, _, h = windows.geometry(main)
    _, _, top, bottom = frame_extents(main)
    if y - top < 0 or y + h + bottom > 600:
        raise Failed(f"the frame spans {y - top} to {y + h + bottom} on a 600-px screen")

    windows.keys(main, "alt+h", "Return")
    about = windows.wait_for("^关于$")
    run("xdotool", "windowminimize", "--sync", about)
    run("xdotool", "windowactivate", main)
    if not within(30, lambda: windows.find("^关于$")):
        raise Failed("About did not come back with the main window")
    windows.keys(windows.find("^关于$"), "Return")
    windows.gone("^关于$")
    windows.keys(main, "alt+f", "q")
    quorvela.ends("退出")
    print("the frame on the screen, About back with the window, 退出: ok", flush=True)

    # The red machine is pressed as a screen reader would, over AT-SPI, its
    # bus started before the program, as a desktop starts it. The window
    # menu's last item is Close.
    run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
        "org.a11y.Bus.GetAddress", check=True)
    ways = {
        "the window manager's close (Alt+F4)": lambda: windows.keys(main, "alt+F4"),
        "the window menu's Close": lambda: windows.keys(main, "alt+space", "Up", "Return"),
        "SIGTERM": lambda: quorvela.signal(signal.SIGTERM),
        "SIGINT": lambda: quorvela.signal(signal.SIGINT),
    }
    for way, end in ways.items():
        quorvela = Program(session, [program], log, env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        main = windows.wait_for("中华人民共和国")
        control("PUSH_BUTTON", "红球启动").press()
        end()
        quorvela.ends(way)
        print(f"{way}, a machine running: the program ended with status 0", flush=True)

    # Started with SIGINT ignored, as a background job of a shell is, it
    # keeps ignoring it (given a second to act on it), and 退出 ends it.
    quorvela = Program(session, [program], log, ignore_sigint=True)
    main = windows.wait_for("中华人民共和国")
    quorvela.signal(signal.SIGINT)
    time.sleep(1)
    quorvela.alive("SIGINT, ignored when the program started")
    windows.keys(main, "alt+f", "q")
    quorvela.ends("退出")
    print("window manager session ok")

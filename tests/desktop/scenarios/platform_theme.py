"""The program under desktops' platform themes, which apply their font and
palette after the program has set its own: qt6ct set to a 16-point font
and a dark palette, and KDE Plasma's, with its defaults and with a
16-point font and Breeze Dark, where the release builds it for Qt 6. On a
real X server, the window keeps the size it has without a platform theme,
before and after a theme is chosen from the menu (设置 → 更改界面 → 天蓝,
from the keyboard): it draws the same pixels as there, at the start and
after that change; 退出 ends the program with status 0. `look` takes and
compares the screenshots, which stay in SHOTS."""
import glob
import shutil
import time
from pathlib import Path

from faults import Failed
from look import Look
from program import Program
from session import XWindows, within

SCREEN = "1280x1024"

QT6CT = """[Appearance]
custom_palette=true
color_scheme_path={scheme}
style=Fusion

[Fonts]
general="DejaVu Sans,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="DejaVu Sans Mono,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
"""
KDE_FONT = "Noto Sans,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
KDE_16PT = f"""[General]
ColorScheme=BreezeDark
font={KDE_FONT}
menuFont={KDE_FONT}
toolBarFont={KDE_FONT}
smallestReadableFont={KDE_FONT}

[KDE]
widgetStyle=Breeze
"""


def plugin(name):
    return glob.glob(f"/usr/lib/*/qt6/plugins/platformthemes/{name}")


def scenario(session, program, look, shots):
    windows = XWindows()
    look = Look(look)
    shots = Path(shots)
    shutil.rmtree(shots, ignore_errors=True)
    shots.mkdir(parents=True)
    if not plugin("libqt6ct.so"):
        raise Failed("qt6ct is not installed (scripts/setup.sh test installs it)")
    log = session.runtime / "program.log"

    def shot(name):
        if not look.shot(shots / f"{name}.png"):
            raise Failed(f"no screenshot {name}")

    def change_theme_and_quit(main, then):
        # 设置 → 更改界面 → 天蓝; the window draws the theme as the menu closes.
        windows.keys(main, "alt+s", "Right", "Return")
        time.sleep(0.5)
        then()
        windows.keys(main, "alt+f", "q")

    def started(env):
        quorvela = Program(session, [program], log, env=env)
        main = windows.wait_for("中华人民共和国")
        time.sleep(1)  # the platform theme applies its settings once the event loop runs
        return quorvela, main

    # The size and look on a plain desktop, at the start and after a theme change.
    quorvela, main = started({"QT_QPA_PLATFORMTHEME": ""})
    plain = windows.geometry(main)[2:]
    shot("plain-start")
    change_theme_and_quit(main, lambda: shot("plain-changed"))
    quorvela.ends("退出")

    def check_theme(theme, config):
        under = f"under {theme} ({config})"
        quorvela, main = started({"XDG_CONFIG_HOME": str(config), "QT_QPA_PLATFORMTHEME": theme,
                                  "QT_LOGGING_RULES": "qt.core.library.debug=true"})
        if not within(30, lambda: any("platformthemes/" in line and "loaded library" in line
                                      for line in quorvela.output().split("\n"))):
            raise Failed(f"the platform theme {theme} was not loaded")

        def looks_plain(when, name, plain_name):
            size = windows.geometry(main)[2:]
            if size != plain:
                raise Failed(f"{when} {under} the window is {size}, on a plain desktop {plain}")
            shot(name)
            differs = look.same(shots / f"{name}.png", shots / f"{plain_name}.png", windows.geometry(main))
            if differs:
                raise Failed(f"{when} {under} the window does not look as on a plain desktop: {differs}"
                             f" (shots in {shots})")

        looks_plain("at the start", "theme-start", "plain-start")
        change_theme_and_quit(main, lambda: looks_plain("after a theme change", "theme-changed", "plain-changed"))
        quorvela.ends("退出")
        print(f"{under}: the size and look of a plain desktop", flush=True)

    # qt6ct's own settings, in a configuration folder of the session's own.
    config = session.runtime / "qt6ct-16pt"
    (config / "qt6ct").mkdir(parents=True)
    scheme = glob.glob("/usr/share/qt6ct/colors/darker.conf")[0]
    (config / "qt6ct" / "qt6ct.conf").write_text(QT6CT.format(scheme=scheme))
    check_theme("qt6ct", config)

    # KDE Plasma's, as a Plasma 6 desktop runs a Qt 6 program: with nothing
    # set (Noto Sans 10), then with 16-point fonts and Breeze Dark.
    if not plugin("KDEPlasmaPlatformTheme6.so"):
        print("KDE's platform theme for Qt 6 is not built for this release (plasma-integration is Qt 5's here):"
              " not checked")
    else:
        defaults = session.runtime / "kde-defaults"
        defaults.mkdir()
        check_theme("kde", defaults)
        config = session.runtime / "kde-16pt"
        config.mkdir()
        (config / "kdeglobals").write_text(KDE_16PT)
        check_theme("kde", config)
    print(f"platform theme session ok: {plain[0]}x{plain[1]}")

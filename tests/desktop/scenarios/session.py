"""A short session on a real X server, driven from the keyboard as a user
would: 关于... opened from the Help menu and closed, then 退出 from the File
menu. The program must end with status 0; under the sanitizers that also
means LeakSanitizer found nothing to report."""
from program import Program
from session import XWindows

SCREEN = "1280x1024"


def scenario(session, program):
    windows = XWindows()
    quorvela = Program(session, [program], session.runtime / "program.log")
    main = windows.wait_for("中华人民共和国")
    windows.keys(main, "alt+h", "Return")
    windows.keys(windows.wait_for("^关于$"), "Return")
    windows.gone("^关于$")
    windows.keys(main, "alt+f", "q")
    quorvela.ends("退出")
    print("session ok")

"""The desktop tests' driver: python3 tests/desktop SCENARIO ARGUMENT...

Each scenario (scenarios/NAME.py) is what a user does with the program on
a desktop of the test's own: it names its screen (SCREEN, WxH) and is the
function `scenario(session, ARGUMENT...)`. The driver gives it a session
(session.py: an X server, a session bus, the processes it starts), the
program (program.py), its controls by role and name (controls.py), a
screen to look at and press keys and click on, as X11 or a Wayland
compositor shows it (screens.py), and one policy for what may be blamed
on the platform (faults.py). A check that fails raises faults.Failed,
and the run shows the evidence the session gathered; a fault of the
platform's that the run cannot get past raises faults.NotJudged (status
77, a skip to CTest).
"""
import importlib
import sys
import traceback
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import faults  # noqa: E402
from session import Session  # noqa: E402


def main(argv):
    if not argv:
        print(__doc__, file=sys.stderr)
        return 2
    scenario = importlib.import_module("scenarios." + argv[0])
    for attempt in (1, 2):
        session = Session(scenario.SCREEN)
        try:
            scenario.scenario(session, *argv[1:])
            return 0
        except faults.SanitizerAlone:
            # Its fatal error was printed with the program's log.
            if attempt == 2:
                return 3
            faults.fault("LeakSanitizer's tracer failed on its own", "its fatal error above, no report of the program's")
            print("the session runs once more", flush=True)
        except faults.NotJudged:
            print("the program is not judged", flush=True)
            return 77
        except faults.Failed as failure:
            print(f"FAILED: {failure}", flush=True)
            session.show_evidence()
            return 1
        except Exception:  # the driver's own fault: said as such, with the evidence
            traceback.print_exc()
            sys.stderr.flush()
            session.show_evidence()
            return 1
        finally:
            session.close()
    return 1


sys.exit(main(sys.argv[1:]))

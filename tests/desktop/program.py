"""The program under test, started as a desktop starts it, and its end
judged from its log and exit status."""
import faults
from faults import Failed
from session import within


class Program:
    def __init__(self, session, argv, log, env=None, ignore_sigint=False):
        self.session = session
        self.log = log
        with open(log, "w") as out:
            self.process = session.start(argv, env=env, stdout=out, stderr=out, ignore_sigint=ignore_sigint)
        self.pid = self.process.pid
        session.evidence.append(self.show_log)

    def output(self):
        return self.log.read_text(errors="replace")

    def show_log(self):
        print("---- the program's output")
        print(self.output())

    def running(self):
        return self.process.poll() is None

    def alive(self, after):
        if not self.running():
            raise Failed(f"the program ended: {after}")

    def ends(self, after, seconds=30, qt=None):
        """Waits for the program to end after `after` (what was done) and
        judges its end: status 0, and no sanitizer's report. The limit
        guards against a hang."""
        if not within(seconds, lambda: not self.running()):
            self.session.stop(self.process)
            raise Failed(f"still running {seconds} s after {after}")
        status = self.process.returncode
        log = self.output()
        if qt is not None:
            if "Protocol error" in log:
                raise Failed(f"a protocol error after {after}")
            lock = faults.menu_lock(log, qt)
            if lock:
                print(f"after {after}, {lock}")
        if faults.sanitizer_failed_alone(log):
            print(log)
            raise faults.SanitizerAlone(after)
        if status != 0 or "Sanitizer" in log:
            raise Failed(f"after {after} the program ended with status {status}")
        self.session.evidence.remove(self.show_log)

    def signal(self, number):
        self.process.send_signal(number)

"""What a screen reader said and showed: the transcript of the speech
server of the test's own (tests/orca/speech_server.py: one request a line,
seconds<TAB>SPEAK|CHAR|KEY|CANCEL<TAB>text) and that of its braille display
(tests/orca/braille_display.py: seconds<TAB>LINE<TAB>text).

Checks look at what was said since a mark (mark), one utterance a line,
without the screen reader's echo of the keys the test presses."""
import re
import time

from faults import Failed
from session import within

# The echo of a key the test presses, said alone ("tab", "space").
KEY_ECHO = re.compile(r"^((left |right )?(control|alt|shift)|tab|space|plus|escape|return|enter|down|up|z|[hq])$")
# How soon a cut leaves an utterance unheard: speech cut so soon says
# nothing a person hears.
UNHEARD = 0.2


def announced(words):
    """What the program announces, with or without a role word before it."""
    return rf"^(notification )?{words}\.?$"


class Record:
    def __init__(self, line):
        fields = line.rstrip("\n").split("\t")
        self.time = float(fields[0])
        self.kind = fields[1] if len(fields) > 1 else ""
        self.text = fields[2] if len(fields) > 2 else ""
        self.line = line.rstrip("\n")

    @property
    def spoken(self):
        return self.kind in ("SPEAK", "CHAR")

    @property
    def echo(self):
        return self.spoken and KEY_ECHO.search(self.text.lower()) is not None


class Speech:
    def __init__(self, transcript):
        self.path = transcript
        self.mark = 0

    def records(self):
        return [Record(line) for line in self.path.read_text(errors="replace").split("\n") if line]

    def said(self):
        """Every utterance, a line each, but the key echo."""
        return [r.text for r in self.records() if r.spoken and not r.echo]

    def spoken(self):
        """How many utterances, key echo included (for the transcripts kept)."""
        return sum(r.spoken for r in self.records())

    def from_now(self):
        self.mark = len(self.said())

    def since(self):
        return self.said()[self.mark:]

    def listen(self, pattern, seconds=30):
        """The first line said since the mark that matches; waited for."""
        found = within(seconds, lambda: next((line for line in self.since() if re.search(pattern, line)), None))
        return found

    def hear(self, pattern, why=None):
        line = self.listen(pattern)
        if line is None:
            raise Failed(why or f"did not hear /{pattern}/")
        return line

    def heard_since(self, pattern):
        return [line for line in self.since() if re.search(pattern, line)]

    def settle(self):
        """Waits until nothing new is said for a moment: the screen reader is
        done with what the last key made it say."""
        before = len(self.records())
        for _ in range(50):
            time.sleep(0.3)
            now = len(self.records())
            if now == before:
                return
            before = now

    def _after_mark(self):
        """The records from the mark on, with the cancels among them."""
        n = 0
        for record in self.records():
            if record.spoken and not record.echo:
                n += 1
            if n > self.mark:
                yield record

    def cut_between(self, one, two):
        """Whether, between the first utterance that matches one or two and
        the next that matches the other, speech was cancelled."""
        other = None
        for r in self._after_mark():
            if other is None and r.kind != "CANCEL":
                if re.search(one, r.text):
                    other = two
                elif re.search(two, r.text):
                    other = one
            elif other is not None:
                if r.kind == "CANCEL":
                    return True
                if re.search(other, r.text):
                    return False
        return False

    def heard_times(self, pattern):
        """How many utterances that match were heard: not cancelled within
        UNHEARD of their start."""
        heard, pending = 0, []
        for r in self._after_mark():
            if r.kind == "CANCEL":
                heard += sum(r.time - start >= UNHEARD for start in pending)
                pending = []
            elif r.spoken and re.search(pattern, r.text):
                pending.append(r.time)
        return heard + len(pending)

    def cut_by_echo(self, pattern, key):
        """The lines that show the last utterance matching `pattern`
        cancelled within UNHEARD by the screen reader's echo of the key
        `key`, which reached it after what the key opened; None if none."""
        found, seen, start, state = None, "", 0.0, 0
        for r in self._after_mark():
            if r.spoken and re.search(pattern, r.text):
                start, seen, state = r.time, r.line, 1
                continue
            if state == 1 and r.kind == "CANCEL" and r.time - start < UNHEARD:
                seen, state = f"{seen} | {r.line}", 2
                continue
            if state == 2 and r.kind == "SPEAK" and r.text.lower() == key:
                found = f"{seen} | {r.line}"
            if r.kind != "CANCEL":
                state = 0
        return found


class Braille:
    def __init__(self, transcript):
        self.path = transcript
        self.mark = 0

    def lines(self):
        return [line.split("\t")[2] if line.count("\t") >= 2 else ""
                for line in self.path.read_text(errors="replace").split("\n") if line]

    def from_now(self):
        self.mark = len(self.lines())

    def shown(self):
        return self.lines()[self.mark:]

    def now(self):
        lines = self.lines()
        return lines[-1] if lines else ""

    def on_line(self, text, why=None):
        """Waits until the line, since the mark, shows `text` whole, as the
        line's whole text: what a deafblind user reads of what was said."""
        if not within(30, lambda: text in self.shown()):
            raise Failed(f"{why or f'the braille line never showed {text}'}; it showed: {'|'.join(self.shown())}")

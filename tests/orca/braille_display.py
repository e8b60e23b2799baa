#!/usr/bin/env python3
"""A braille display of the test's own: brltty's line, written down.

braille_display.py TRANSCRIPT BRLTTY [ARGUMENT...]

Starts BRLTTY with its TTY driver on a pseudo-terminal of its own, as a
display of 40 cells, and reads that terminal through a terminal emulator:
brltty draws the line's text on the terminal's first row (and the dots
under it). Each new text goes to TRANSCRIPT as a line
`seconds<TAB>LINE<TAB>text`, trailing blanks dropped: what a deafblind user
reads, in the order and at the time it came. Ends brltty, and then itself,
on SIGTERM.

brltty's TTY driver is used, not its virtual one, because brltty 6.9
dropped the virtual driver; the TTY driver passes the same text on.
"""

import fcntl
import os
import pty
import select
import signal
import struct
import subprocess
import sys
import termios
import time
import tty

import pyte

CELLS = 40
# Wide enough for a line of 40 characters that each take two columns.
COLUMNS, ROWS = 4 * CELLS, 4


def main(transcript, brltty):
    master, slave = pty.openpty()
    tty.setraw(slave)
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
    device = os.ttyname(slave)
    parameters = f"term=vt100,charset=UTF-8,lines=1,columns={CELLS}"
    process = subprocess.Popen([*brltty, "-b", "tt", "-d", device, "-B", parameters], pass_fds=(slave,))
    os.close(slave)

    def stop(*_):
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)

    screen = pyte.Screen(COLUMNS, ROWS)
    stream = pyte.ByteStream(screen)
    shown = None
    with open(transcript, "a", encoding="utf-8", buffering=1) as out:
        while process.poll() is None:
            # A redraw comes in one write or in a burst of them: the line is
            # read once the terminal has been quiet for a moment.
            ready, _, _ = select.select([master], [], [], 0.005)
            if ready:
                try:
                    stream.feed(os.read(master, 65536))
                except OSError:
                    break
                continue
            line = screen.display[0].rstrip()
            if line != shown:
                shown = line
                out.write(f"{time.monotonic():.3f}\tLINE\t{line}\n")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])

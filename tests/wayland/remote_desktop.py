#!/usr/bin/env python3
"""The pointer, keyboard and screen of a Mutter that runs as a display
server of its own (headless), reached as a person's would be by a remote
desktop: input through Mutter's remote-desktop D-Bus session, the screen
through the PipeWire screen cast recorded with it.

remote_desktop.py WIDTH HEIGHT, inside the session bus Mutter is on; then
one command a line on standard input, each answered by one line, "ok" or
what went wrong:

  move X Y           the pointer to X Y of the screen
  click              the left button pressed and released
  keys KEY...        xdotool's syntax: alt+h Return, super+shift+m
  shot FILE          the screen as it is shown now, as a PNG
"""
import re
import struct
import subprocess
import sys
import threading
import time
import zlib

import gi

gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402

MUTTER = "org.gnome.Mutter"
BTN_LEFT = 0x110  # linux/input-event-codes.h
# The keys the tests press, by xdotool's names.
KEYSYMS = {
    "alt": 0xFFE9, "ctrl": 0xFFE3, "shift": 0xFFE1, "super": 0xFFEB,
    "Return": 0xFF0D, "Escape": 0xFF1B, "Tab": 0xFF09, "space": 0x20,
    "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54,
}


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1 and name.isprintable():
        return ord(name)
    if name[:1] == "F" and name[1:].isdigit() and 1 <= int(name[1:]) <= 12:
        return 0xFFBE + int(name[1:]) - 1  # XK_F1 onwards
    raise ValueError(f"no keysym for {name!r}")


def write_png(path, width, height, stride, data):
    rows = b"".join(b"\0" + data[y * stride:y * stride + width * 3] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))


class Remote:
    def __init__(self, width, height):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.latest = None
        self.lock = threading.Lock()
        self.node = None
        # Mutter offers its interfaces a moment after its Wayland socket.
        for _ in range(100):
            try:
                self.session = self.call("/org/gnome/Mutter/RemoteDesktop", "RemoteDesktop", "CreateSession",
                                         None, "(o)")[0]
                break
            except GLib.Error:
                time.sleep(0.1)
        else:
            raise RuntimeError("Mutter offers no remote-desktop session")
        session_id = self.get(self.session, "RemoteDesktop.Session", "SessionId")
        cast = self.call("/org/gnome/Mutter/ScreenCast", "ScreenCast", "CreateSession",
                         GLib.Variant("(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", session_id)},)),
                         "(o)")[0]
        # The whole screen, the pointer left out: the tests look at windows.
        self.stream = self.call(cast, "ScreenCast.Session", "RecordArea",
                                GLib.Variant("(iiiia{sv})", (0, 0, width, height,
                                                             {"cursor-mode": GLib.Variant("u", 0)})),
                                "(o)")[0]
        self.bus.signal_subscribe(MUTTER + ".ScreenCast", MUTTER + ".ScreenCast.Stream", "PipeWireStreamAdded",
                                  self.stream, None, Gio.DBusSignalFlags.NONE, self.stream_added)
        self.call(self.session, "RemoteDesktop.Session", "Start", None, None)
        context = GLib.MainContext.default()
        deadline = time.monotonic() + 30
        while self.latest is None and time.monotonic() < deadline:
            context.iteration(False) or time.sleep(0.01)
            self.report()
        if self.latest is None:
            raise RuntimeError(f"no frame from the screen cast (PipeWire node {self.node})")

    def report(self):
        """What went wrong in the pipeline, said on standard error."""
        if self.node is None:
            return
        while message := self.pipeline.get_bus().pop_filtered(Gst.MessageType.ERROR | Gst.MessageType.WARNING):
            error, debug = message.parse_error() if message.type == Gst.MessageType.ERROR else message.parse_warning()
            print(f"{message.src.get_name()}: {error.message} ({debug})", file=sys.stderr, flush=True)

    def call(self, path, interface, method, args, reply, service=None):
        """A method of Mutter's `interface` (RemoteDesktop.Session, ...),
        or of `service`'s own interface on Mutter's object."""
        name = MUTTER + "." + interface.split(".")[0]
        result = self.bus.call_sync(name, path, service or MUTTER + "." + interface, method, args,
                                    GLib.VariantType(reply) if reply else None, Gio.DBusCallFlags.NONE, 5000, None)
        return result.unpack() if result else None

    def get(self, path, interface, prop):
        return self.call(path, interface, "Get", GLib.Variant("(ss)", (MUTTER + "." + interface, prop)), "(v)",
                         service="org.freedesktop.DBus.Properties")[0]

    def stream_added(self, _bus, _sender, _path, _interface, _signal, args):
        self.node = args.unpack()[0]
        # WirePlumber finds a target by its serial, which Mutter does not
        # give and which is not its id.
        info = subprocess.run(["pw-cli", "info", str(self.node)], capture_output=True, text=True).stdout
        serial = re.search(r'object\.serial = "(\d+)"', info)
        self.pipeline = Gst.parse_launch(
            f"pipewiresrc target-object={serial.group(1) if serial else self.node} always-copy=true"
            " ! videoconvert ! video/x-raw,format=RGB"
            " ! appsink name=sink emit-signals=true sync=false max-buffers=1 drop=true")
        self.pipeline.get_by_name("sink").connect("new-sample", self.new_sample)
        self.pipeline.set_state(Gst.State.PLAYING)

    def new_sample(self, sink):
        sample = sink.emit("pull-sample")
        with self.lock:
            self.latest = sample
        return Gst.FlowReturn.OK

    def input(self, method, signature, *args):
        self.call(self.session, "RemoteDesktop.Session", method, GLib.Variant(signature, args), None)

    def move(self, x, y):
        self.input("NotifyPointerMotionAbsolute", "(sdd)", self.stream, float(x), float(y))

    def click(self):
        self.input("NotifyPointerButton", "(ib)", BTN_LEFT, True)
        time.sleep(0.02)
        self.input("NotifyPointerButton", "(ib)", BTN_LEFT, False)

    def keys(self, *combos):
        for combo in combos:
            syms = [keysym(name) for name in combo.split("+")]
            for sym in syms:
                self.input("NotifyKeyboardKeysym", "(ub)", sym, True)
                time.sleep(0.012)
            for sym in reversed(syms):
                self.input("NotifyKeyboardKeysym", "(ub)", sym, False)
                time.sleep(0.012)

    def shot(self, path):
        # The cast's latest frame, once what the command before drew has
        # reached it (a frame or two).
        time.sleep(0.05)
        with self.lock:
            sample = self.latest
        structure = sample.get_caps().get_structure(0)
        width, height = structure.get_value("width"), structure.get_value("height")
        buffer = sample.get_buffer()
        ok, info = buffer.map(Gst.MapFlags.READ)
        if not ok:
            raise RuntimeError("the frame could not be read")
        try:
            write_png(path, width, height, (width * 3 + 3) & ~3, bytes(info.data))
        finally:
            buffer.unmap(info)


def main():
    Gst.init(None)
    remote = Remote(int(sys.argv[1]), int(sys.argv[2]))
    print("ok", flush=True)
    for line in sys.stdin:
        command, *args = line.split()
        try:
            {"move": remote.move, "click": remote.click, "keys": remote.keys, "shot": remote.shot}[command](*args)
            print("ok", flush=True)
        except Exception as error:  # each command answers, whatever went wrong
            print(f"{command}: {error}", flush=True)


if __name__ == "__main__":
    main()

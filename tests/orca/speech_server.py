"""A stand-in for the speech server a screen reader talks to.

Orca speaks through Speech Dispatcher, over its public protocol (SSIP) on a
Unix socket named by SPEECHD_ADDRESS. This server answers that protocol as a
silent synthesiser would and writes every request to a transcript, one line
each, as it arrives:

    <seconds since start>\tSPEAK\t<text>
    <seconds since start>\tCHAR\t<character>
    <seconds since start>\tKEY\t<key name>
    <seconds since start>\tCANCEL

Text is written as it would be heard: markup removed, entities resolved, on
one line, its spacing kept. The transcript depends on no screen reader's internals, only on
what it asks the speech server to say and when it cuts speech short.

    python3 speech_server.py SOCKET TRANSCRIPT
"""

import asyncio
import html
import re
import sys
import time

SOCKET, TRANSCRIPT = sys.argv[1], sys.argv[2]
OUT = open(TRANSCRIPT, "w", encoding="utf-8", buffering=1)
NEXT_ID = 0


def record(kind, text=None):
    # The system's monotonic clock, as the braille display's: the two
    # transcripts can be read side by side.
    line = f"{time.monotonic():.3f}\t{kind}"
    if text is not None:
        line += "\t" + text.replace("\r", " ").replace("\n", " ").strip()
    OUT.write(line + "\n")


def heard(ssml):
    """The words of an utterance, without its markup (index marks, <speak>)."""
    return html.unescape(re.sub(r"<[^>]*>", "", ssml))


def reply(code, message, data=()):
    lines = [f"{code}-{item}" for item in data] + [f"{code} {message}"]
    return "".join(line + "\r\n" for line in lines).encode()


def message_id():
    global NEXT_ID
    NEXT_ID += 1
    return str(NEXT_ID)


# What a silent synthesiser reports of itself.
LISTS = {
    "OUTPUT_MODULES": (250, "OK MODULE LIST SENT", ["silent"]),
    "VOICES": (249, "OK VOICE LIST SENT", ["MALE1", "FEMALE1"]),
    "SYNTHESIS_VOICES": (249, "OK VOICE LIST SENT", ["silent\ten\tnone", "silent-zh\tzh\tnone"]),
}
VALUES = {"RATE": "0", "PITCH": "0", "VOLUME": "100", "PUNCTUATION": "none",
          "LANGUAGE": "en", "OUTPUT_MODULE": "silent", "VOICE_TYPE": "MALE1"}


def answer(words):
    """The reply to one command line, or None when the client sends data next."""
    command = words[0].upper() if words else ""
    if command == "SPEAK":
        return None
    if command in ("CHAR", "KEY"):
        record(command, " ".join(words[1:]))
        return reply(225, "OK MESSAGE QUEUED", [message_id()])
    if command == "SOUND_ICON":
        return reply(225, "OK MESSAGE QUEUED", [message_id()])
    if command in ("CANCEL", "STOP"):
        record("CANCEL")
        return reply(210, "OK CANCELED")
    if command in ("PAUSE", "RESUME"):
        return reply(210, "OK")
    if command == "SET":
        return reply(210, "OK SET")
    if command == "GET" and len(words) > 1:
        return reply(251, "OK GET RETURNED", [VALUES.get(words[1].upper(), "0")])
    if command == "LIST" and len(words) > 1 and words[1].upper() in LISTS:
        code, text, data = LISTS[words[1].upper()]
        return reply(code, text, data)
    if command == "HISTORY":
        return reply(245, "OK CLIENT ID SENT", ["1"])
    if command == "BLOCK":
        return reply(260, "OK BLOCK")
    if command == "QUIT":
        return reply(231, "HAPPY HACKING")
    return reply(210, "OK")


async def serve(reader, writer):
    try:
        while True:
            line = await reader.readline()
            if not line:
                break
            words = line.decode("utf-8", "replace").strip().split()
            response = answer(words)
            if response is None:  # SPEAK: the text follows, up to a lone dot
                writer.write(reply(230, "OK RECEIVING DATA"))
                await writer.drain()
                text = []
                while True:
                    data = (await reader.readline()).decode("utf-8", "replace").rstrip("\r\n")
                    if data == ".":
                        break
                    text.append(data[1:] if data.startswith("..") else data)
                record("SPEAK", heard("\n".join(text)))
                response = reply(225, "OK MESSAGE QUEUED", [message_id()])
            writer.write(response)
            await writer.drain()
            if words and words[0].upper() == "QUIT":
                break
    except (ConnectionError, asyncio.IncompleteReadError):
        pass
    finally:
        writer.close()


async def main():
    server = await asyncio.start_unix_server(serve, path=SOCKET)
    async with server:
        await server.serve_forever()


asyncio.run(main())

# Starts Orca for the screen-reader test, as /usr/bin/orca starts it but
# without its one-instance-per-user check (which would refuse to start, or
# with --replace kill, a user's own Orca) and without a speech server (none
# can speak without audio, and speech-dispatcher then hangs). Orca still
# logs every utterance; each one goes to the transcript file at once, since
# Orca's own debug file is written only at exit.
#
# python3 run_orca.py TRANSCRIPT [DEBUG_FILE]
import logging
import sys

from orca import debug, settings

transcript, debug_file = sys.argv[1], (sys.argv[2] if len(sys.argv) > 2 else None)
if debug_file:
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(debug_file, "w", buffering=1)

settings.enableSpeech = True
settings.speechServerFactory = None
settings.speechFactoryModules = []

from orca import orca, speech  # noqa: E402 - after the settings above

handler = logging.FileHandler(transcript, encoding="utf-8")
handler.setFormatter(logging.Formatter("%(message)s"))
speech.log.addHandler(handler)

manager = orca.getSettingsManager()
manager.activate(None, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())

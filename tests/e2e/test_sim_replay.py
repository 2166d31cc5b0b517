"""kivo-sim's presses replayed on the real board with real speech: the
shipped playit.sh and doneit.sh with kivo-speak, played on a sound server of
the test's own (a null sink read in real time, tests/support/null_sink.py),
on a private X server. The board must speak the items kivo-sim's person
heard, in order, take the presses it planned, and take as many seconds,
within 1.5 %, as kivo-sim says: from the start of the first item's speech to
the start of the first item after the last sentence, which is what the
person waits through (speech, its pauses, the dwells, every process start
and the board's own work between items); and the same from the first sound
of the first item to that of the item after, as heard at the sink.

What the board speaks is seen from a line that its speech scripts write as
they start: each script of the working directory is a copy of the shipped
one with one line added after its first, which appends the script's name
and argument to e2e/said.log, then goes on as the shipped script does, in
the same process. The switch is pressed (a key on the board window) as soon
as the planned item's line appears, while it is being spoken, as the
simulated person presses.

Skipped (KIVO-SKIP) without pulseaudio and parec, or without kivo-speak
(KIVO_SPEAK).
"""

import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

from kivo_e2e import KIVO_RUNTIME, SessionTest, wait_until
from null_sink import NullSink

KIVO_SIM = os.environ.get("KIVO_SIM", "")
KIVO_SPEAK = os.environ.get("KIVO_SPEAK", "")
ALLOWED = 0.015

WORDS = "HELLO\nI\nICE\nNO\nWANT\nWATER\nWE\nYES\n"

# The line each script writes as it starts: its name, its count of
# arguments and its argument. The board's start-up check of speech is no
# utterance. doneit.sh goes on in playit.sh, which must not note the same
# utterance again.
NOTE = ('[ -n "${KIVO_SPEECH_CHECK-}" ] || [ -z "${KIVO_SAID_LOG-}" ] || '
        '{ printf \'%s\\t%s\\t%s\\n\' "${0##*/}" "$#" "${1-}" >>"$KIVO_SAID_LOG"; unset KIVO_SAID_LOG; }\n')


def missing():
    """Why the check cannot run here, or None."""
    for tool in ("pulseaudio", "parec"):
        if not shutil.which(tool):
            return "KIVO-SKIP: %s is needed (apt-get install pulseaudio pulseaudio-utils)" % tool
    if not KIVO_SPEAK or not os.access(KIVO_SPEAK, os.X_OK):
        return "KIVO-SKIP: KIVO_SPEAK does not name kivo-speak: %r" % KIVO_SPEAK
    return None


def noted(script_text):
    """The script with the note as its second line."""
    first, rest = script_text.split("\n", 1)
    return first + "\n" + NOTE + rest


class Replay:
    """Watches the scripts' lines and presses the switch on the planned ones,
    each at its n-th run since the previous press."""

    def __init__(self, session, log, plan):
        self.session = session
        self.log = log
        self.plan = [dict(p) for p in plan]
        self.said = []  # (seen at, script, argument or None)
        self.pressed = []
        self.since_press = {}
        self.stopping = False
        self.failure = None
        self.thread = threading.Thread(target=self._watch, daemon=True)
        self.thread.start()

    def _watch(self):
        offset = 0
        pending = b""
        try:
            while not self.stopping:
                try:
                    with open(self.log, "rb") as f:
                        f.seek(offset)
                        chunk = f.read()
                except FileNotFoundError:
                    chunk = b""
                now = time.monotonic()
                offset += len(chunk)
                pending += chunk
                *lines, pending = pending.split(b"\n")
                for line in lines:
                    self._heard(now, line.decode())
                time.sleep(0.002)
        except Exception as e:  # noqa: BLE001 - the test reports it
            self.failure = e

    def _heard(self, now, line):
        script, argc, argument = line.split("\t")
        key = (script, argument if argc != "0" else None)
        self.said.append((now, key[0], key[1]))
        self.since_press[key] = self.since_press.get(key, 0) + 1
        if not self.plan:
            return
        head = self.plan[0]
        wanted = (head["prog"], head["arg"] if head["arg"] != "" else None)
        if key == wanted and self.since_press[key] == head["nth"]:
            self.plan.pop(0)
            self.since_press = {}
            self._press()

    def _press(self):
        window = self.session.board_window
        if window is None:
            found = self.session.x("xdotool", "search", "--onlyvisible", "--name", "^KIVO$", check=False).split()
            window = found[0] if found else None
        self.session.x("xdotool", "key", "--window", window, "space")
        self.pressed.append(time.monotonic())

    def stop(self):
        self.stopping = True
        self.thread.join(10)


class ReplayedOnTheBoard(SessionTest, unittest.TestCase):

    def setUp(self):
        why = missing()
        if why:
            self.skipTest(why)
        if not KIVO_SIM or not os.access(KIVO_SIM, os.X_OK):
            raise RuntimeError("KIVO_SIM does not name the kivo-sim program: %r" % KIVO_SIM)
        self.sink = NullSink()
        self.addCleanup(self.sink.stop)
        self.speech_env = dict(self.sink.env, KIVO_SPEAK_PROGRAM=os.path.abspath(KIVO_SPEAK))

    def simulate(self, conf, corpus):
        folder = tempfile.mkdtemp(prefix="kivo-replay-sim-")
        self.addCleanup(shutil.rmtree, folder, True)
        paths = {}
        for name, text in (("aac.conf", conf), ("corpus.txt", "\n".join(corpus) + "\n"), ("words.txt", WORDS)):
            paths[name] = os.path.join(folder, name)
            with open(paths[name], "w") as f:
                f.write(text)
        out = subprocess.run([KIVO_SIM, "--config", paths["aac.conf"], "--corpus", paths["corpus.txt"],
                              "--wordlist", paths["words.txt"], "--runtime", KIVO_RUNTIME, "--json", "--trace",
                              "--quiet"],
                             env=dict(os.environ, **self.speech_env), capture_output=True, text=True, timeout=300)
        self.assertEqual(out.returncode, 0, out.stderr)
        return json.loads(out.stdout)

    def board(self, conf):
        s = self.session()
        s.set_default_conf(conf)
        s.write("dict/A2Zwordslist.txt", WORDS)
        for name in ("playit.sh", "doneit.sh"):
            with open(os.path.join(KIVO_RUNTIME, name)) as f:
                s.write(name, noted(f.read()), mode=0o755)
        shutil.copy(os.path.join(KIVO_RUNTIME, "speech.conf"), s.path("speech.conf"))
        s.environment.update({k: self.speech_env[k] for k in ("XDG_RUNTIME_DIR", "KIVO_SPEAK_PROGRAM")})
        s.environment["KIVO_SAID_LOG"] = s.path("e2e", "said.log")
        return s

    def replay(self, mode, corpus, settings=""):
        with open(os.path.join(KIVO_RUNTIME, "aac.conf.default")) as f:
            conf = f.read().replace("mode word", "mode " + mode) + settings
        sim = self.simulate(conf, corpus)
        expected = [(prog, arg) for prog, arg in sim["utterances"]]

        s = self.board(conf)
        s.start()
        replay = Replay(s, s.path("e2e", "said.log"), sim["presses_on"])
        self.addCleanup(replay.stop)
        s.login("sim")
        wait_until(lambda: replay.failure or len(replay.said) > len(expected), "the scan after the last sentence",
                   timeout=sim["seconds"] * 1.5 + 60)
        replay.stop()
        if replay.failure:
            raise replay.failure

        said = replay.said
        self.assertEqual([(p, a) for _, p, a in said[:len(expected)]], expected, "the items spoken, in order")
        self.assertEqual(len(replay.pressed), sim["presses"], "the presses made")
        self.assertEqual(s.switch_presses_seen(), sim["presses"], "the presses the board took")
        took = said[len(expected)][0] - said[0][0]
        heard = self.heard_seconds(said[0][0], said[len(expected)][0])
        print("\n%s: the board %.3f s (%.3f s from sound to sound), kivo-sim %.3f s: %+.2f %%; "
              "kivo-sim counts a run %.1f ms, one that says nothing %.1f ms"
              % (self.id().split(".")[-1], took, heard, sim["seconds"], 100 * (sim["seconds"] / took - 1),
                 sim.get("speech_run_ms", -1), sim.get("silent_run_ms", -1)))
        self.assertAlmostEqual(took, sim["seconds"], delta=ALLOWED * took,
                               msg="the board took %.3f s, kivo-sim says %.3f s" % (took, sim["seconds"]))
        # As the person hears it: a speaker that answered before its sound
        # had been heard would shift the sounds, not the runs.
        self.assertAlmostEqual(heard, sim["seconds"], delta=ALLOWED * took,
                               msg="the board's sounds took %.3f s, kivo-sim says %.3f s" % (heard, sim["seconds"]))
        return sim

    def heard_seconds(self, first, after):
        """From the first sound of the first item to that of the item after
        the last sentence, at the sink's monitor."""
        time.sleep(0.5)
        onsets = self.sink.onsets(first - 0.01, after + 1.0)
        start = next((t for t in onsets if t >= first - 0.01), None)
        end = next((t for t in onsets if t >= after - 0.01), None)
        return float("nan") if start is None or end is None else end - start

    def test_word_mode(self):
        self.replay("word", ["I WANT", "YES"])

    def test_spell_mode(self):
        self.replay("spell", ["HI", "NO"])

    def test_cue_first(self):
        self.replay("word", ["I WANT"], settings="cue first\n")


if __name__ == "__main__":
    unittest.main()

"""kivo-sim against the board: a short sentence written on the real board
under Xvfb, with speech that lasts a fixed time, takes the presses, the
items offered and (within 5 %) the time that kivo-sim --speech-ms predicts.
The presses are made where the simulator says its person pressed."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

from kivo_e2e import KIVO_RUNTIME, SLOWDOWN, SessionTest, log_name, wait_until

KIVO_SIM = os.environ.get("KIVO_SIM", "")
SPEECH_MS = 400
# Under a processor emulator each program the board starts costs the
# emulator's start-up as well, which is no part of the board: so much more
# is allowed for each utterance there. A native board keeps to 5 %.
EMULATED_MS_PER_UTTERANCE = 50 if SLOWDOWN > 1 else 0

SMALL_LIST = "HELLO\nI\nICE\nNO\nWANT\nWATER\nWE\nYES\n"
# Five words that begin with W: the last is on the second page, which the
# person leaves at once by keeping the prefix it begins with.
W_LIST = "WAX\nWAY\nWEB\nWED\nWET\n"
EARLIER_SENTENCE = {log_name(0): "W I \nW WANT \nW WATER \nD  I-WANT-WATER\n",
                    "dict.txt": "W I \nW WANT \nW WATER \n"}
# The same sentence written in spell mode, as the board logs it.
EARLIER_SPELT_SENTENCE = {log_name(0): "D  I-------W-A-N-T\n"}


class SimulatorAgrees(SessionTest, unittest.TestCase):

    def simulate(self, conf, sentence, words, logs):
        folder = tempfile.mkdtemp(prefix="kivo-sim-e2e-")
        self.addCleanup(shutil.rmtree, folder, True)
        paths = {}
        for name, text in (("aac.conf", conf), ("corpus.txt", sentence + "\n"), ("words.txt", words)):
            paths[name] = os.path.join(folder, name)
            with open(paths[name], "w") as f:
                f.write(text)
        os.mkdir(os.path.join(folder, "logs"))
        for name, text in logs.items():
            with open(os.path.join(folder, "logs", name), "w") as f:
                f.write(text)
        out = subprocess.run([KIVO_SIM, "--config", paths["aac.conf"], "--corpus", paths["corpus.txt"],
                              "--wordlist", paths["words.txt"], "--logs", os.path.join(folder, "logs"),
                              "--runtime", KIVO_RUNTIME, "--speech-ms", str(SPEECH_MS), "--json", "--trace"],
                             capture_output=True, text=True, timeout=120, check=True)
        return json.loads(out.stdout)

    def agrees(self, mode, sentence, words, logs=None, conf_file="aac.conf.default", settings=""):
        if not KIVO_SIM or not os.access(KIVO_SIM, os.X_OK):
            raise RuntimeError("KIVO_SIM does not name the kivo-sim program: %r" % KIVO_SIM)
        logs = logs or {}
        with open(os.path.join(KIVO_RUNTIME, conf_file)) as f:
            conf = f.read().replace("mode word", "mode " + mode) + settings
        sim = self.simulate(conf, sentence, words, logs)
        expected = [[prog, arg] for prog, arg in sim["utterances"]]

        s = self.session()
        s.set_default_conf(conf)
        s.write("dict/A2Zwordslist.txt", words)
        if logs:
            s.make_profiles(["sim"], conf)
            for name, text in logs.items():
                s.write("users/sim/logs/" + name, text)
        s.write("e2e/speech-ms", str(SPEECH_MS))
        s.press_on(*sim["presses_on"])
        s.start()
        s.login("sim")
        timeout = sim["seconds"] * 1.5 + 30
        s.wait_presses_done(timeout=timeout)

        def speech():
            return [c for c in s.calls() if c.get("prog") in ("playit.sh", "doneit.sh")]
        # After the last press the board starts again at the first group.
        wait_until(lambda: len(speech()) > len(expected), "the scan after the sentence", timeout=30)
        runs = speech()
        spoken = [[c["prog"], c["args"][0] if c["args"] else None] for c in runs]
        self.assertEqual(spoken[:len(expected)], expected, "the items offered, in order")
        self.assertEqual(len(s.presses()), sim["presses"])
        self.assertEqual(sum(1 for c in spoken[:len(expected)]), len(sim["utterances"]))
        took = runs[len(expected)]["t"] - runs[0]["t"]
        allowed = 0.05 * sim["seconds"] + EMULATED_MS_PER_UTTERANCE / 1000.0 * len(expected)
        self.assertAlmostEqual(took, sim["seconds"], delta=allowed,
                               msg="the board took %.1f s, the simulator says %.1f s" % (took, sim["seconds"]))
        return sim

    def test_spell_mode(self):
        self.agrees("spell", "HI", SMALL_LIST)

    def test_predicted_word(self):
        self.agrees("word", "I WANT", SMALL_LIST)

    def test_spelled_word_with_hash(self):
        sim = self.agrees("word", "OK", SMALL_LIST)
        self.assertIn(["playit.sh", "done"], sim["utterances"])

    def test_more(self):
        sim = self.agrees("word", "WET", W_LIST)
        self.assertIn({"prog": "playit.sh", "arg": "more", "nth": 1}, sim["presses_on"])

    def test_recalled_sentence(self):
        sim = self.agrees("word", "I WANT WATER", SMALL_LIST, EARLIER_SENTENCE)
        self.assertEqual(sim["presses"], 5, "group, TEMP, the sentence, DONE, the press after it")

    def test_next_row_word(self):
        # I and WANT from the row of next words; after WANT it offers WATER,
        # and BACK leads to the groups for ICE.
        sim = self.agrees("word", "I WANT ICE", SMALL_LIST, EARLIER_SENTENCE, settings="next 2\n")
        self.assertEqual(sim["utterances"][0], ["playit.sh", "i"], "the row comes before the groups")
        self.assertIn({"prog": "playit.sh", "arg": "want", "nth": 1}, sim["presses_on"])
        self.assertIn({"prog": "playit.sh", "arg": "back", "nth": 1}, sim["presses_on"])

    def test_next_row_spell(self):
        # The spelt sentence counts as its words: I, then WANT, whole; IT is
        # spelled, as nothing followed WANT.
        sim = self.agrees("spell", "I WANT IT", SMALL_LIST, EARLIER_SPELT_SENTENCE, settings="next 4\n")
        self.assertIn({"prog": "playit.sh", "arg": "want", "nth": 1}, sim["presses_on"])

    def test_shipped_spell_layout(self):
        # The function group in the second place says "template", the tenth
        # group is spelled; the blank is chosen from the function group.
        sim = self.agrees("spell", "HI YOU", SMALL_LIST, conf_file="layouts/spell-mode.aac.conf")
        self.assertIn(["playit.sh", "tem,plate"], sim["utterances"])
        self.assertIn({"prog": "playit.sh", "arg": "-----", "nth": 1}, sim["presses_on"])

    def test_cue_first_in_spell_mode(self):
        # Each group of letters says its first letter only; the function
        # group still says "tem,plate".
        sim = self.agrees("spell", "HI YOU", SMALL_LIST, settings="cue first\n")
        self.assertIn({"prog": "playit.sh", "arg": "g", "nth": 1}, sim["presses_on"])
        self.assertIn(["playit.sh", "tem,plate"], sim["utterances"])
        self.assertNotIn(["playit.sh", "b"], sim["utterances"], "no group is spelled")

    def test_cue_first_in_word_mode_with_the_groups_own_dwell(self):
        sim = self.agrees("word", "I WANT", SMALL_LIST, settings="cue first\ntime_groups 1.5\n")
        self.assertEqual((sim["cue"], sim["group_dwell_ms"], sim["dwell_ms"]), ("first", 1500, 1000))

    def test_groups_own_dwell(self):
        sim = self.agrees("spell", "HI", SMALL_LIST, settings="time_groups 2\n")
        self.assertEqual(sim["group_dwell_ms"], 2000)

    def test_shipped_word_layout(self):
        self.agrees("word", "I WANT", SMALL_LIST, conf_file="layouts/word-mode.aac.conf")

    def test_shipped_fast_spell_layout(self):
        # Its own cue first and row of next words: I and WANT from the row,
        # then the groups by their first letter for IT, none spelled.
        sim = self.agrees("spell", "I WANT IT", SMALL_LIST, EARLIER_SPELT_SENTENCE,
                          conf_file="layouts/spell-mode-fast.aac.conf")
        self.assertEqual(sim["cue"], "first")
        self.assertIn({"prog": "playit.sh", "arg": "want", "nth": 1}, sim["presses_on"])
        self.assertIn(["playit.sh", "s"], sim["utterances"])
        self.assertNotIn(["playit.sh", "g"], sim["utterances"], "the group of S, G and P is not spelled")

    def test_shipped_fast_word_layout(self):
        # I and WANT from the row of next words; after WANT it offers only
        # WATER, so BACK, and ICE from the group of E, O and I, heard as "e".
        sim = self.agrees("word", "I WANT ICE", SMALL_LIST, EARLIER_SENTENCE,
                          conf_file="layouts/word-mode-fast.aac.conf")
        self.assertEqual(sim["cue"], "first")
        self.assertIn({"prog": "playit.sh", "arg": "want", "nth": 1}, sim["presses_on"])
        self.assertIn({"prog": "playit.sh", "arg": "e", "nth": 1}, sim["presses_on"])


class SimulatorOptions(unittest.TestCase):
    """A number that is not one, or out of range, is said in words."""

    def test_numbers_out_of_range_are_said_in_words(self):
        if not KIVO_SIM or not os.access(KIVO_SIM, os.X_OK):
            raise RuntimeError("KIVO_SIM does not name the kivo-sim program: %r" % KIVO_SIM)
        cases = (
            ("--speech-ms", "99999999999", "--speech-ms takes a whole number of milliseconds from 0 to 2147483647"),
            ("--speech-ms", "-1", "--speech-ms takes a whole number of milliseconds from 0 to 2147483647"),
            ("--speech-ms", "12x", "--speech-ms takes a whole number of milliseconds from 0 to 2147483647"),
            ("--speech-ms", "", "--speech-ms takes a whole number of milliseconds from 0 to 2147483647"),
            ("--search-seconds", "1e400", "--search-seconds takes a number of seconds from 0 to 1000000"),
            ("--search-seconds", "nan", "--search-seconds takes a number of seconds from 0 to 1000000"),
            ("--search-seconds", "-1", "--search-seconds takes a number of seconds from 0 to 1000000"),
            ("--search-seconds", "ten", "--search-seconds takes a number of seconds from 0 to 1000000"),
            ("--seed", "-1", "--seed takes a whole number from 0 to 4294967295"),
            ("--seed", "99999999999", "--seed takes a whole number from 0 to 4294967295"),
            ("--seed", "0x10", "--seed takes a whole number from 0 to 4294967295"),
        )
        for option, value, said in cases:
            with self.subTest(option=option, value=value):
                out = subprocess.run([KIVO_SIM, "--config", "c", "--corpus", "c", option, value],
                                     capture_output=True, text=True, timeout=30)
                self.assertEqual(out.returncode, 2)
                first = out.stderr.splitlines()[0]
                self.assertEqual(first, 'kivo-sim: %s, not "%s"' % (said, value))
                self.assertIn("usage: kivo-sim", out.stderr)


if __name__ == "__main__":
    unittest.main()

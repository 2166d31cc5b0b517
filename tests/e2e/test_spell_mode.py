"""Spell mode: H, I and DONE give the sentence "h-i-", its log line, and
a board that waits for one more press before it starts again."""

import time
import unittest

from kivo_e2e import SENTENCE_SCRIPT, STEREO_SHIFT, SessionTest


class SpellMode(SessionTest, unittest.TestCase):

    def test_h_i_done(self):
        s = self.session()
        s.set_default_conf(s.read("aac.conf.default").replace("mode word", "mode spell"))
        # Groups are pressed on their last letter, so that the letter stage
        # starts after the press. GHI, H; all round the groups to GHI, I;
        # DONE (spoken "done" like the '#' of YZ#, which comes earlier).
        s.press_on("i", "h", "i", "i", "done")
        s.start()
        s.login("hana")
        s.wait_presses_done(timeout=60)
        s.wait_spoken(lambda spoken: (SENTENCE_SCRIPT, "h-i-") in spoken, "the finished sentence")

        # The finished sentence stays until one more press: nothing runs.
        time.sleep(2.5)
        runs = s.runs()
        spoken = [a for _, a in s.spoken()]
        self.assertEqual(spoken[:12], ["a", "b", "c", "d", "e", "f", "g", "h", "i", "g", "h", "done"],
                         "groups up to GHI, its letters up to H, then DONE")
        self.assertIn("y", spoken)
        self.assertEqual(spoken[spoken.index("y"):spoken.index("y") + 4], ["y", "z", "done", "tem,plate"])
        self.assertEqual(spoken[-5:], ["g", "h", "i", "done", "h-i-"])
        self.assertEqual(s.log_lines("hana"), ["D  H-I"])

        sentence = (SENTENCE_SCRIPT, ["h-i-"])
        if STEREO_SHIFT:
            self.assertEqual(runs[0], ("steroshift", ["L"]), "the board is built before any speech")
            self.assertEqual(runs[-3:], [("steroshift", ["R"]), sentence, ("steroshift", ["L"])])
            self.assertEqual(runs.count(("steroshift", ["L"])), 2)
            self.assertEqual(runs.count(("steroshift", ["R"])), 1)
            self.assertEqual(s.runs("doneit.sh"), [])
        else:
            self.assertEqual(runs[-1], sentence)
            self.assertEqual(s.runs("steroshift"), [])
            self.assertEqual(s.runs("doneit.sh"), [sentence])
        self.assertEqual(runs.count(sentence), 1)

        # The next press starts the scan again at the first group.
        s.press()
        s.wait_spoken(lambda now: len(now) >= len(spoken) + 3, "the first group again")
        self.assertEqual([a for _, a in s.spoken()][len(spoken):len(spoken) + 3], ["a", "b", "c"])


if __name__ == "__main__":
    unittest.main()

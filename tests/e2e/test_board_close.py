"""Closing the board runs clean.sh and ends the program with status 0, also
in the middle of a scan, and every log line written before is kept."""

import time
import unittest

from kivo_e2e import SENTENCE_SCRIPT, SessionTest

# Spell mode with the first group twice, so that a sentence of two letters
# is finished without a round of all ten groups.
TWO_LETTER_BOARD = """label1 ABC
label2 ABC
mode spell
time 1
"""


class BoardClose(SessionTest, unittest.TestCase):

    def test_closing_the_board_runs_clean_sh(self):
        s = self.session()
        s.start()
        board = s.login("ben")
        # Close in the dwell after the first group, while the board is still.
        s.wait_spoken(lambda spoken: len(spoken) >= 3, "the first group")
        time.sleep(0.3)
        self.assertEqual(s.runs("clean.sh"), [])
        s.close(board)
        self.assertEqual(s.wait_exit(), 0)
        self.assertGreaterEqual(len(s.runs("clean.sh")), 1)
        self.assertEqual(s.visible_windows(), [])

    def test_closing_in_the_middle_of_speech_keeps_the_log(self):
        s = self.session()
        s.set_default_conf(TWO_LETTER_BOARD)
        # Group 1 on its last letter, A; group 2 on its last letter, B; DONE.
        s.press_on("c", "a", "c", "b", "done")
        s.start()
        board = s.login("ben")
        s.wait_presses_done()
        s.wait_spoken(lambda spoken: (SENTENCE_SCRIPT, "a-b-") in spoken, "the finished sentence")
        # The board now waits for one more press; the first letter spoken
        # after it is held while the board is closed.
        s.hold_on("a")
        s.press()
        s.wait_holding()
        s.close(board)
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(s.log_lines("ben"), ["D  A-B"])
        self.assertGreaterEqual(len(s.runs("clean.sh")), 1)


if __name__ == "__main__":
    unittest.main()

"""A board whose speech cannot be heard says so once, on standard error and
in its sentence field, and scans on; one that can be heard says nothing."""

import unittest

from kivo_e2e import SessionTest

NOTICE = "kivo: speech cannot be heard: "


class SpeechUnheard(SessionTest, unittest.TestCase):

    def sentence_field_ink(self, s):
        """How many dark (text) pixels the sentence field shows."""
        shot = s.screenshot(s.board_window)
        x0, y0, x1, y1 = s.cell_box(0, 10, 8, 9)
        # The middle band of the field: its text, not its frame.
        band = (y1 - y0) // 4
        return sum(1 for y in range(y0 + band, y1 - band) for x in range(x0 + 10, x1 - 10)
                   if max(s.pixel(shot, x, y)) < 100)

    def board_after_the_check(self, answer):
        s = self.session()
        s.write("e2e/speech-check", "%d\n" % answer)
        s.start()
        s.login("ann")
        # The scan goes on: the groups are offered one after another.
        s.wait_spoken(lambda spoken: len(spoken) >= 3, "three items spoken")
        s.wait_drawn(s.board_window)
        return s

    def test_no_sound_device_is_said_once_and_the_scan_goes_on(self):
        s = self.board_after_the_check(4)
        said = [line for line in s.stderr().splitlines() if line.startswith(NOTICE)]
        self.assertEqual(len(said), 1, s.stderr())
        self.assertIn("no sound device found", said[0])
        self.assertGreater(self.sentence_field_ink(s), 50, "the notice in the sentence field")
        self.assertNotIn(None, [a for _, a in s.spoken()[:3]], "the check is not an item")

    def test_speech_that_is_heard_is_not_mentioned(self):
        s = self.board_after_the_check(0)
        self.assertNotIn(NOTICE, s.stderr())
        self.assertEqual(self.sentence_field_ink(s), 0)


if __name__ == "__main__":
    unittest.main()

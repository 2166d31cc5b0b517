"""Text that grows with the board: with `text_size`, a larger board window
draws its labels and pictures larger; without it the board is as it always
was (its buttons stretch around text of one size)."""

import time
import unittest

from kivo_e2e import SessionTest, wait_until

CONF = "mode word\ntime 1\n"


def dark_pixels(shot, top_share):
    """The dark pixels (text, outlines) of the top `top_share` of a screenshot."""
    width, height, rgb = shot
    count = 0
    for y in range(int(height * top_share)):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        count += sum(1 for x in range(0, len(row), 3) if row[x] + row[x + 1] + row[x + 2] < 180)
    return count


class TextGrowth(SessionTest, unittest.TestCase):

    def growth(self, conf):
        """How many times more dark pixels the group row has once the board is made larger."""
        s = self.session()
        s.make_profiles(["ann"], conf=conf)
        s.start()
        board = s.login("ann")
        s.wait_drawn(board)
        time.sleep(0.5)
        width, height = s.geometry(board)
        before = dark_pixels(s.screenshot(board), 1)
        s.x("xdotool", "windowsize", board, "1020", "760")
        wait_until(lambda: s.geometry(board)[1] > height + 200, "the board to be made larger")
        time.sleep(1)
        after = dark_pixels(s.screenshot(board), 1)
        return after / before

    def test_with_text_size_the_text_grows_with_the_window(self):
        # The window made 1.275 times as large: text of 14 points becomes 17.
        kept = self.growth(CONF)
        grown = self.growth(CONF + "text_size 14\n")
        self.assertLess(kept, 1.3, "without text_size only the buttons' edges grow")
        self.assertGreater(grown, kept * 1.2, "with text_size the text and pictures grow too")

if __name__ == "__main__":
    unittest.main()

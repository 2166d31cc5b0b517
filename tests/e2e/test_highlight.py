"""The highlight looks the same every time the scan comes round: the board
makes each button's style in each colour once, through the toolkit, and
later puts it back in place itself, so the second round is drawn from those
kept styles and must not differ from the first by a pixel. (The groups after
the held one are left out: in the first round they still show the toolkit's
grey, as the board is made, not the scan's.)"""

import unittest

from kivo_e2e import SessionTest


class Highlight(SessionTest, unittest.TestCase):

    def test_the_second_round_looks_as_the_first(self):
        s = self.session()
        # The second group, first in its first round, then in its second:
        # each time the first group has just gone back to grey.
        s.hold_on("d", "d")
        s.start()
        board = s.login()
        s.wait_holding(1)
        s.wait_drawn(board)
        first = s.screenshot(board)
        s.release()
        s.wait_holding(2)
        second = s.screenshot(board)
        s.release()
        self.assertEqual(first[:2], second[:2])
        held, before = s.cell_centre(1, 2, 0, 2), s.cell_centre(0, 1, 0, 2)
        self.assertNotEqual(s.pixel(first, *held), s.pixel(first, *before), "the held group is highlighted")
        width, rgb1, rgb2 = first[0], first[2], second[2]
        left, top, right, bottom = s.cell_box(2, 10, 0, 2)
        unvisited = lambda x, y: left <= x < right + 2 and top <= y < bottom + 2
        differing = sum(1 for i in range(0, len(rgb1), 3)
                        if rgb1[i:i + 3] != rgb2[i:i + 3] and not unvisited(i // 3 % width, i // 3 // width))
        self.assertEqual(differing, 0, "pixels that differ between the two rounds")
        s.close(board)
        self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()

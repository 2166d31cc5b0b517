"""A new name makes a profile, copies its configuration into the working
directory and opens the board with the first group on offer."""

import os
import unittest

from kivo_e2e import GREY, RED, YELLOW, SessionTest, log_name


class NewProfile(SessionTest, unittest.TestCase):

    def test_new_name_gets_a_profile_and_the_board(self):
        s = self.session()
        # The first letter spoken holds the board still for the screenshot.
        s.hold_on("a")
        s.start()
        board = s.login("maria")
        s.wait_holding()
        shot = s.screenshot(board)

        out = s.stdout()
        self.assertIn("User name - maria \n", out)
        self.assertIn("ISOK = 1\n", out)
        self.assertLess(out.index("User name - maria \n"), out.index("ISOK = 1\n"))

        default = s.read("aac.conf.default")
        self.assertEqual(s.read("users/maria/aac.conf"), default)
        self.assertEqual(s.read("aac.conf"), default)
        umask = os.umask(0)
        os.umask(umask)
        self.assertEqual(os.stat(s.path("users/maria")).st_mode & 0o777, 0o755 & ~umask)

        logs = s.path("users/maria/logs")
        self.assertTrue(os.path.isdir(logs))
        self.assertEqual(s.read("users/maria/logs/dict.txt"), "")
        today = log_name(s.started_at)
        self.assertIn(today, os.listdir(logs), "today's log file, named as date +%d-%b-%Y names it")
        self.assertEqual(s.log_lines("maria"), [])

        # The board before the first group has passed: group 0 red, the
        # first prediction field yellow, the other fields grey.
        self.assertEqual(s.spoken(), [("playit.sh", "a")])
        x0, y0, x1, y1 = s.cell_box(0, 1, 0, 2)
        self.assertEqual(s.pixel(shot, x0 + 5, y0 + 5), RED, "group button 0")
        self.assertEqual(s.pixel(shot, x1 - 5, y1 - 5), RED, "group button 0")
        x0, y0, x1, y1 = s.cell_box(1, 2, 0, 2)
        self.assertNotEqual(s.pixel(shot, x0 + 5, y0 + 5), RED, "group button 1")
        self.assertEqual(s.pixel(shot, *s.cell_centre(2, 8, 2, 3)), YELLOW, "prediction field 0")
        for row in (3, 4, 5, 6):
            self.assertEqual(s.pixel(shot, *s.cell_centre(2, 8, row, row + 1)), GREY,
                             "prediction field %d" % (row - 2))
        s.release()


if __name__ == "__main__":
    unittest.main()

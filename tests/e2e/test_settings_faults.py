"""The settings window beside files the board refuses, other programs and
broken saves: it shows what the board refuses and mends it rather than save a
file the board refuses; it refuses a value the board would ignore; it never
overwrites a file changed meanwhile or made read-only without a word; it
removes what a killed save left; it asks before the journal days are lowered,
and the board keeps the days for a start; a file of 20 MB opens at once."""

import datetime
import os
import stat
import time
import unittest

from kivo_e2e import SLOWDOWN, SessionTest, wait_until

CONF = "label1 ABC  label2 DEF\nColour blue\nTIME 3\nmode word\ntime 4\nLABEL0 123\n"
# From the dwell field, which has the focus, to a field further down.
TABS_TO = {"next": 7, "journal_days": 10}


class SettingsFaults(SessionTest, unittest.TestCase):

    def open_settings(self, s, name="ann", timeout=None):
        return s.open_settings(name, **({"timeout": timeout} if timeout else {}))

    def type_into(self, s, settings, key, value):
        for _ in range(TABS_TO.get(key, 0)):
            s.key(settings, "Tab")
        s.key(settings, "ctrl+a")
        s.type(settings, value)

    def assert_stays_open(self, s, settings, conf):
        """Save was refused: the window stays, the file is as it was."""
        time.sleep(1)
        self.assertIn(settings, s.visible_windows(), "the window stays open")
        self.assertEqual(s.read("users/ann/aac.conf"), conf)

    def test_a_file_the_board_refuses_is_shown_and_mended_never_saved_broken(self):
        s = self.session()
        conf = "labelx ABC\n" + CONF
        s.make_profiles(["ann"], conf=conf)
        s.start()
        login, settings = self.open_settings(s)
        s.key(settings, "Return")
        self.assert_stays_open(s, settings, conf)
        s.key(settings, "alt+m")
        s.key(settings, "Return")
        s.wait_gone(settings)
        self.assertEqual(s.read("users/ann/aac.conf"), "\n" + CONF)
        s.click_ok(login)
        s.wait_board()

    def test_next_04_which_the_board_ignores_is_refused(self):
        s = self.session()
        s.make_profiles(["ann"], conf=CONF)
        s.start()
        login, settings = self.open_settings(s)
        self.type_into(s, settings, "next", "04")
        s.key(settings, "Return")
        self.assert_stays_open(s, settings, CONF)

    def test_a_change_by_another_program_is_not_overwritten(self):
        s = self.session()
        s.make_profiles(["ann"], conf=CONF)
        s.start()
        login, settings = self.open_settings(s)
        other = "time 3\nnext 4\n"
        s.write("users/ann/aac.conf", other)
        self.type_into(s, settings, "time", "2.5")
        s.key(settings, "Return")
        self.assert_stays_open(s, settings, other)
        s.key(settings, "Return")
        s.wait_gone(settings)
        self.assertEqual(s.read("users/ann/aac.conf"), "time 2.5\nnext 4\n")

    def test_a_read_only_file_is_not_replaced(self):
        s = self.session()
        s.make_profiles(["ann"], conf=CONF)
        os.chmod(s.path("users/ann/aac.conf"), 0o444)
        s.start()
        login, settings = self.open_settings(s)
        self.type_into(s, settings, "time", "2.5")
        s.key(settings, "Return")
        self.assert_stays_open(s, settings, CONF)
        self.assertEqual(stat.S_IMODE(os.stat(s.path("users/ann/aac.conf")).st_mode), 0o444)

    def test_what_a_killed_save_left_goes_when_the_window_opens(self):
        s = self.session()
        s.make_profiles(["ann"], conf=CONF)
        s.write("users/ann/.aac.conf.Xy12Ab", "time")
        s.start()
        login, settings = self.open_settings(s)
        self.assertEqual(os.listdir(s.path("users/ann")), ["aac.conf"])

    def test_lowering_the_journal_days_asks_and_the_board_keeps_the_days(self):
        s = self.session()
        s.make_profiles(["ann"], conf=CONF + "journal_days 40\n")
        today = datetime.date.today()
        days = ["%s.tsv" % (today - datetime.timedelta(days=i)).isoformat() for i in range(30)]
        for name in days:
            s.write(os.path.join("users/ann/journal", name), "#kivo-journal\t1\n")
        s.start()
        login, settings = self.open_settings(s)
        self.type_into(s, settings, "journal_days", "4")
        s.key(settings, "Return")
        ask = s.wait_window("^Journal days$")
        s.wait_drawn(ask)
        s.key(ask, "Escape")
        s.wait_gone(ask)
        self.assert_stays_open(s, settings, CONF + "journal_days 40\n")
        s.key(settings, "Return")
        ask = s.wait_window("^Journal days$")
        s.wait_drawn(ask)
        s.key(ask, "alt+y")
        s.wait_gone(settings)
        self.assertEqual(s.read("users/ann/aac.conf"), CONF + "journal_days 4\n")
        s.click_ok(login)
        s.wait_board()
        wait_until(lambda: "\tstart\t" in s.read(os.path.join("users/ann/journal", days[0])), "the board's start")
        kept = os.listdir(s.path("users/ann/journal"))
        self.assertTrue(all(name in kept for name in days), "no day goes at the first start with 4")

    def test_a_file_of_twenty_megabytes_opens_at_once(self):
        s = self.session()
        s.make_profiles(["ann"], conf=CONF + "colour blue\n" * (20 * 1024 * 1024 // 12))
        s.start()
        started = time.monotonic()
        login, settings = self.open_settings(s, timeout=3 * SLOWDOWN)
        self.assertLess(time.monotonic() - started, 3 * SLOWDOWN)
        # Read once: the text and little beside it (it took 862 MB).
        with open("/proc/%d/status" % s.kivo.pid) as f:
            peak_kb = int(next(line for line in f if line.startswith("VmHWM:")).split()[1])
        self.assertLess(peak_kb, 200 * 1024)
        s.key(settings, "Escape")
        s.wait_gone(settings)


if __name__ == "__main__":
    unittest.main()

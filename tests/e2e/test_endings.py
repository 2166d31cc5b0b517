"""Every ending of the board (a close, SIGTERM, SIGHUP, the X server gone)
in the middle of speech, of a prediction query and of the wait after the
finished sentence: clean.sh runs once, nothing the board started is left
running, no scratch file comes back, and the status tells how it ended.
A second board in the same KIVO folder is refused."""

import os
import signal
import subprocess
import unittest

from kivo_e2e import SENTENCE_SCRIPT, SessionTest, wait_until
from kivo_faults import (become_subreaper, hold_next_grep, install_stand_ins, leftovers,
                         scratch_files_present, settle)

# Spell mode with the first group twice: a sentence of two letters is done
# without a round of all ten groups.
TWO_LETTER_BOARD = """label1 ABC
label2 ABC
mode spell
time 1
"""

WORD_LIST = "ABLE\nACT\n"


def setUpModule():
    become_subreaper()


class Endings(SessionTest, unittest.TestCase):

    def board(self):
        s = self.session()
        install_stand_ins(s)
        s.write("dict/A2Zwordslist.txt", WORD_LIST)
        return s

    def during_speech(self):
        s = self.board()
        s.hold_on("a")
        s.start()
        s.login("ben")
        s.wait_holding()
        return s

    def during_query(self):
        s = self.board()
        hold_next_grep(s)
        # Group ABC while its last letter is spoken, then the letter C: the
        # query for C starts and its search of the word list holds.
        s.press_on("c", "c")
        s.start()
        s.login("ben")
        s.wait_holding()
        self.assertTrue(s.exists("let.txt"), "the query's output is open")
        return s

    def during_done_wait(self):
        s = self.board()
        s.set_default_conf(TWO_LETTER_BOARD)
        s.press_on("c", "a", "c", "b", "done")
        s.start()
        s.login("ben")
        s.wait_presses_done()
        s.wait_spoken(lambda spoken: (SENTENCE_SCRIPT, "a-b-") in spoken, "the finished sentence")
        settle(0.5)
        return s

    def assert_ended(self, s, status):
        self.assertEqual(s.wait_exit(), status, s.report())
        self.assertEqual(len(s.runs("clean.sh")), 1, s.report())
        wait_until(lambda: not leftovers(s), "no process of the board left", timeout=5)
        settle()
        self.assertEqual(scratch_files_present(s), [])

    def signalled(self, moment, number):
        s = moment()
        os.kill(s.kivo.pid, number)
        self.assert_ended(s, 128 + number)
        return s

    def test_sigterm_during_speech(self):
        self.signalled(self.during_speech, signal.SIGTERM)

    def test_sighup_during_speech(self):
        self.signalled(self.during_speech, signal.SIGHUP)

    def test_sigint_during_speech(self):
        self.signalled(self.during_speech, signal.SIGINT)

    def test_sigterm_during_query(self):
        self.signalled(self.during_query, signal.SIGTERM)

    def test_sighup_during_query(self):
        self.signalled(self.during_query, signal.SIGHUP)

    def test_sigterm_during_done_wait(self):
        s = self.signalled(self.during_done_wait, signal.SIGTERM)
        self.assertEqual(s.log_lines("ben"), ["D  A-B"])

    def test_sighup_during_done_wait(self):
        s = self.signalled(self.during_done_wait, signal.SIGHUP)
        self.assertEqual(s.log_lines("ben"), ["D  A-B"])

    def test_close_during_query(self):
        s = self.during_query()
        s.close(s.board_window)
        self.assert_ended(s, 0)

    def test_x_server_ends_during_speech(self):
        s = self.during_speech()
        s.xvfb.kill()
        s.xvfb.wait(10)
        self.assert_ended(s, 0)

    def test_x_server_ends_during_query(self):
        s = self.during_query()
        s.xvfb.kill()
        s.xvfb.wait(10)
        self.assert_ended(s, 0)

    def test_signal_at_the_login_window_ends_at_once(self):
        s = self.board()
        s.start()
        s.login_window()
        os.kill(s.kivo.pid, signal.SIGTERM)
        self.assertEqual(s.wait_exit(), 128 + signal.SIGTERM)
        self.assertEqual(s.runs("clean.sh"), [])
        self.assertFalse(s.exists("aac.conf"))


class OneBoardPerWorkingDirectory(SessionTest, unittest.TestCase):

    def tree(self, s):
        found = {}
        for folder, dirs, files in os.walk(s.dir):
            dirs[:] = [d for d in dirs if os.path.join(folder, d) != s.ctl]
            for name in dirs + files:
                path = os.path.join(folder, name)
                found[os.path.relpath(path, s.dir)] = os.path.getmtime(path)
        return found

    def test_a_second_start_is_refused_and_changes_nothing(self):
        s = self.session()
        s.make_profiles(["ben"])
        s.start()
        login = s.login_window()
        before = self.tree(s)
        with open(os.path.join(s.ctl, "second.out"), "w") as out, \
                open(os.path.join(s.ctl, "second.err"), "w") as err:
            second = s.start_program(out, err)
            try:
                dialog = s.wait_new_window([login])
                s.close(dialog)
                self.assertEqual(second.wait(20), 1)
            finally:
                if second.poll() is None:
                    second.kill()
                    second.wait(10)
        self.assertIn("another kivo board is running in this kivo folder",
                      s.read("e2e/second.err").lower())
        self.assertEqual(s.read("e2e/second.out"), "")
        self.assertEqual(self.tree(s), before)
        # The first start goes on as if nothing had happened.
        board = s.login("ben")
        s.wait_spoken(lambda spoken: len(spoken) >= 3, "the first group")
        s.close(board)
        self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()

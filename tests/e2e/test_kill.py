"""The board killed with SIGKILL at random moments, again and again in one
working directory: after each kill every log line the board had finished is
in the file, whole; dict.txt holds only whole lines, none twice; and the
next start works. KIVO_KILL_SEED changes the seeds; a failure names the
seed and the moment, so that it can be repeated."""

import os
import random
import signal
import sys
import time
import unittest

from kivo_e2e import SENTENCE_SCRIPT, SessionTest, wait_until
from kivo_faults import become_subreaper, end_leftovers, install_stand_ins

WORD_LIST = "ABLE\nDOG\n"
# Group ABC and its letter A, the word ABLE; the scan goes on with the next
# group: DEF, its letter D, the word DOG; DONE.
SCRIPT = ("a", "a", "able", "d", "d", "dog", "done")
# The lines the script writes, each with what shows that the board has
# finished writing it: a speech run after the press on the word, or the
# finished sentence being read out.
WORD_LINES = {"able": "W ABLE ", "dog": "W DOG "}
SENTENCE_LINE = "D  ABLE-DOG"
LINES = set(WORD_LINES.values()) | {SENTENCE_LINE}

KILLS_PER_TEST = 11
# Moments from the start of the program; most of them once the board runs.
STARTUP_SHARE = 0.15
STARTUP_SPAN = 1.5
BOARD_SPAN = 10.0

BASE_SEED = int(os.environ.get("KIVO_KILL_SEED", "20240611"))


def setUpModule():
    become_subreaper()


def whole_lines(text):
    """The lines of a text that ends with a line feed (or is empty)."""
    if not text:
        return []
    return text.split("\n")[:-1] if text.endswith("\n") else None


class KilledAtRandom(SessionTest, unittest.TestCase):
    checked_lines = 0

    def run_kills(self, part):
        seed = BASE_SEED * 100 + part
        rng = random.Random(seed)
        s = self.session()
        install_stand_ins(s)
        s.write("dict/A2Zwordslist.txt", WORD_LIST)
        s.make_profiles(["ben"])
        s.start()
        self.first_start(s)
        log_before = ""
        for kill in range(KILLS_PER_TEST):
            during_startup = rng.random() < STARTUP_SHARE
            moment = rng.uniform(0, STARTUP_SPAN if during_startup else BOARD_SPAN)
            where = "seed %d, kill %d, %.2f s after %s" % (seed, kill, moment,
                                                         "the start" if during_startup else "the board")
            with self.subTest(where):
                self.restart(s, login=not during_startup)
                time.sleep(moment)
                os.kill(s.kivo.pid, signal.SIGKILL)
                s.kivo.wait(10)
                end_leftovers(s)
                log_before = self.check_after_kill(s, log_before, where)
        sys.stderr.write("%d kills (seed %d), %d finished lines found in place after them\n"
                         % (KILLS_PER_TEST + 1, seed, self.checked_lines))
        # The next start, once more: the whole script to the end, and a close.
        self.restart(s, login=True)
        s.wait_presses_done(timeout=60)
        s.wait_spoken(lambda spoken: (SENTENCE_SCRIPT, "able-dog-") in spoken, "the finished sentence")
        s.close(s.board_window)
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(whole_lines(self.log(s))[-3:], ["W ABLE ", "W DOG ", SENTENCE_LINE])

    def first_start(self, s):
        s.login_window()
        os.kill(s.kivo.pid, signal.SIGKILL)
        s.kivo.wait(10)

    def restart(self, s, login):
        """Starts the program again in the same working directory and on the
        same X server, with the script of presses; logs in when asked."""
        for name in ("calls.log", "holding", "release", "board-window"):
            path = os.path.join(s.ctl, name)
            if os.path.exists(path):
                os.remove(path)
        s.press_on(*SCRIPT)
        for f in ("stdout_file", "stderr_file"):
            if hasattr(s, f):
                getattr(s, f).close()
        s.stdout_file = open(os.path.join(s.ctl, "stdout.txt"), "w")
        s.stderr_file = open(os.path.join(s.ctl, "stderr.txt"), "w")
        s.started_at = time.time()
        s.kivo = s.start_program(s.stdout_file, s.stderr_file)
        if login:
            s.login("ben")

    def log(self, s):
        try:
            with open(s.today_log("ben"), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def finished_lines(self, s):
        """The lines that the board had finished writing before the kill."""
        finished = []
        calls = s.calls()
        for i, call in enumerate(calls):
            spoken_after = any("prog" in later for later in calls[i + 1:])
            if "press" in call and call["seen"] and call["press"] and call["press"][0] in WORD_LINES \
                    and spoken_after:
                finished.append(WORD_LINES[call["press"][0]])
            if call.get("prog") == SENTENCE_SCRIPT:
                finished.append(SENTENCE_LINE)
        return finished

    def check_after_kill(self, s, log_before, where):
        log = self.log(s)
        lines = whole_lines(log)
        self.assertIsNotNone(lines, "%s: the log ends in a cut line: %r" % (where, log[-60:]))
        self.assertTrue(log.startswith(log_before), "%s: the log lost lines it had" % where)
        self.assertLessEqual(set(lines), LINES, "%s: a line that was never written whole" % where)
        new = whole_lines(log[len(log_before):])
        for line in self.finished_lines(s):
            self.checked_lines += 1
            self.assertIn(line, new, "%s: a finished line is missing\n%s" % (where, s.report()))

        dict_path = s.path("users", "ben", "logs", "dict.txt")
        text = open(dict_path, errors="replace").read() if os.path.exists(dict_path) else ""
        entries = whole_lines(text)
        self.assertIsNotNone(entries, "%s: dict.txt ends in a cut line: %r" % (where, text[-60:]))
        self.assertLessEqual(set(entries), LINES, "%s: dict.txt holds a line cut short" % where)
        self.assertEqual(len(entries), len(set(entries)), "%s: dict.txt holds a line twice" % where)
        return log


def _kill_test(part):
    def test(self):
        self.run_kills(part)
    return test


for _part in range(5):
    setattr(KilledAtRandom, "test_kills_%d" % _part, _kill_test(_part))


if __name__ == "__main__":
    unittest.main()

"""The timing journal of real board runs: a line for each event in order,
nothing of what was written, and logs/ exactly as without the journal."""

import os
import re
import unittest

from kivo_e2e import KIVO_CONFIG, SENTENCE_SCRIPT, SessionTest

WORD_LIST = "HELLO\nI\nICE\nNO\nWANT\nWATER\nWE\nYES\n"

STAMP = re.compile(r"^\d\d:\d\d:\d\d\.\d\d\d$")

# "I WANT WATER" from the predictions, the press that goes on after it, then
# the same sentence recalled through the label of blanks.
WORD_PRESSES = ("i", "i", ("i", 2), "w", "w", "want", "w", "w", "water", "done", "i-want-water-",
                "tem,plate", "-----", "i-want-water", "done")
WORD_SENTENCES = ["i-want-water-", "i-want-water-"]

# Spell mode: H, ERASE, I, then UNDO from the tenth group, and DONE.
SPELL_PRESSES = ("i", "h", "erase", "i", "tem,plate", "undo", "done")
SPELL_SENTENCES = ["i-"]

# The groups, the switch's settings, the cue, the groups' dwell and the row of next words.
START = "ABC DEF GHI JKL MNO PQR STU VWX YZ# 123\t0\t0\t0\tspell\t1000\t0"
# Every line after the header, without its time stamp; "*" stands for the
# milliseconds since the item was offered.
WORD_JOURNAL = [
    "start\t" + KIVO_CONFIG + "\t1000\tword\t" + START,
    "press\t1\t2\t*", "select\tgroup", "press\t2\t2\t*", "select\tletter",
    "press\t3\t2\t*", "select\tword", "length\t1\t1",
    "press\t1\t7\t*", "select\tgroup", "press\t2\t1\t*", "select\tletter",
    "press\t3\t2\t*", "select\tword", "length\t2\t5",
    "press\t1\t7\t*", "select\tgroup", "press\t2\t1\t*", "select\tletter",
    "press\t3\t3\t*", "select\tword", "length\t3\t10",
    "press\t4\t0\t*", "select\tdone", "sentence\t3\t3\t10\t3\tcomposed",
    "press\t4\t2\t*",
    "press\t1\t9\t*", "select\tgroup", "press\t2\t2\t*", "select\tletter",
    "press\t3\t2\t*", "select\trecalled", "length\t1\t10",
    "press\t4\t0\t*", "select\tdone", "sentence\t1\t3\t10\t0\trecalled",
    "close",
]
SPELL_JOURNAL = [
    "start\t" + KIVO_CONFIG + "\t1000\tspell\t" + START,
    "press\t1\t2\t*", "select\tgroup", "press\t2\t1\t*", "select\tletter", "length\t1\t1",
    "press\t4\t1\t*", "select\terase", "length\t0\t0",
    "press\t2\t2\t*", "select\tletter", "length\t1\t1",
    "press\t1\t9\t*", "select\tgroup", "press\t2\t1\t*", "select\tundo",
    "press\t4\t0\t*", "select\tdone", "sentence\t1\t1\t1\t0\tcomposed",
    "close",
]


class Journal(SessionTest, unittest.TestCase):

    def run_board(self, user, conf_change, presses, sentences, journal_days=None):
        """Starts a board whose run is waited for by finish_board."""
        s = self.session()
        s.write("dict/A2Zwordslist.txt", WORD_LIST)
        conf = conf_change(s.read("aac.conf.default"))
        if journal_days is not None:
            conf += "journal_days %s\n" % journal_days
        s.set_default_conf(conf)
        s.press_on(*presses)
        s.start()
        s.login(user)
        return s, sentences

    def finish_board(self, run):
        s, sentences = run
        s.wait_presses_done(timeout=120)
        s.wait_spoken(lambda spoken: [a for p, a in spoken if p == SENTENCE_SCRIPT] == sentences,
                      "the finished sentences", timeout=60)
        s.close(s.board_window)
        self.assertEqual(s.wait_exit(), 0)
        return s

    def journal_events(self, s, user):
        folder = s.path("users", user, "journal")
        names = sorted(os.listdir(folder))
        self.assertTrue(names and all(re.match(r"^\d{4}-\d\d-\d\d\.tsv$", n) for n in names), names)
        text = ""
        for n in names:
            with open(os.path.join(folder, n)) as f:
                text += f.read()
        self.assertTrue(text.endswith("\n"))
        events = []
        for line in text.splitlines():
            if line.startswith("#"):
                self.assertEqual(line, "#kivo-journal\t1")
                continue
            fields = line.split("\t")
            self.assertRegex(fields[0], STAMP)
            if fields[1] == "press":
                self.assertRegex(fields[4], r"^\d+$")
                fields[4] = "*"
            events.append("\t".join(fields[1:]))
        return text, events

    def logs(self, s, user):
        folder = s.path("users", user, "logs")
        out = {}
        for n in sorted(os.listdir(folder)):
            with open(os.path.join(folder, n), "rb") as f:
                out[n] = f.read()
        return out

    def test_word_mode(self):
        self.check_runs("ivan", lambda conf: conf, WORD_PRESSES, WORD_SENTENCES, WORD_JOURNAL)

    def test_spell_mode(self):
        self.check_runs("hana", lambda conf: conf.replace("mode word", "mode spell"), SPELL_PRESSES,
                        SPELL_SENTENCES, SPELL_JOURNAL)

    def check_runs(self, user, conf_change, presses, sentences, journal):
        with_journal = self.run_board(user, conf_change, presses, sentences)
        without = self.run_board(user, conf_change, presses, sentences, journal_days=0)
        s = self.finish_board(with_journal)
        off = self.finish_board(without)
        text, events = self.journal_events(s, user)
        self.assertEqual(events, journal)
        for word in ("WANT", "WATER", "HELLO"):
            self.assertNotIn(word, text.upper(), "the journal keeps no words")
        self.assertFalse(off.exists("users/%s/journal" % user))
        self.assertEqual(self.logs(s, user), self.logs(off, user))


if __name__ == "__main__":
    unittest.main()

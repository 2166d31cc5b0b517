"""Word mode: words are chosen from the prediction row, the user's own words
are ranked first at the next start, and a finished sentence can be recalled
through the label of blanks."""

import time
import unittest

from kivo_e2e import SENTENCE_SCRIPT, SessionTest, log_name, wait_until

WORD_LIST = "HELLO\nI\nICE\nNO\nWANT\nWATER\nWE\nYES\n"

# What writing "I WANT WATER" leaves in a new user's log folder.
LOG_AFTER_FIRST_SENTENCE = ["W I ", "W WANT ", "W WATER ", "D  I-WANT-WATER"]
DICT_AFTER_FIRST_SENTENCE = ["W I ", "W WANT ", "W WATER "]


def lines(text):
    return "".join(line + "\n" for line in text)


class WordMode(SessionTest, unittest.TestCase):

    def word_session(self):
        s = self.session()
        s.write("dict/A2Zwordslist.txt", WORD_LIST)
        return s

    def with_first_sentence_written(self, s, user):
        """The log folder as writing "I WANT WATER" on an earlier day left it."""
        s.make_profiles([user])
        earlier = log_name(time.time() - 3 * 86400)
        s.write("users/%s/logs/%s" % (user, earlier), lines(LOG_AFTER_FIRST_SENTENCE))
        s.write("users/%s/logs/dict.txt" % user, lines(DICT_AFTER_FIRST_SENTENCE))

    def test_writes_i_want_water_from_predictions(self):
        s = self.word_session()
        s.press_on(
            "i",            # group GHI, on its last letter
            "i",            # letter I
            ("i", 2),       # after the prefix in field 0, the word I
            "w",            # group VWX
            "w",            # letter W
            "want",         # the word WANT
            "w",            # group VWX, once round the groups
            "w",            # letter W
            "water",        # the word WATER
            "done")         # DONE
        s.start()
        s.login("ivan")
        s.wait_presses_done(timeout=90)
        s.wait_spoken(lambda spoken: (SENTENCE_SCRIPT, "i-want-water-") in spoken, "the finished sentence")

        # The prediction row after each letter: the prefix, then the words.
        self.assertEqual(s.spoken_after_press(2, 3), ["i", "i", "done"])
        self.assertEqual(s.spoken_after_press(5, 3), ["w", "want", "done"])
        self.assertEqual(s.spoken_after_press(8, 3), ["w", "want", "water"],
                         "WANT, written once, comes before WATER")
        self.assertEqual(s.log_lines("ivan"), LOG_AFTER_FIRST_SENTENCE)
        self.assertEqual(s.read("users/ivan/logs/dict.txt"), lines(DICT_AFTER_FIRST_SENTENCE))
        self.assertEqual(s.runs(SENTENCE_SCRIPT).count((SENTENCE_SCRIPT, ["i-want-water-"])), 1)

    def test_own_words_come_first_at_the_next_start(self):
        s = self.word_session()
        self.with_first_sentence_written(s, "ivan")
        s.press_on("x", "w")  # group VWX on its last letter, letter W
        s.start()
        s.login("ivan")
        s.wait_presses_done(timeout=60)
        wait_until(lambda: len(s.spoken_after_press(2, 4)) == 4, "the prediction row")
        self.assertEqual(s.spoken_after_press(2, 4), ["w", "water", "want", "we"],
                         "the prefix, the user's words most frequent first, then the word list")

    def test_recalls_a_finished_sentence(self):
        s = self.word_session()
        self.with_first_sentence_written(s, "ivan")
        s.press_on(
            "tem,plate",     # the tenth group, "123"
            "-----",         # its third item, the label of blanks
            "i-want-water",  # the sentence in the first field of the row
            "done")          # DONE
        s.start()
        s.login("ivan")
        s.wait_presses_done(timeout=60)
        s.wait_spoken(lambda spoken: (SENTENCE_SCRIPT, "i-want-water-") in spoken, "the recalled sentence")
        self.assertEqual(s.spoken_after_press(1, 3), ["-temp", "undo", "-----"])
        self.assertEqual(s.spoken_after_press(2, 1), ["i-want-water"],
                         "the sentence row starts at its first sentence")
        self.assertEqual(s.log_lines("ivan"), ["D  I-WANT-WATER "])
        self.assertEqual(s.runs(SENTENCE_SCRIPT).count((SENTENCE_SCRIPT, ["i-want-water-"])), 1)


if __name__ == "__main__":
    unittest.main()

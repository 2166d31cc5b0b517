"""A sentence that can take no more, in word mode: the word that does not
fit is answered with "sentence full" and a sign in the sentence field; DONE
takes the sign away and speaks the sentence without it."""

import time
import unittest

from kivo_e2e import SENTENCE_SCRIPT, SessionTest, wait_until

# Two of these words take 282 of the sentence's 299 characters; a third does
# not fit.
WORDS = ["AB" * 70, "AC" * 70, "AD" * 70]
WORD_LIST = "".join(w + "\n" for w in WORDS)


def differing(field, other):
    """How many pixels of two pictures of the field differ."""
    return sum(1 for a, b in zip(field, other) if a != b)


class FullSentence(SessionTest, unittest.TestCase):

    def sentence_field(self, s):
        """The pixels of the sentence field, as the board shows it now."""
        time.sleep(0.3)  # what was just set is drawn
        shot = s.screenshot(s.board_window)
        x0, y0, x1, y1 = s.cell_box(0, 10, 8, 9)
        return [s.pixel(shot, x, y) for y in range(y0, y1) for x in range(x0, x1)]

    def held_field(self, s, count):
        """The sentence field while the `count`-th held utterance is spoken
        (a word takes a round of the groups)."""
        wait_until(lambda: len(s.holding()) >= count, "utterance %d to hold" % count, timeout=60)
        field = self.sentence_field(s)
        s.release()
        return field

    def test_the_field_says_so_until_done(self):
        s = self.session()
        s.write("dict/A2Zwordslist.txt", WORD_LIST)
        spoken = [w.lower() for w in WORDS]
        sentence = "-".join(spoken[:2]) + "-"
        # Each word: group ABC on its last letter, the letter A, the word.
        s.press_on("c", "a", spoken[0], "c", "a", spoken[1], "c", "a", spoken[2], "done")
        s.hold_on(("done", 2),  # DONE offered after the second word
                  "sentence-full",
                  {"arg": sentence, "prog": SENTENCE_SCRIPT})
        s.start()
        s.login("fay")

        two_words = self.held_field(s, 1)
        full = self.held_field(s, 2)
        finished = self.held_field(s, 3)
        s.wait_presses_done(timeout=60)

        self.assertGreater(differing(full, two_words), 0, "the field shows that the sentence is full")
        self.assertEqual(differing(finished, two_words), 0, "DONE shows the sentence as it was, without the sign")
        self.assertEqual(s.runs(SENTENCE_SCRIPT).count((SENTENCE_SCRIPT, [sentence])), 1,
                         "the sentence is spoken without the sign")
        self.assertEqual(s.log_lines("fay")[-1], "D  " + "-".join(WORDS[:2])[:30])


if __name__ == "__main__":
    unittest.main()

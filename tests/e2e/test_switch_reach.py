"""The switch reaches the board whatever window is in front: the keys named
by switch_keys are taken from the X server, a key that another program holds
is said aloud and shown, and while presses cannot reach the board (another
window has the keyboard focus, the board is hidden) it says so once and says
again when it hears the switch. Another program is played by x_client, a
small X client of the test tree (KIVO_X_CLIENT)."""

import os
import subprocess
import time
import unittest

from kivo_e2e import SessionTest, wait_until

X_CLIENT = os.environ.get("KIVO_X_CLIENT", "")

LOST = ("playit.sh", "the switch is not heard")
BACK = ("playit.sh", "the switch is heard again")
# The sentence field (attach lines: columns, then rows).
SENTENCE_FIELD = (0, 10, 8, 9)


class SwitchReach(SessionTest, unittest.TestCase):

    def board(self, conf="", before_login=None):
        s = self.session()
        s.set_default_conf(s.read("aac.conf.default") + "\n" + conf + "\n")
        s.start()
        window = s.login_window()
        s.set_name(window, "sam")
        if before_login:
            before_login(s)
        s.click_ok(window)
        s.wait_board()
        return s

    def client(self, s, *args):
        """x_client on the session's display; its process and the first line
        it writes."""
        process = subprocess.Popen([X_CLIENT] + list(args), env=dict(os.environ, DISPLAY=s.display),
                                   stdout=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (process.kill(), process.wait(), process.stdout.close()))
        return process, process.stdout.readline().strip()

    def other_window(self, s):
        """A window of another program in front, with the keyboard focus."""
        process, line = self.client(s, "window", "Other")
        self.assertTrue(line.startswith("focused "), line)
        window = line.split()[1]
        wait_until(lambda: self.focused(s) == window, "the other window to have the focus")
        return process

    def focused(self, s):
        return str(int(s.x("xdotool", "getwindowfocus").strip() or "0"))

    def journal_events(self, s, event):
        """How many lines of the journal record `event`."""
        folder = s.path("users", "sam", "journal")
        count = 0
        for name in os.listdir(folder) if os.path.isdir(folder) else []:
            with open(os.path.join(folder, name)) as f:
                count += sum(1 for line in f if line.rstrip("\n").split("\t")[1:2] == [event])
        return count

    def journal_presses(self, s):
        return self.journal_events(s, "press")

    def text_in_sentence_field(self, s):
        """Whether the sentence field shows a text: more dark pixels than
        the cursor of the field has."""
        left, top, right, bottom = s.cell_box(*SENTENCE_FIELD)
        shot = s.screenshot(s.board_window)
        return sum(1 for y in range(top + 4, bottom - 4, 2) for x in range(left + 4, right - 4, 2)
                   if max(s.pixel(shot, x, y)) < 100) > 40

    def switch_key(self, s):
        """The switch box's press: a key to whatever window has the focus."""
        s.x("xdotool", "key", "space")

    def test_the_switch_key_reaches_the_board_behind_another_window(self):
        s = self.board("switch_keys space,Return")
        other = self.other_window(s)
        # Other keys stay the other window's.
        s.x("xdotool", "key", "a")
        key_a = other.stdout.readline().split()
        self.assertEqual(key_a[:1], ["key"])
        presses = s.switch_presses_seen()
        self.switch_key(s)
        wait_until(lambda: s.switch_presses_seen() > presses, "the board to see the switch key")
        wait_until(lambda: self.journal_presses(s) >= 1, "a press in the journal")
        # The other window got nothing more: the next key it sees is the "a"
        # sent after the switch.
        s.x("xdotool", "key", "a")
        self.assertEqual(other.stdout.readline().split(), key_a)
        self.assertNotIn(LOST, s.spoken())

    def test_a_key_that_another_program_holds_is_said_aloud_and_shown(self):
        def grab_first(s):
            _, line = self.client(s, "grab", "space")
            self.assertEqual(line, "grabbed")
        s = self.board("switch_keys space", before_login=grab_first)
        s.wait_spoken(lambda spoken: LOST in spoken, "the board to say that the switch is not heard")
        self.assertIn('kivo: another program holds the switch key "space"', s.stderr())
        wait_until(lambda: self.text_in_sentence_field(s), "the notice in the sentence field")
        time.sleep(3)
        self.assertEqual(s.spoken().count(LOST), 1, "said once")

    def test_the_keyboard_taken_by_another_program_is_said_and_its_end_seen(self):
        s = self.board("switch_keys space")
        wait_until(lambda: self.focused(s) == str(int(s.board_window)), "the board to take the focus")
        locker, line = self.client(s, "keyboard", "-")
        self.assertEqual(line, "grabbed")
        s.wait_spoken(lambda spoken: LOST in spoken, "the board to say that the switch is not heard")
        wait_until(lambda: self.text_in_sentence_field(s), "the notice in the sentence field")
        # The lock ends: the board has the keyboard again.
        locker.kill()
        locker.wait()
        wait_until(lambda: not self.text_in_sentence_field(s), "the sentence field's own text back")
        self.switch_key(s)
        s.wait_spoken(lambda spoken: BACK in spoken, "the board to say that the switch is heard again")

    def test_a_switch_key_held_down_is_no_lost_switch(self):
        s = self.board("switch_keys space")
        wait_until(lambda: self.focused(s) == str(int(s.board_window)), "the board to take the focus")
        # The board's own grab holds the keyboard while the key is down.
        s.x("xdotool", "keydown", "space")
        time.sleep(3)
        s.x("xdotool", "keyup", "space")
        time.sleep(2)
        self.assertEqual(s.switch_presses_seen(), 1)
        self.assertNotIn(LOST, s.spoken())

    def test_another_window_in_front_is_said_once_and_the_title_bar_gives_the_focus_back(self):
        s = self.board()
        # The board has the keyboard focus as it opens: nobody clicks into it.
        wait_until(lambda: self.focused(s) == str(int(s.board_window)), "the board to take the focus")
        self.assertFalse(self.text_in_sentence_field(s))
        self.other_window(s)
        s.wait_spoken(lambda spoken: LOST in spoken, "the board to say that the switch is not heard")
        wait_until(lambda: self.text_in_sentence_field(s), "the notice in the sentence field")
        time.sleep(3)
        self.assertEqual(s.spoken().count(LOST), 1, "said once")
        # A click on the title bar: the window manager gives the board the
        # focus (without a window manager, as xdotool does).
        s.focus(s.board_window)
        wait_until(lambda: not self.text_in_sentence_field(s), "the sentence field's own text back")
        self.assertEqual(s.switch_presses_seen(), 0, "giving the focus is no press")
        self.assertEqual(self.journal_presses(s), 0)
        self.switch_key(s)
        wait_until(lambda: s.switch_presses_seen() == 1, "the board to see the switch key")
        s.wait_spoken(lambda spoken: BACK in spoken, "the board to say that the switch is heard again")

    def test_the_board_hidden_is_said_and_takes_the_focus_when_shown_again(self):
        s = self.board()
        wait_until(lambda: self.focused(s) == str(int(s.board_window)), "the board to take the focus")
        s.x("xdotool", "windowunmap", "--sync", s.board_window)
        s.wait_spoken(lambda spoken: LOST in spoken, "the board to say that the switch is not heard")
        s.x("xdotool", "windowmap", "--sync", s.board_window)
        wait_until(lambda: self.focused(s) == str(int(s.board_window)), "the board to take the focus again")
        wait_until(lambda: not self.text_in_sentence_field(s), "the sentence field's own text back")
        self.assertEqual(s.switch_presses_seen(), 0, "showing the board again is no press")
        self.switch_key(s)
        s.wait_spoken(lambda spoken: BACK in spoken, "the board to say that the switch is heard again")
        self.assertEqual(s.spoken().count(LOST), 1)

    def test_the_keys_are_given_back_while_the_board_rests(self):
        s = self.board("switch_keys space\nrest 1")
        wait_until(lambda: self.journal_events(s, "rest") == 1, "the board to rest", timeout=60)
        other = self.other_window(s)
        # The switch key is the other window's while the board rests, and
        # the board says that the switch cannot reach it.
        self.switch_key(s)
        self.assertEqual(other.stdout.readline().split()[:1], ["key"])
        s.wait_spoken(lambda spoken: LOST in spoken, "the board to say that the switch is not heard")
        self.assertEqual(s.switch_presses_seen(), 0)
        # Through its window the switch wakes the board, which takes the key
        # again: then it reaches the board behind the other window.
        s.focus(s.board_window)
        self.switch_key(s)
        wait_until(lambda: self.journal_events(s, "wake") == 1, "the board to wake")
        s.focus(other_window_id(s))
        presses = s.switch_presses_seen()
        self.switch_key(s)
        wait_until(lambda: s.switch_presses_seen() > presses, "the board to see the switch key")


def other_window_id(s):
    return s.x("xdotool", "search", "--name", "^Other$").split()[0]


if __name__ == "__main__":
    unittest.main()

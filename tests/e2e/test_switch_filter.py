"""A switch that fits the person: a held switch is one press (the X
server's key repeat never counts), and the hold, debounce and rest settings
of aac.conf. Every press that counts leaves one "wait_time is : " line."""

import time
import unittest

from kivo_e2e import EVERY_CONTROL_IS_A_SWITCH, RED, SessionTest, wait_until

# Grid cells (attach lines: columns, then rows).
GROUP_BUTTON_1 = (0, 1, 0, 2)
EMPTY_CELL = (1, 2, 4, 5)


class SwitchFilter(SessionTest, unittest.TestCase):

    def board(self, conf="", spell=False):
        """A board whose scan is held while "c" of the first group is
        spoken; the first group is on offer."""
        s = self.session()
        text = s.read("aac.conf.default")
        if spell:
            text = text.replace("mode word", "mode spell")
        s.set_default_conf(text + "\n" + conf + "\n")
        s.hold_on("c")
        s.start()
        s.login("sam")
        s.wait_holding()
        return s

    def spoken_from(self, s, start, count, what):
        s.wait_spoken(lambda spoken: len(spoken) >= start + count, what)
        return [a for _, a in s.spoken()][start:start + count]

    def key_held(self, s, seconds, release_scan=False):
        """The switch key held down for `seconds` through the X server, so
        that it repeats as a real key does."""
        s.focus(s.board_window)
        s.x("xdotool", "keydown", "space")
        if release_scan:
            s.release()
        time.sleep(seconds)
        s.x("xdotool", "keyup", "space")

    def button_held(self, s, cells, seconds, release_scan=False):
        s.x("xdotool", "mousemove", "--window", s.board_window, *map(str, s.cell_centre(*cells)))
        s.x("xdotool", "mousedown", "1")
        if release_scan:
            s.release()
        time.sleep(seconds)
        s.x("xdotool", "mouseup", "1")
        s.park_pointer()

    def tap(self, s):
        s.x("xdotool", "key", "--window", s.board_window, "space")

    def assert_presses(self, s, count, settle=1.0):
        time.sleep(settle)
        self.assertEqual(s.switch_presses_seen(), count, s.report())

    # -- a held switch -------------------------------------------------------

    def test_key_held_selects_the_group_once(self):
        s = self.board(spell=True)
        start = len(s.spoken())
        # The scan goes on while the key is held: the letters of the group are
        # offered, and none is chosen by the key repeat.
        self.key_held(s, 2.5, release_scan=True)
        self.assert_presses(s, 1)
        self.assertEqual(self.spoken_from(s, start, 4, "the letters of the group"), ["a", "b", "c", "back"])
        self.assert_presses(s, 1, settle=0)

    def test_double_click_on_the_window_is_two_presses(self):
        s = self.board()
        s.x("xdotool", "mousemove", "--window", s.board_window, *map(str, s.cell_centre(*EMPTY_CELL)))
        s.x("xdotool", "click", "--repeat", "2", "--delay", "80", "1")
        wait_until(lambda: s.switch_presses_seen() >= 2, "two presses")
        self.assert_presses(s, 2)

    @unittest.skipUnless(EVERY_CONTROL_IS_A_SWITCH, "board buttons are switches on the desktop only")
    def test_mouse_held_on_a_board_button_selects_once(self):
        s = self.board(spell=True)
        start = len(s.spoken())
        self.button_held(s, GROUP_BUTTON_1, 2.5)
        self.assert_presses(s, 1)
        s.release()
        self.assertEqual(self.spoken_from(s, start, 4, "the letters of the group"), ["a", "b", "c", "back"])
        self.assert_presses(s, 1, settle=0)

    # -- debounce --------------------------------------------------------------

    def two_presses(self, gap):
        """Two presses `gap` seconds apart, the first with the first group on
        offer, the second in the dwell of its first letter (3 s)."""
        s = self.board("time 3 debounce 0.5", spell=True)
        start = len(s.spoken())
        self.tap(s)
        wait_until(lambda: s.switch_presses_seen() == 1, "the first press")
        s.release()
        time.sleep(gap)
        self.tap(s)
        return s, start

    def test_debounce_two_presses_close_together_select_once(self):
        s, start = self.two_presses(0.2)
        self.assert_presses(s, 1)
        self.assertEqual(self.spoken_from(s, start, 2, "the first two letters"), ["a", "b"])

    def test_debounce_two_presses_a_second_apart_select_twice(self):
        s, start = self.two_presses(1.0)
        wait_until(lambda: s.switch_presses_seen() == 2, "the second press")
        # The letter A went into the sentence: DONE is offered next.
        self.assertEqual(self.spoken_from(s, start, 2, "the letter and DONE"), ["a", "done"])
        self.assert_presses(s, 2)

    # -- hold ------------------------------------------------------------------

    def test_hold_ignores_a_tap_and_selects_the_item_of_a_long_press(self):
        s = self.board("hold 0.3", spell=True)
        self.tap(s)
        self.assert_presses(s, 0)
        start = len(s.spoken())
        # The press begins late in the dwell of the first group and is held
        # past its end: the scan waits, and the first group is chosen.
        s.release()
        time.sleep(0.85)
        self.key_held(s, 0.6)
        self.assert_presses(s, 1)
        self.assertEqual(self.spoken_from(s, start, 2, "the letters of the first group"), ["a", "b"])

    @unittest.skipUnless(EVERY_CONTROL_IS_A_SWITCH, "board buttons are switches on the desktop only")
    def test_hold_on_a_board_button(self):
        s = self.board("hold 0.3", spell=True)
        self.button_held(s, GROUP_BUTTON_1, 0.05)
        self.assert_presses(s, 0)
        start = len(s.spoken())
        self.button_held(s, GROUP_BUTTON_1, 0.6, release_scan=True)
        self.assert_presses(s, 1)
        self.assertEqual(self.spoken_from(s, start, 2, "the letters of the first group"), ["a", "b"])

    # -- rest ------------------------------------------------------------------

    def test_rest_after_a_silent_cycle(self):
        s = self.session()
        s.set_default_conf(s.read("aac.conf.default") + "\nrest 1\n")
        s.start()
        s.login("sam")
        s.wait_spoken(lambda spoken: (("playit.sh", "tem,plate") in spoken), "the tenth group", timeout=60)
        time.sleep(1.5)
        quiet = len(s.spoken())
        time.sleep(2.5)
        self.assertEqual(len(s.spoken()), quiet, "spoken while resting")
        self.assertEqual(s.spoken()[-1], ("playit.sh", "tem,plate"), "the board rests after the tenth group")
        shot = s.screenshot(s.board_window)
        width, height, _ = shot
        red = sum(1 for y in range(0, height, 4) for x in range(0, width, 4) if s.pixel(shot, x, y) == RED)
        self.assertEqual(red, 0, "an item is highlighted while resting")

        s.press()
        self.assertEqual(self.spoken_from(s, quiet, 4, "the scan from the first group"), ["a", "b", "c", "d"])
        self.assertEqual(s.switch_presses_seen(), 1)


if __name__ == "__main__":
    unittest.main()

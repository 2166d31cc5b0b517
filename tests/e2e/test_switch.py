"""What counts as a switch press: every key press and mouse press on the
board window; on the desktop also a click on any button or field. Each
switch event is reported by one "wait_time is : 1000" trace line."""

import time
import unittest

from kivo_e2e import EVERY_CONTROL_IS_A_SWITCH, SessionTest, wait_until

# Board controls by their grid cells (attach lines: columns, then rows).
CONTROLS = {
    "group button 3": (3, 4, 0, 2),
    "letter button 0": (0, 1, 3, 4),
    "letter-row BACK": (0, 1, 6, 7),
    "DONE": (9, 10, 4, 5),
    "ERASE": (9, 10, 5, 6),
    "prediction field 0": (2, 8, 2, 3),
    "prediction field 2": (2, 8, 4, 5),
    "MORE": (2, 5, 7, 8),
    "prediction-row BACK": (5, 8, 7, 8),
    "sentence field": (0, 10, 8, 9),
}
# A cell that holds no widget: a press there lands on the window itself.
EMPTY_CELL = (1, 2, 4, 5)


class SwitchWiring(SessionTest, unittest.TestCase):

    def start_held_board(self):
        s = self.session()
        # The scan waits in the first letter, so presses only raise the flag.
        s.hold_on("a")
        s.start()
        s.login("sam")
        s.wait_holding()
        return s

    def events_reported(self, s, action, expected):
        """Runs `action`, then a mouse press on an empty cell as a marker,
        and returns how many switch events the action was reported as."""
        before = s.switch_presses_seen()
        action()
        s.click(s.board_window, *s.cell_centre(*EMPTY_CELL))
        wait_until(lambda: s.switch_presses_seen() >= before + expected + 1, "the marker press", timeout=10)
        time.sleep(0.3)
        return s.switch_presses_seen() - before - 1

    def test_switch_events(self):
        s = self.start_held_board()
        board = s.board_window
        self.assertEqual(s.switch_presses_seen(), 0)

        # A key press on the window, and a mouse press on it, in every build.
        s.x("xdotool", "key", "--window", board, "space")
        wait_until(lambda: s.switch_presses_seen() == 1, "a key press to be seen")
        s.click(board, *s.cell_centre(*EMPTY_CELL))
        wait_until(lambda: s.switch_presses_seen() == 2, "a mouse press to be seen")
        time.sleep(0.3)
        self.assertEqual(s.switch_presses_seen(), 2)
        self.assertEqual(s.stdout().count("wait_time is : 1000\n"), 2)

        per_click = 1 if EVERY_CONTROL_IS_A_SWITCH else 0
        for name, cells in CONTROLS.items():
            with self.subTest(control=name):
                seen = self.events_reported(s, lambda: s.click(board, *s.cell_centre(*cells)), per_click)
                self.assertEqual(seen, per_click, "switch events reported for a click on the %s" % name)

    def test_key_press_after_a_click_is_one_press(self):
        s = self.start_held_board()
        board = s.board_window
        per_click = 1 if EVERY_CONTROL_IS_A_SWITCH else 0
        seen = self.events_reported(s, lambda: s.click(board, *s.cell_centre(*CONTROLS["letter button 0"])),
                                    per_click)
        self.assertEqual(seen, per_click)
        # The user goes on with the switch (a key) after a click.
        seen = self.events_reported(s, lambda: s.x("xdotool", "key", "--window", board, "space"), 1)
        self.assertEqual(seen, 1, "switch events reported for one key press after a click on a button")


if __name__ == "__main__":
    unittest.main()

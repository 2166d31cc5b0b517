"""The login's windows destroyed from outside (as a window manager or any X
client may): the login window while one of its dialogs is open, and each
dialog by itself. The program goes on with the windows that are left and
ends cleanly, never touching a window that is gone."""

import os
import unittest

from kivo_e2e import SessionTest
from test_settings_window import SettingsWindow, search_path_without


def info_dialog(s, login):
    """A profile without its settings: the login says it restores them."""
    os.makedirs(s.path("users", "ann"))
    s.set_name(login, "ann")
    s.click_ok(login)


def refusal_dialog(s, login):
    s.set_name(login, "")
    s.click_ok(login)


def editor_missing_dialog(s, login):
    s.set_name(login, "ann")
    SettingsWindow.click_change_config_file(s, login)


def settings_window(s, login):
    s.set_name(login, "ann")
    s.click_settings(login)


# (case, what it needs before the start, how the login opens its window)
CASES = (
    ("the information dialog of a login", None, info_dialog),
    ("the dialog that refuses a name", None, refusal_dialog),
    ("the dialog that says the editor is missing", "no editor", editor_missing_dialog),
    ("the settings window", None, settings_window),
)


class DestroyedWindows(SessionTest, unittest.TestCase):

    def test_the_login_window_destroyed_while_its_dialog_is_open(self):
        for case, needs, opening in CASES:
            with self.subTest(case=case):
                s = self.session()
                s.make_profiles(["bob"])
                # The settings a profile without its own gets.
                s.environment["KIVO_FALLBACK_CONF"] = s.path("aac.conf.default")
                if needs == "no editor":
                    s.make_profiles(["ann"])
                    s.environment["PATH"] = search_path_without("gedit")
                s.start()
                login = s.login_window()
                s.wait_drawn(login)
                opening(s, login)
                dialog = s.wait_new_window([login])
                s.wait_drawn(dialog)
                s.close(login)
                s.wait_gone(login)
                s.check_running("the dialog after its login window was destroyed")
                s.close(dialog)
                self.assertEqual(s.wait_exit(), 0, s.report())
                self.assertIn("ISOK = 0\n", s.stdout())
                self.assertEqual(s.visible_windows("^KIVO$"), [])
                self.assertNotIn("CRITICAL", s.stderr())

    def test_each_dialog_destroyed_leaves_the_login_going_on(self):
        for case, needs, opening in CASES:
            with self.subTest(case=case):
                s = self.session()
                s.make_profiles(["bob"])
                # The settings a profile without its own gets.
                s.environment["KIVO_FALLBACK_CONF"] = s.path("aac.conf.default")
                if needs == "no editor":
                    s.make_profiles(["ann"])
                    s.environment["PATH"] = search_path_without("gedit")
                s.start()
                login = s.login_window()
                s.wait_drawn(login)
                opening(s, login)
                dialog = s.wait_new_window([login])
                s.wait_drawn(dialog)
                s.close(dialog)
                s.wait_gone(dialog)
                s.check_running("the login after its dialog was destroyed")
                # The information dialog was the last step of its login;
                # after the others, the login is still to be made.
                if opening is not info_dialog:
                    s.set_name(login, "bob")
                    s.click_ok(login)
                board = s.wait_board()
                s.close(board)
                self.assertEqual(s.wait_exit(), 0, s.report())
                self.assertIn("ISOK = 1\n", s.stdout())
                self.assertNotIn("CRITICAL", s.stderr())

    def test_the_launchers_notice_destroyed_leaves_the_login(self):
        s = self.session()
        s.environment["KIVO_LAYOUT_TROUBLE"] = "prepare_workdir.sh: cannot copy %s%n <b>x</b> into $(touch SHELL)\n\x07"
        s.start()
        notice = s.wait_window("^KIVO folder$")
        s.wait_drawn(notice)
        s.close(notice)
        login = s.login_window()
        s.wait_drawn(login)
        s.close(login)
        self.assertEqual(s.wait_exit(), 0, s.report())
        self.assertIn("ISOK = 0\n", s.stdout())
        self.assertFalse(s.exists("SHELL"))


if __name__ == "__main__":
    unittest.main()

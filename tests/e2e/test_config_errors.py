"""A configuration that cannot be read or holds an error: one line in
today's log, the "Brain overflow!" dialog, exit status 1, and no board."""

import os
import unittest

from kivo_e2e import SessionTest


class ConfigurationErrors(SessionTest, unittest.TestCase):

    def log_in_to_the_dialog(self, s, name, close_with):
        """Logs in as `name`, expects the dialog in place of the board, closes
        it and expects the program to end with status 1."""
        s.start()
        login = s.login_window()
        s.set_name(login, name)
        s.click_ok(login)
        s.wait_gone(login)
        dialog = s.wait_new_window([login])
        self.assertEqual(s.visible_windows("^KIVO$"), [], "no board beside the dialog")
        s.wait_drawn(dialog)
        if close_with == "windowclose":
            s.close(dialog)
        else:
            s.key(dialog, close_with)
        self.assertEqual(s.wait_exit(), 1)
        self.assertNotIn("X Window System error", s.stderr(), "the dialog ended the program, not a crash")
        out = s.stdout()
        self.assertIn("User name - %s \n" % name, out)
        self.assertIn("ISOK = 1\n", out)
        self.assertNotIn("Intial Shifted stereo to the left", out, "the board was never built")
        self.assertEqual(s.runs(), [], "nothing spoken, no stereo shift")

    def test_missing_configuration(self):
        s = self.session()
        # The profile's aac.conf is a folder, so it cannot be copied; the
        # working directory's old aac.conf must not be used instead.
        os.makedirs(s.path("users/carer/aac.conf"))
        s.write("aac.conf", s.read("aac.conf.default"))
        self.log_in_to_the_dialog(s, "carer", "windowclose")
        self.assertFalse(s.exists("aac.conf"))
        self.assertEqual(s.log_lines("carer"), ["Error: Can not open config file aac.conf"])

    def test_wrong_label(self):
        s = self.session()
        s.make_profiles(["carer"], conf="label1 ABCDEF\nmode word\ntime 1\n")
        self.log_in_to_the_dialog(s, "carer", "Return")
        self.assertEqual(s.read("aac.conf"), s.read("users/carer/aac.conf"))
        self.assertEqual(s.log_lines("carer"), ["Error: In config file => Wrong definition of label"])

    def test_invalid_mode(self):
        s = self.session()
        s.make_profiles(["carer"], conf=s.read("aac.conf.default").replace("mode word", "mode fast"))
        self.log_in_to_the_dialog(s, "carer", "Return")
        self.assertEqual(s.log_lines("carer"), ["Error: In config file => Invalid mode given"])

    def test_dialog_destroyed_from_outside_ends_the_program_cleanly(self):
        s = self.session()
        s.make_profiles(["carer"], conf=s.read("aac.conf.default").replace("mode word", "mode fast"))
        self.log_in_to_the_dialog(s, "carer", "windowclose")
        self.assertNotIn("Gtk-CRITICAL", s.stderr(), "the program used the dialog after it was gone")


if __name__ == "__main__":
    unittest.main()

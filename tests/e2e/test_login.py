"""The login window: the default name, the list of profiles, the read-only
field, closing it, and a refused name."""

import os
import unittest

from kivo_e2e import SessionTest


class LoginWindow(SessionTest, unittest.TestCase):

    def test_default_name_with_no_profiles(self):
        s = self.session()
        self.assertFalse(s.exists("users"))
        s.start()
        s.login()  # OK with the field as it opens
        out = s.stdout()
        self.assertIn("User name - Tovarelian \n", out)
        self.assertIn("ISOK = 1\n", out)
        self.assertEqual(os.listdir(s.path("users")), ["Tovarelian"])
        self.assertEqual(s.read("temp.txt"), "", "the listing of an empty users/")

    def test_list_offers_the_profiles_in_order(self):
        s = self.session()
        names = ["amy%d" % i for i in range(10)]
        s.make_profiles(names)
        s.start()
        window = s.login_window()
        self.assertEqual(s.read("temp.txt").split(), names)
        # Open the drop-down list and pick its last entry.
        s.key(window, "alt+Down")
        s.x("xdotool", "key", *(["Down"] * len(names)), "Return")
        s.click_ok(window)
        s.wait_board()
        self.assertIn("User name - amy9 \n", s.stdout())
        self.assertEqual(sorted(os.listdir(s.path("users"))), names)

    def test_field_is_read_only_with_ten_profiles(self):
        s = self.session()
        names = ["p%d" % i for i in range(10)]
        s.make_profiles(names)
        s.start()
        s.login("zed")
        out = s.stdout()
        self.assertIn("User name - Tovarelian \n", out)
        self.assertNotIn("zed", out)
        self.assertFalse(s.exists("users/zed"))
        self.assertTrue(os.path.isfile(s.path("users/Tovarelian/aac.conf")))

    def test_field_is_editable_with_nine_profiles(self):
        s = self.session()
        s.make_profiles(["p%d" % i for i in range(9)])
        s.start()
        s.login("zed")
        self.assertIn("User name - zed \n", s.stdout())
        self.assertTrue(os.path.isfile(s.path("users/zed/aac.conf")))
        self.assertFalse(s.exists("users/Tovarelian"))

    def test_closing_the_login_window_starts_nothing(self):
        s = self.session()
        s.start()
        window = s.login_window()
        s.wait_drawn(window)
        s.close(window)
        self.assertEqual(s.wait_exit(), 0)
        out = s.stdout()
        self.assertIn("ISOK = 0\n", out)
        self.assertNotIn("User name - ", out)
        self.assertEqual(os.listdir(s.path("users")), [])
        self.assertFalse(s.exists("aac.conf"))
        self.assertEqual(s.runs(), [])

    def test_empty_name_is_refused(self):
        s = self.session()
        s.start()
        window = s.login_window()
        s.set_name(window, "")
        s.click_ok(window)
        dialog = s.wait_new_window([window])
        self.assertIn(window, s.visible_windows(), "the login window stays open")
        s.key(dialog, "Return")
        s.wait_gone(dialog)
        self.assertIn(window, s.visible_windows())
        self.assertEqual(os.listdir(s.path("users")), [])
        self.assertNotIn("User name - ", s.stdout())
        self.assertNotIn("ISOK = ", s.stdout())
        self.assertFalse(s.exists("aac.conf"))
        # The login goes on: a name typed now is taken.
        s.set_name(window, "zed")
        s.click_ok(window)
        s.wait_board()
        self.assertIn("User name - zed \n", s.stdout())
        self.assertEqual(os.listdir(s.path("users")), ["zed"])

    def test_refusal_dialog_destroyed_from_outside(self):
        s = self.session()
        s.start()
        window = s.login_window()
        s.set_name(window, "")
        s.click_ok(window)
        dialog = s.wait_new_window([window])
        s.wait_drawn(dialog)
        s.close(dialog)
        s.wait_gone(dialog)
        s.set_name(window, "zed")
        s.click_ok(window)
        s.wait_board()
        self.assertEqual(os.listdir(s.path("users")), ["zed"])
        self.assertNotIn("Gtk-CRITICAL", s.stderr(), "the program used the dialog after it was gone")


if __name__ == "__main__":
    unittest.main()

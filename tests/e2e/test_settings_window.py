"""The carer's ways to a person's settings from the login window: the
settings window (a value saved into aac.conf as the board then reads it, a
value out of range refused at its field), Enter in the name field, and
"Change Config File" with and without the text editor."""

import os
import time
import unittest

from kivo_e2e import LOGIN_GRID_HEIGHT, SLOWDOWN, SessionTest, wait_until

# A profile's file as a carer may have left it: unknown keys, a key twice,
# keys in capitals, lines of their own layout.
CONF = "label1 ABC  label2 DEF\nColour blue\nTIME 3\nmode word\ntime 4\nLABEL0 123\n"
SETTINGS_RED = (0xC0, 0x00, 0x00)


GUIDE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "guide.html"))

# The editors that "Change Config File" opens, the first one installed.
TEXT_EDITORS = ("gedit", "gnome-text-editor", "mousepad", "pluma", "xed", "kwrite")


def search_path_without(*programs):
    """The test's search path without the folders that hold any of `programs`."""
    return os.pathsep.join(d for d in os.environ.get("PATH", "").split(os.pathsep)
                           if d and not any(os.access(os.path.join(d, p), os.X_OK) for p in programs))


class SettingsWindow(SessionTest, unittest.TestCase):

    def open_settings(self, s, name):
        return s.open_settings(name)

    def journal_dwell(self, s, user):
        """The dwell in ms of the board's "start" event."""
        return self.journal_start(s, user)[3]

    def journal_start(self, s, user):
        """The fields of the board's "start" event."""
        folder = s.path("users", user, "journal")

        def start_line():
            try:
                for name in os.listdir(folder):
                    with open(os.path.join(folder, name)) as f:
                        for line in f:
                            fields = line.rstrip("\n").split("\t")
                            if len(fields) > 3 and fields[1] == "start":
                                return fields
            except OSError:
                return None
        return wait_until(start_line, "the journal's start line")

    def test_the_groups_dwell_saved_is_theirs(self):
        s = self.session()
        s.make_profiles(["ann"], conf=CONF)
        s.start()
        login, settings = self.open_settings(s, "ann")
        # From the dwell field past the mode and the cue to the groups' dwell.
        for _ in range(3):
            s.key(settings, "Tab")
        s.key(settings, "ctrl+a")
        s.type(settings, "1.5")
        s.key(settings, "Return")
        s.wait_gone(settings)
        self.assertEqual(s.read("users/ann/aac.conf"), CONF + "time_groups 1.5\n")
        s.click_ok(login)
        s.wait_board()
        start = self.journal_start(s, "ann")
        self.assertEqual((start[3], start[9], start[10]), ("4000", "spell", "1500"))

    def test_a_dwell_saved_is_the_boards_dwell(self):
        s = self.session()
        s.make_profiles(["ann"], conf=CONF)
        s.start()
        login, settings = self.open_settings(s, "ann")
        # The dwell field has the focus; Enter saves as the Save button does.
        s.key(settings, "ctrl+a")
        s.type(settings, "2.5")
        s.key(settings, "Return")
        s.wait_gone(settings)
        self.assertEqual(s.read("users/ann/aac.conf"),
                         "label1 ABC  label2 DEF\nColour blue\nTIME 2.5\nmode word\ntime 2.5\nLABEL0 123\n")
        self.assertEqual([f for f in os.listdir(s.path("users/ann")) if f != "aac.conf"], [],
                         "no temporary file is left")
        s.click_ok(login)
        s.wait_board()
        self.assertEqual(self.journal_dwell(s, "ann"), "2500")

    def test_a_layout_chosen_brings_its_cue_and_next_words(self):
        # A spell layout also brings its debounce, raising the carer's 0; a
        # word layout reached past the spell layouts leaves it as it was.
        for layout, cue, debounce in (("word-mode-fast", "first", None), ("spell-mode-fast", "first", "0.3")):
            with self.subTest(layout=layout):
                pairs, shipped = self.saved_after_choosing(layout)
                self.assertEqual((pairs.get("cue"), pairs.get("next")), (cue, "4"))
                self.assertEqual(pairs["label1"], shipped["label1"])
                self.assertEqual(pairs.get("debounce"), debounce)

    def saved_after_choosing(self, layout):
        """The settings saved after choosing `layout` in the window, and the
        layout's own."""
        s = self.session()
        s.make_profiles(["ann"], conf=CONF)
        layouts = os.path.join(os.environ["KIVO_RUNTIME"], "layouts")
        for name in os.listdir(layouts):
            with open(os.path.join(layouts, name)) as f:
                s.write(os.path.join("layouts", name), f.read())
        chosen = sorted(n[:-len(".aac.conf")] for n in os.listdir(layouts) if n.endswith(".aac.conf")).index(layout)
        s.start()
        login, settings = self.open_settings(s, "ann")
        # From the dwell field past the other settings and the ten groups to
        # the layouts, the alphabetical groups first; then back to the last
        # group, where Enter saves.
        for _ in range(23):
            s.key(settings, "Tab")
        # The chooser starts with none chosen: two Downs reach the
        # alphabetical groups, and each one after that the next layout,
        # passing over those before the one chosen (which must leave nothing
        # of theirs).
        for _ in range(chosen + 3):
            s.key(settings, "Down")
        s.key(settings, "shift+Tab")
        s.key(settings, "Return")
        s.wait_gone(settings)
        with open(os.path.join(layouts, layout + ".aac.conf")) as f:
            shipped = f.read().split()
        saved = s.read("users/ann/aac.conf").split()
        return dict(zip(saved[0::2], saved[1::2])), dict(zip(shipped[0::2], shipped[1::2]))

    def test_a_value_out_of_range_is_refused_at_its_field(self):
        s = self.session()
        s.make_profiles(["ann"], conf=CONF)
        s.start()
        login, settings = self.open_settings(s, "ann")
        before = s.screenshot(settings)
        s.key(settings, "ctrl+a")
        s.type(settings, "99")
        s.key(settings, "Return")

        def message_shown():
            width, height, rgb = s.screenshot(settings)
            return any(s.pixel((width, height, rgb), x, y) == SETTINGS_RED
                       for y in range(0, min(height, 200)) for x in range(0, min(width, 500), 2))
        self.assertFalse(any(s.pixel(before, x, y) == SETTINGS_RED
                             for y in range(0, min(before[1], 200)) for x in range(0, min(before[0], 500), 2)))
        wait_until(message_shown, "the message in red below the dwell field")
        self.assertIn(settings, s.visible_windows(), "the window stays open")
        self.assertEqual(len(s.visible_windows()), 2, "no dialog: the message is in the window")
        self.assertEqual(s.read("users/ann/aac.conf"), CONF)
        s.key(settings, "Escape")
        s.wait_gone(settings)
        self.assertEqual(s.read("users/ann/aac.conf"), CONF)
        self.assertEqual(os.listdir(s.path("users/ann")), ["aac.conf"])

    def test_a_group_the_board_cannot_say_is_refused(self):
        s = self.session()
        s.make_profiles(["ann"], conf=CONF)
        s.start()
        login, settings = self.open_settings(s, "ann")
        # From the dwell field past the fifteen other settings to Group 1.
        for _ in range(15):
            s.key(settings, "Tab")
        # Small letters are said as capitals are; letters beyond A to Z would
        # be shown and said byte by byte; a dash is a pause.
        for refused in ["abc", "\u00e4\u00f6B", "A-B"]:
            with self.subTest(refused=refused):
                s.key(settings, "ctrl+a")
                s.type(settings, refused)
                s.key(settings, "Return")
                time.sleep(1)
                self.assertIn(settings, s.visible_windows(), "the window stays open")
                self.assertEqual(s.read("users/ann/aac.conf"), CONF)
        # Digits and signs are said as they are shown.
        s.key(settings, "ctrl+a")
        s.type(settings, "4?5")
        s.key(settings, "Return")
        s.wait_gone(settings)
        self.assertEqual(s.read("users/ann/aac.conf"), CONF.replace("label1 ABC", "label1 4?5"))
        s.click_ok(login)
        s.wait_board()
        self.assertEqual(self.journal_start(s, "ann")[5], "4?5 DEF GHI JKL MNO PQR STU VWX YZ# 123")

    def test_no_name_opens_nothing(self):
        """Settings and Change Config File with a name the login refuses open
        nothing and make no profile, and say why as the login does."""
        for name, click in (("", self.click_settings), ("a b", self.click_settings),
                            ("", self.click_change_config_file)):
            with self.subTest(name=name, link=click.__name__):
                s = self.session()
                s.start()
                login = s.login_window()
                s.wait_drawn(login)
                s.set_name(login, name)
                click(s, login)
                dialog = s.wait_new_window([login])
                s.wait_drawn(dialog)
                s.key(dialog, "Return")
                s.wait_gone(dialog)
                time.sleep(0.5)
                self.assertEqual(s.visible_windows(), [login])
                self.assertEqual(os.listdir(s.path("users")), [])

    @staticmethod
    def click_settings(s, login):
        s.click_settings(login)

    def test_enter_in_the_name_field_is_ok(self):
        s = self.session()
        s.start()
        login = s.login_window()
        s.set_name(login, "zed")
        s.key(login, "Return")
        s.wait_board()
        self.assertIn("User name - zed \n", s.stdout())
        self.assertIn("ISOK = 1\n", s.stdout())

    def test_change_config_file_opens_the_editor(self):
        s = self.session()
        s.make_profiles(["ann"])
        s.write("bin/gedit", "#!/bin/sh\nprintf '%%s\\n' \"$@\" > '%s'\n" % s.path("e2e", "gedit-args"), mode=0o755)
        s.start()
        login = s.login_window()
        s.wait_drawn(login)
        s.set_name(login, "ann")
        self.click_change_config_file(s, login)
        wait_until(lambda: s.exists("e2e/gedit-args"), "gedit to be started")
        self.assertEqual(s.read("e2e/gedit-args"), "users/ann/aac.conf\n")

    def test_the_voice_tested_and_saved_is_heard(self):
        """Test saves the voice into speech.conf, every other byte kept, and
        says a sample through the working directory's own playit.sh; Save
        writes a value changed after it."""
        s = self.session()
        s.make_profiles(["ann"])
        conf = "# the carer's notes\r\nSPEECH_LIMIT=%d\r\nVOICE=en # the default\r\nSPEED = 150\r\n" % (
            60 * SLOWDOWN)
        s.write("speech.conf", conf)

        def speech_conf():
            with open(s.path("speech.conf"), newline="") as f:
                return f.read()
        s.start()
        _, settings = self.open_settings(s, "ann")
        s.key(settings, "alt+v", "ctrl+a")
        s.type(settings, "en+f3")
        s.key(settings, "alt+p", "ctrl+a")
        s.type(settings, "180")
        s.key(settings, "Tab", "alt+t")
        wait_until(lambda: ("playit.sh", ["This is how I sound."]) in s.runs("playit.sh"), "the sample")
        expected = conf.replace("VOICE=en #", "VOICE=en+f3 #").replace("SPEED = 150", "SPEED = 180")
        self.assertEqual(speech_conf(), expected)
        s.key(settings, "alt+h", "ctrl+a")
        s.type(settings, "40")
        s.key(settings, "Tab", "alt+n")
        wait_until(lambda: ("doneit.sh", ["This is how I sound."]) in s.runs("doneit.sh"), "the sentence's sample")
        self.assertEqual(speech_conf(), expected + "PITCH=40\n")
        s.key(settings, "alt+h", "ctrl+a")
        s.type(settings, "60")
        s.key(settings, "Tab", "alt+s")
        s.wait_gone(settings)
        self.assertEqual(speech_conf(), expected + "PITCH=60\n")

    def test_help_opens_the_guide_in_the_desktops_viewer(self):
        s = self.session()
        s.environment["KIVO_GUIDE"] = GUIDE
        s.write("bin/xdg-open", "#!/bin/sh\nprintf '%%s\\n' \"$@\" > '%s'\n" % s.path("e2e", "viewer-args"), mode=0o755)
        s.start()
        login = s.login_window()
        s.wait_drawn(login)
        self.click_help(s, login)
        wait_until(lambda: s.exists("e2e/viewer-args"), "xdg-open to be started")
        self.assertEqual(s.read("e2e/viewer-args"), GUIDE + "\n")
        self.assertEqual(s.visible_windows(), [login])

    def test_help_without_a_viewer_shows_the_guide_in_a_window(self):
        for viewer in ("missing", "failing"):
            with self.subTest(viewer=viewer):
                s = self.session()
                s.environment["KIVO_GUIDE"] = GUIDE
                s.environment["PATH"] = search_path_without("xdg-open")
                if viewer == "failing":
                    s.write("bin/xdg-open", "#!/bin/sh\nexit 3\n", mode=0o755)
                s.start()
                login = s.login_window()
                s.wait_drawn(login)
                self.click_help(s, login)
                guide = s.wait_window("^KIVO guide$")
                s.wait_drawn(guide)
                s.close(guide)
                s.wait_gone(guide)
                # The login goes on as before.
                s.set_name(login, "ann")
                s.click_ok(login)
                s.wait_board()

    @staticmethod
    def click_help(s, login):
        """The "Help" button, at the left of the row below the grid."""
        width, height = s.geometry(login)
        s.click(login, 25, height - 20 - (height - 20 - LOGIN_GRID_HEIGHT) // 2)

    def test_change_config_file_is_reached_with_tab(self):
        """From the name field, Tab passes the list's button and comes to the
        link, where Enter or Space opens the file as a click does."""
        for key in ("Return", "space"):
            with self.subTest(key=key):
                s = self.session()
                s.make_profiles(["ann"])
                s.write("bin/gedit", "#!/bin/sh\nprintf '%%s\\n' \"$@\" > '%s'\n" % s.path("e2e", "gedit-args"),
                        mode=0o755)
                s.start()
                login = s.login_window()
                s.wait_drawn(login)
                s.set_name(login, "ann")
                s.key(login, "Tab", "Tab", key)
                wait_until(lambda: s.exists("e2e/gedit-args"), "gedit to be started")
                self.assertEqual(s.read("e2e/gedit-args"), "users/ann/aac.conf\n")
                self.assertNotIn("ISOK", s.stdout())

    def test_change_config_file_opens_the_desktops_editor_without_gedit(self):
        s = self.session()
        s.make_profiles(["ann"])
        s.environment["PATH"] = search_path_without(*TEXT_EDITORS)
        s.write("bin/gnome-text-editor", "#!/bin/sh\nprintf '%%s\\n' \"$@\" > '%s'\n" % s.path("e2e", "editor-args"),
                mode=0o755)
        s.start()
        login = s.login_window()
        s.wait_drawn(login)
        s.set_name(login, "ann")
        self.click_change_config_file(s, login)
        wait_until(lambda: s.exists("e2e/editor-args"), "gnome-text-editor to be started")
        self.assertEqual(s.read("e2e/editor-args"), "users/ann/aac.conf\n")

    def test_change_config_file_without_the_editor_says_so(self):
        s = self.session()
        s.make_profiles(["ann"])
        s.environment["PATH"] = search_path_without(*TEXT_EDITORS)
        s.start()
        login = s.login_window()
        s.wait_drawn(login)
        s.set_name(login, "ann")
        self.click_change_config_file(s, login)
        dialog = s.wait_new_window([login])
        self.assertEqual(s.x("xdotool", "getwindowname", dialog).strip(), "Change Config File")
        s.wait_drawn(dialog)
        s.key(dialog, "Return")
        s.wait_gone(dialog)
        # The login goes on as before.
        s.click_ok(login)
        s.wait_board()
        self.assertIn("User name - ann \n", s.stdout())

    @staticmethod
    def click_change_config_file(s, login):
        # The link stands in the right-hand column, a third of the way down.
        width, _ = s.geometry(login)
        s.click(login, width - 120, 130)


if __name__ == "__main__":
    unittest.main()

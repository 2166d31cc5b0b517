"""The windows show KIVO's icon, from the icon theme where the package
installs it (here a theme folder of the test's own, found through
XDG_DATA_DIRS as the desktop's own folders are)."""

import os
import shutil
import subprocess
import unittest

from kivo_e2e import SessionTest, wait_until

ICON = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "kivo.svg")
KIVO_PROGRESS = os.environ.get("KIVO_PROGRESS", "")


class WindowIcon(SessionTest, unittest.TestCase):

    def with_icon_theme(self, s):
        apps = s.path("share", "icons", "hicolor", "scalable", "apps")
        os.makedirs(apps)
        shutil.copy(ICON, os.path.join(apps, "kivo.svg"))
        s.environment["XDG_DATA_DIRS"] = s.path("share") + os.pathsep + "/usr/share"

    def has_icon(self, s, window):
        return "_NET_WM_ICON(CARDINAL)" in s.x("xprop", "-id", window, "_NET_WM_ICON")

    def test_the_login_window_and_the_board_show_the_icon(self):
        s = self.session()
        self.with_icon_theme(s)
        s.make_profiles(["ann"])
        s.start()
        login = s.login_window()
        self.assertTrue(self.has_icon(s, login))
        board = s.login("ann")
        self.assertTrue(self.has_icon(s, board))

    def test_the_progress_window_shows_the_icon(self):
        s = self.session()
        self.with_icon_theme(s)
        s.make_profiles(["ann"])
        s.start()
        s.login_window()  # the board's X server, and a program that wait_window watches
        env = dict(os.environ, DISPLAY=s.display, NO_AT_BRIDGE="1", XDG_DATA_DIRS=s.environment["XDG_DATA_DIRS"])
        report = subprocess.Popen([KIVO_PROGRESS, "--users", s.path("users")], cwd=s.dir, env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (report.kill(), report.wait()))
        window = s.wait_window("^KIVO progress$")
        wait_until(lambda: self.has_icon(s, window), "the report's icon")


if __name__ == "__main__":
    unittest.main()

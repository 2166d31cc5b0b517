"""The windows show KIVO's icon, from the icon theme where the package
installs it (here a theme folder of the test's own, found through
XDG_DATA_DIRS as the desktop's own folders are, holding the icon as a PNG,
which every build of the toolkit reads)."""

import os
import struct
import subprocess
import unittest
import zlib

from kivo_e2e import SessionTest, wait_until

KIVO_PROGRESS = os.environ.get("KIVO_PROGRESS", "")


def square_png(size):
    """A PNG of `size` by `size` pixels of one colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + b"\x20\x60\xc0" * size for _ in range(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class WindowIcon(SessionTest, unittest.TestCase):

    def with_icon_theme(self, s):
        apps = s.path("share", "icons", "hicolor", "48x48", "apps")
        os.makedirs(apps)
        with open(os.path.join(apps, "kivo.png"), "wb") as f:
            f.write(square_png(48))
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

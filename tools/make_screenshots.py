#!/usr/bin/env python3
"""Makes the pictures of docs/: the login window, the Settings window and the
board on a screen of 800x480, and the board filling a screen of 1920x1080
with a larger text (text_size 20, full_screen on; without a window manager
the window is made as large as the screen, as full screen would make it).

    KIVO_BIN=build/kivo KIVO_RUNTIME=runtime tools/make_screenshots.py [FOLDER]

FOLDER is docs/screenshots unless given. Each picture is a real window of the
program on a hidden X server (Xvfb); look at them before committing them."""

import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))

import kivo_e2e  # noqa: E402
import xvfb  # noqa: E402


class ScreenSession(kivo_e2e.Session):
    """A session whose X server has a screen of the given size."""

    def __init__(self, screen):
        super().__init__("screenshots")
        self.screen = screen

    def _start_xvfb(self):
        self.xvfb_log = open(os.path.join(self.ctl, "xvfb.txt"), "w")
        self.xvfb, self.display = xvfb.start(self.xvfb_log, screen=self.screen)


def save(s, window, path):
    s.wait_drawn(window)
    time.sleep(1)
    s.x("import", "-window", window, path)
    print(path)


def small_screen(folder):
    s = ScreenSession("800x480x24")
    try:
        s.make_profiles(["ann", "bob"])
        s.start()
        login = s.login_window()
        save(s, login, os.path.join(folder, "login-800x480.png"))
        s.set_name(login, "ann")
        s.click_settings(login)
        settings = s.wait_window("^Settings - ann$")
        save(s, settings, os.path.join(folder, "settings-800x480.png"))
        s.key(settings, "Escape")
        s.wait_gone(settings)
        board = s.login("ann")
        s.x("xdotool", "windowsize", board, "800", "480")
        save(s, board, os.path.join(folder, "board-800x480.png"))
    finally:
        s.cleanup()


def large_screen(folder):
    s = ScreenSession("1920x1080x24")
    try:
        s.make_profiles(["ann"], conf="mode word\ntime 1\ntext_size 20\nfull_screen on\n")
        s.start()
        board = s.login("ann")
        s.x("xdotool", "windowmove", board, "0", "0")
        s.x("xdotool", "windowsize", board, "1920", "1080")
        save(s, board, os.path.join(folder, "board-1920x1080-text-size-20.png"))
    finally:
        s.cleanup()


def main():
    folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "screenshots"))
    os.makedirs(folder, exist_ok=True)
    small_screen(folder)
    large_screen(folder)


if __name__ == "__main__":
    main()

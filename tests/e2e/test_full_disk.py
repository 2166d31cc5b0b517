"""A working directory on a small tmpfs that fills up while the board runs:
the board goes on scanning and speaking, says on standard error what it
could not write, and keeps every line it had written. Needs root, to mount
the tmpfs; the test controls (e2e/) stay on the ordinary disk."""

import os
import shutil
import subprocess
import tempfile
import unittest

from kivo_e2e import SENTENCE_SCRIPT, SessionTest, wait_until

import disk_filling  # noqa: E402  (kivo_e2e puts tests/support on the search path)
from kivo_faults import install_stand_ins

WORD_LIST = "ABLE\nDOG\n"
SCRIPT = ("a", "a", "able", "d", "d", "dog", "done")
SKIP_NO_MOUNT = "KIVO-SKIP: cannot mount a tmpfs here (needs root)"


def mount_small_tmpfs(session, size="4m"):
    """Moves the working directory onto a tmpfs of its own, except e2e/,
    which becomes a link to a folder on the ordinary disk."""
    staging = tempfile.mkdtemp(prefix="kivo-staging-")
    outside = tempfile.mkdtemp(prefix="kivo-ctl-")
    for name in os.listdir(session.dir):
        shutil.move(os.path.join(session.dir, name), os.path.join(staging, name))
    result = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", session.dir],
                            capture_output=True)
    if result.returncode != 0:
        for name in os.listdir(staging):
            shutil.move(os.path.join(staging, name), os.path.join(session.dir, name))
        raise unittest.SkipTest(SKIP_NO_MOUNT)
    shutil.move(os.path.join(staging, "e2e"), os.path.join(outside, "e2e"))
    for name in os.listdir(staging):
        shutil.move(os.path.join(staging, name), os.path.join(session.dir, name))
    os.symlink(os.path.join(outside, "e2e"), session.ctl)
    shutil.rmtree(staging, ignore_errors=True)
    return outside


def fill(folder):
    """Writes into folder until the disk is full."""
    disk_filling.fill(os.path.join(folder, "filler"))


@unittest.skipUnless(os.geteuid() == 0, SKIP_NO_MOUNT)
class FullDisk(SessionTest, unittest.TestCase):

    @staticmethod
    def unmount(s):
        """The program ends before its disk goes; the session's own clean-up
        then finds an e2e/ folder again."""
        s.cleanup()
        subprocess.run(["umount", "-l", s.dir], check=False)
        os.makedirs(s.ctl, exist_ok=True)

    def test_the_board_goes_on_when_the_disk_fills(self):
        s = self.session()
        install_stand_ins(s)
        s.write("dict/A2Zwordslist.txt", WORD_LIST)
        outside = mount_small_tmpfs(s)
        self.addCleanup(shutil.rmtree, outside, True)
        self.addCleanup(self.unmount, s)
        s.press_on(*SCRIPT)
        # DOG, offered in the prediction row, waits until the disk is full;
        # then it is chosen, and the dictionary's scratch files have nowhere
        # to go.
        s.hold_on(("dog", 1))
        s.start()
        s.login("ben")
        s.wait_holding()
        written = s.read(os.path.relpath(s.today_log("ben"), s.dir))
        self.assertEqual(written, "W ABLE \n")
        dictionary = s.read("users/ben/logs/dict.txt")
        fill(s.dir)
        s.release()

        # Still speaking: the finished sentence, and the scan after it.
        s.wait_spoken(lambda spoken: (SENTENCE_SCRIPT, "able-dog-") in spoken, "the finished sentence")
        s.wait_presses_done()
        s.press()
        spoken = len(s.spoken())
        s.wait_spoken(lambda now: len(now) >= spoken + 3, "the scan to go on")
        s.check_running("the scan on a full disk")

        wait_until(lambda: "users/ben/logs/dict.txt" in s.stderr(), "the board to say what it could not write")
        s.close(s.board_window)
        self.assertEqual(s.wait_exit(), 0)
        self.assertTrue(s.read(os.path.relpath(s.today_log("ben"), s.dir)).startswith(written))
        self.assertEqual(s.read("users/ben/logs/dict.txt"), dictionary)


    def test_a_read_only_working_directory_is_said_at_the_login(self):
        """What a failing card turns into: the previous user's settings can be
        neither removed nor replaced, yet the board never starts with them;
        the login says in a dialog that nothing can be written, and the board
        ends as for a missing configuration."""
        s = self.session()
        s.make_profiles(["ann"], conf=s.read("aac.conf.default"))
        s.write("aac.conf", s.read("aac.conf.default").replace("time 1", "time 3") + "label1 XYZ\n")
        outside = mount_small_tmpfs(s)
        self.addCleanup(shutil.rmtree, outside, True)
        self.addCleanup(self.unmount, s)
        subprocess.run(["mount", "-o", "remount,ro", s.dir], check=True)
        s.start()
        login = s.login_window()
        s.set_name(login, "ann")
        s.click_ok(login)
        told = s.wait_new_window([login])
        s.wait_drawn(told)
        self.assertIn("kivo: cannot write the working directory %s (Read-only file system)" % s.dir, s.stderr())
        s.key(told, "Return")
        s.wait_gone(login)
        overflow = s.wait_new_window([login, told])
        self.assertEqual(s.visible_windows("^KIVO$"), [], "no board with the previous user's settings")
        s.wait_drawn(overflow)
        s.key(overflow, "Return")
        self.assertEqual(s.wait_exit(), 1)
        self.assertNotIn("Intial Shifted stereo to the left", s.stdout(), "the board was never built")
        self.assertEqual(s.runs(), [], "nothing spoken")

if __name__ == "__main__":
    unittest.main()

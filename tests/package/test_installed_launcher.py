"""The installed kivo (cmake --install into a folder of its own) started in a
working directory that cannot take the lay-out: a read-only card, a full
one, a record of the shipped scripts that cannot be read. The launcher says
what it could not do, the board shows it in a dialog where there is
something to say, and the login window comes up every time; where there is
no working directory at all, the dialog says so and the board ends.

KIVO_BUILD names the build folder (CTest sets it). Needs Xvfb and xdotool;
the cards are tmpfs mounts, so the tests need root."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import disk_filling  # noqa: E402
import xvfb  # noqa: E402

BUILD = os.environ.get("KIVO_BUILD", "")
WAIT = 30.0
NOTICE = "^KIVO folder$"
LOGIN = "^User Name$"


def wait_until(predicate, what, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


@unittest.skipUnless(os.geteuid() == 0, "needs root, to mount a tmpfs")
class InstalledLauncher(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="kivo-installed-")
        self.addCleanup(shutil.rmtree, self.tmp, True)
        root = os.path.join(self.tmp, "root")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", "/usr"], env=dict(os.environ, DESTDIR=root),
                       check=True, capture_output=True, timeout=120)
        self.launcher = os.path.join(root, "usr", "bin", "kivo")
        # A name that no shell may read, no dialog take for markup or format.
        self.card = os.path.join(self.tmp, "card $(touch SHELL) %s%n <b>")
        os.mkdir(self.card)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", self.card]).returncode != 0:
            self.skipTest("cannot mount a tmpfs here")
        self.addCleanup(subprocess.run, ["umount", "-l", self.card], check=False)
        self.server, self.display = xvfb.start()
        self.addCleanup(xvfb.stop, self.server)
        # The first start lays the card out.
        self.start()
        self.close_login()
        self.assertEqual(self.wait_exit(), 0)

    def start(self, home=None):
        self.stderr = open(os.path.join(self.tmp, "stderr.txt"), "w")
        env = dict(os.environ, DISPLAY=self.display, KIVO_HOME=home or self.card, HOME=self.tmp, NO_AT_BRIDGE="1")
        env.pop("KIVO_FALLBACK_CONF", None)
        self.kivo = subprocess.Popen([self.launcher], cwd=self.tmp, env=env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=self.stderr, start_new_session=True)
        self.addCleanup(self.kill)

    def kill(self):
        if self.kivo.poll() is None:
            os.killpg(self.kivo.pid, 9)
            self.kivo.wait()
        self.stderr.close()

    def said(self):
        with open(os.path.join(self.tmp, "stderr.txt"), errors="replace") as f:
            return f.read()

    def window(self, name):
        def found():
            if self.kivo.poll() is not None:
                raise AssertionError("kivo ended (%d) without a window %s:\n%s" % (self.kivo.returncode, name,
                                                                                   self.said()))
            result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], capture_output=True,
                                    text=True, env=dict(os.environ, DISPLAY=self.display), timeout=10)
            return result.stdout.split()[:1]
        return wait_until(found, "the window " + name)[0]

    def x(self, *args):
        subprocess.run(["xdotool"] + list(args), env=dict(os.environ, DISPLAY=self.display), check=True, timeout=10)

    def close_login(self):
        login = self.window(LOGIN)
        time.sleep(1)
        self.x("windowclose", login)

    def wait_exit(self):
        return wait_until(lambda: self.kivo.poll() is not None or None, "kivo to end") and self.kivo.returncode

    def expect_notice_then_login(self, *lines):
        notice = self.window(NOTICE)
        for line in lines:
            self.assertIn(line, self.said())
        time.sleep(1)
        self.x("key", "--window", notice, "Return")
        self.close_login()
        self.assertEqual(self.wait_exit(), 0)
        self.assertFalse(os.path.exists(os.path.join(self.tmp, "SHELL")), "a shell read the folder's name")

    def test_a_read_only_card_laid_out_before_starts_the_board(self):
        subprocess.run(["mount", "-o", "remount,ro", self.card], check=True)
        self.start()
        self.close_login()
        self.assertEqual(self.wait_exit(), 0)
        self.assertNotIn("prepare_workdir.sh", self.said())

    def test_a_read_only_card_missing_a_file_says_so_and_starts_the_board(self):
        os.remove(os.path.join(self.card, "speech.conf"))
        subprocess.run(["mount", "-o", "remount,ro", self.card], check=True)
        self.start()
        self.expect_notice_then_login("prepare_workdir.sh: cannot copy speech.conf into %s" % self.card)

    def test_a_full_card_says_so_and_starts_the_board(self):
        os.remove(os.path.join(self.card, "speech.conf"))
        disk_filling.fill(os.path.join(self.card, "filler"))
        self.start()
        self.expect_notice_then_login("prepare_workdir.sh: cannot copy speech.conf into %s" % self.card,
                                      "No space left on device")

    def test_an_unreadable_record_says_so_and_starts_the_board(self):
        record = os.path.join(self.card, ".kivo-shipped")
        os.remove(record)
        os.mkdir(record)
        self.start()
        self.expect_notice_then_login("cannot read the record of the shipped scripts %s" % record)

    def test_a_working_directory_that_cannot_be_made_is_said_and_nothing_is_made(self):
        subprocess.run(["mount", "-o", "remount,ro", self.card], check=True)
        home = os.path.join(self.card, "new")
        before = sorted(os.listdir("/"))
        self.start(home)
        notice = self.window(NOTICE)
        self.assertIn("prepare_workdir.sh: cannot make the working directory %s" % home, self.said())
        self.assertIn("kivo: cannot enter the working directory %s" % home, self.said())
        time.sleep(1)
        self.x("key", "--window", notice, "Return")
        self.assertEqual(self.wait_exit(), 1)
        self.assertEqual(sorted(os.listdir("/")), before)

if __name__ == "__main__":
    unittest.main()

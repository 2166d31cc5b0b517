"""A user's folder as a hostile tester leaves it: a folder, a named pipe or
a link outside the working directory where the dictionary or today's log
belongs, and a profile configuration that is a named pipe or cannot be read.
The board stays alive and keeps scanning, nothing outside the working
directory changes, the person's files keep their content, and standard
error says what was wrong."""

import os
import shutil
import stat
import tempfile
import unittest

from kivo_e2e import SENTENCE_SCRIPT, SessionTest, log_name

# Runs the program without root's rights to pass over file permissions, so
# that a file of mode 0200 cannot be read even when the tests run as root.
WITHOUT_FILE_RIGHTS = ["setpriv", "--inh-caps=-dac_override,-dac_read_search",
                       "--bounding-set=-dac_override,-dac_read_search", "--"]

DICT = "users/hana/logs/dict.txt"


class HostileFiles(SessionTest, unittest.TestCase):

    def outside(self):
        """A folder outside the working directory with a file that must not
        change."""
        folder = tempfile.mkdtemp(prefix="kivo-outside-")
        self.addCleanup(shutil.rmtree, folder, True)
        target = os.path.join(folder, "profile-start")
        with open(target, "w") as f:
            f.write("echo started\n")
        return folder, target

    def board_goes_on_past(self, relpath, arrange, kind, said):
        """Puts something in the place of `relpath` (today's log when None),
        writes a sentence and checks that the board went on."""
        folder, target = self.outside()
        s = self.session()
        s.set_default_conf(s.read("aac.conf.default").replace("mode word", "mode spell"))
        os.makedirs(s.path("users/hana/logs"))
        with open(s.path("users/hana/aac.conf"), "w") as f:
            f.write(s.read("aac.conf.default"))
        if relpath is None:
            relpath = "users/hana/logs/" + log_name()
        arrange(s.path(relpath), target)
        # GHI, H; round the groups to GHI, I; DONE.
        s.press_on("i", "h", "i", "i", "done")
        s.start()
        s.login("hana")
        s.wait_presses_done(timeout=60)
        s.wait_spoken(lambda spoken: (SENTENCE_SCRIPT, "h-i-") in spoken, "the finished sentence")
        # Still scanning: the next press starts again at the first group.
        heard = len(s.spoken())
        s.press()
        s.wait_spoken(lambda now: [a for _, a in now[heard:heard + 3]] == ["a", "b", "c"], "the first group again")
        s.check_running("the board to go on")

        self.assertTrue(kind(os.lstat(s.path(relpath)).st_mode), "left as it was")
        with open(target) as f:
            self.assertEqual(f.read(), "echo started\n", "nothing outside changed")
        self.assertEqual(sorted(os.listdir(folder)), ["profile-start"])
        self.assertIn(said, s.stderr())
        self.assertEqual(s.stderr().count(said), 1, "said once")
        return s

    def test_dictionary_a_folder(self):
        self.board_goes_on_past(DICT, lambda p, _: os.mkdir(p), stat.S_ISDIR,
                                "cannot write to the dictionary %s (not a regular file, left as it is)" % DICT)

    def test_dictionary_a_named_pipe(self):
        self.board_goes_on_past(DICT, lambda p, _: os.mkfifo(p), stat.S_ISFIFO,
                                "cannot write to the dictionary %s (not a regular file, left as it is)" % DICT)

    def test_dictionary_a_link_outside(self):
        self.board_goes_on_past(DICT, lambda p, target: os.symlink(target, p), stat.S_ISLNK,
                                "cannot write to the dictionary %s (a symbolic link, left as it is)" % DICT)

    def test_todays_log_a_link_outside(self):
        s = self.board_goes_on_past(None, lambda p, target: os.symlink(target, p), stat.S_ISLNK,
                                    "(a symbolic link, left as it is); log lines are lost")
        # Nothing was logged, so the dictionary has nothing to take.
        self.assertEqual(s.read(DICT), "")

    def test_login_reaches_brain_overflow_for_a_configuration_it_cannot_read(self):
        conf = "users/carer/aac.conf"
        cases = [
            ("a named pipe", lambda p: os.mkfifo(p), (), stat.S_ISFIFO, "not a regular file"),
            ("no read rights", lambda p: (open(p, "w").write("label1 MINE\n"), os.chmod(p, 0o200)),
             WITHOUT_FILE_RIGHTS if os.geteuid() == 0 else (), stat.S_ISREG, "Permission denied"),
        ]
        for what, arrange, wrapper, kind, why in cases:
            with self.subTest(what):
                s = self.session()
                os.makedirs(s.path("users/carer"))
                arrange(s.path(conf))
                s.write("aac.conf", s.read("aac.conf.default"))
                s.start(wrapper)
                login = s.login_window()
                s.set_name(login, "carer")
                s.click_ok(login)
                s.wait_gone(login)
                # One dialog only, and it is the one that ends the program:
                # no "removed" dialog before it.
                dialog = s.wait_new_window([login])
                self.assertEqual(s.visible_windows("^KIVO$"), [], "no board beside the dialog")
                s.wait_drawn(dialog)
                s.key(dialog, "Return")
                self.assertEqual(s.wait_exit(), 1)
                self.assertNotIn("COMMAND B4 IS", s.stdout(), "no copy over the person's file")
                self.assertIn("kivo: cannot read the configuration file %s (%s); it is left as it is" % (conf, why),
                              s.stderr())
                self.assertTrue(kind(os.lstat(s.path(conf)).st_mode))
                if kind is stat.S_ISREG:
                    os.chmod(s.path(conf), 0o600)
                    self.assertEqual(s.read(conf), "label1 MINE\n")
                self.assertFalse(s.exists("aac.conf"))
                self.assertEqual(s.log_lines("carer"), ["Error: Can not open config file aac.conf"])


if __name__ == "__main__":
    unittest.main()

"""How kivo-sim ends: a signal ends a run with its temporary folders removed
and the status 128 + N, a long run says how far it is on standard error
(not with --quiet, and never on standard output), and a temporary folder
removed under a run is said in words."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import unittest

from kivo_e2e import KIVO_RUNTIME, wait_until

KIVO_SIM = os.environ.get("KIVO_SIM", "")
# With each utterance 100 ms on the virtual clock, a sentence takes some
# milliseconds: this corpus runs for some seconds, long enough to be ended
# in the middle and to say its progress.
SENTENCES = ("I WANT WATER", "HELLO", "YES", "NO")
CORPUS = "".join(s + "\n" for s in SENTENCES) * 150
PROGRESS = re.compile(r"^kivo-sim: \d+ of %d sentences, about \d+ s left$" % (CORPUS.count("\n")))


class SimulatorEndings(unittest.TestCase):

    def setUp(self):
        if not KIVO_SIM or not os.access(KIVO_SIM, os.X_OK):
            raise RuntimeError("KIVO_SIM does not name the kivo-sim program: %r" % KIVO_SIM)
        self.folder = tempfile.mkdtemp(prefix="kivo-sim-endings-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        # The run's temporary folders go here, in memory where it can be, as
        # they would in /dev/shm.
        self.tmp = tempfile.mkdtemp(prefix="kivo-sim-tmp-", dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
        self.addCleanup(shutil.rmtree, self.tmp, True)
        self.corpus = os.path.join(self.folder, "corpus.txt")
        with open(self.corpus, "w") as f:
            f.write(CORPUS)

    def start(self, *options):
        command = [KIVO_SIM, "--config", os.path.join(KIVO_RUNTIME, "aac.conf.default"), "--corpus", self.corpus,
                   "--runtime", KIVO_RUNTIME, "--speech-ms", "100"] + list(options)
        run = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                               env=dict(os.environ, TMPDIR=self.tmp))
        self.addCleanup(lambda: run.poll() is None and run.kill())
        return run

    def temporary_folders(self, at_least, run):
        """Waits until the run has made `at_least` temporary folders."""
        def made():
            self.assertIsNone(run.poll(), "the run ended before it could be interrupted")
            return len(os.listdir(self.tmp)) >= at_least
        wait_until(made, "%d temporary folders of kivo-sim" % at_least, timeout=60, step=0.02)

    def test_a_signal_ends_the_run_and_removes_its_folder(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                run = self.start()
                self.temporary_folders(1, run)
                run.send_signal(sig)
                out, err = run.communicate(timeout=30)
                self.assertEqual(run.returncode, 128 + sig, err)
                self.assertEqual(os.listdir(self.tmp), [])
                self.assertEqual(out, "")
                self.assertNotIn("terminate called", err)

    def test_a_signal_ends_every_part_of_the_check(self):
        # The check's parts each have a folder of their own, beside the
        # snapshots of the logs: three or more folders are the check.
        run = self.start("--optimise", "--search-seconds", "0")
        self.temporary_folders(3, run)
        run.send_signal(signal.SIGINT)
        out, err = run.communicate(timeout=30)
        self.assertEqual(run.returncode, 128 + signal.SIGINT, err)
        self.assertEqual(os.listdir(self.tmp), [])
        self.assertEqual(out, "")

    def test_a_long_run_says_its_progress_unless_quiet(self):
        said = self.start()
        said_out, said_err = said.communicate(timeout=120)
        quiet = self.start("--quiet")
        quiet_out, quiet_err = quiet.communicate(timeout=120)
        self.assertEqual((said.returncode, quiet.returncode), (0, 0), said_err + quiet_err)
        lines = said_err.splitlines()
        self.assertTrue(lines, "no progress on standard error")
        for line in lines:
            self.assertRegex(line, PROGRESS)
        self.assertEqual(quiet_err, "")
        self.assertEqual(said_out, quiet_out)
        self.assertIn("seconds per character", said_out)

    def test_a_folder_removed_under_the_run_is_said(self):
        run = self.start()
        self.temporary_folders(1, run)
        # The board may still write into it while it goes.
        while os.listdir(self.tmp):
            for name in os.listdir(self.tmp):
                shutil.rmtree(os.path.join(self.tmp, name), True)
        out, err = run.communicate(timeout=60)
        self.assertEqual(run.returncode, 1, err)
        self.assertIn("kivo-sim: the temporary folder ", err)
        self.assertIn(" was removed during the run", err)
        self.assertNotIn("terminate called", err)
        self.assertEqual(out, "")


if __name__ == "__main__":
    unittest.main()

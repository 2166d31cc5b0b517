"""Tests of tools/prepare_workdir.sh, which lays out a working directory from
the shipped files for ./run.sh and for the installed kivo: missing files are
copied, present ones never overwritten, except speech and clean-up scripts
that nobody changed since they were copied, which follow a newer shipped
version.

Each test makes a shipped folder (a copy of runtime/) and a working directory
in a fresh temporary folder. KIVO_SOURCE names the source tree (CTest sets it).
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import disk_filling  # noqa: E402

SOURCE = os.environ.get(
    "KIVO_SOURCE", os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir))
PREPARE = os.path.join(SOURCE, "tools", "prepare_workdir.sh")
RUNTIME = os.path.join(SOURCE, "runtime")
UPDATABLE = ("playit.sh", "doneit.sh", "clean.sh", "steroshift")


def sha256(data):
    return hashlib.sha256(data).hexdigest()


class PrepareWorkdir(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="kivo-prepare-")
        self.addCleanup(shutil.rmtree, self.tmp)
        self.shipped = os.path.join(self.tmp, "shipped")
        shutil.copytree(RUNTIME, self.shipped, symlinks=True)
        self.work = os.path.join(self.tmp, "work")

    def prepare(self):
        subprocess.run(["sh", PREPARE, self.shipped, self.work], check=True, timeout=60)

    def read(self, folder, name):
        with open(os.path.join(folder, name), "rb") as f:
            return f.read()

    def write(self, folder, name, data):
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def record(self):
        path = os.path.join(self.work, ".kivo-shipped")
        with open(path) as f:
            return dict(reversed(line.split()) for line in f)

    def test_a_new_working_directory_gets_every_shipped_file_and_a_record_of_the_scripts(self):
        self.prepare()
        for folder, _, files in os.walk(self.shipped):
            for name in files:
                relative = os.path.relpath(os.path.join(folder, name), self.shipped)
                self.assertEqual(self.read(self.work, relative), self.read(self.shipped, relative), relative)
        self.assertEqual(self.record(), {s: sha256(self.read(self.shipped, s)) for s in UPDATABLE})
        for script in UPDATABLE:
            self.assertTrue(os.access(os.path.join(self.work, script), os.X_OK), script)

    def test_settings_and_users_already_there_are_never_overwritten(self):
        self.prepare()
        edited = {"speech.conf": b"VOICE=en+f3\n", "aac.conf.default": b"mode spell\n",
                  "dict/A2Zwordslist.txt": b"OWN\n", "users/Ola/aac.conf": b"time 2\n"}
        for name, data in edited.items():
            self.write(self.work, name, data)
        self.write(self.shipped, "speech.conf", b"VOICE=en-us\n")
        self.prepare()
        for name, data in edited.items():
            self.assertEqual(self.read(self.work, name), data, name)

    def test_scripts_follow_a_new_shipped_version_only_where_nobody_changed_them(self):
        # (script, what the working directory holds before the update, updated?)
        cases = (
            ("playit.sh", None, True),
            ("doneit.sh", b"#!/bin/sh\n# my own voice\n", False),
            ("clean.sh", None, True),
            ("steroshift", b"#!/bin/sh\nexit 0\n", False),
        )
        self.prepare()
        first = self.record()
        for script, own, _ in cases:
            if own is not None:
                self.write(self.work, script, own)
            self.write(self.shipped, script, b"#!/bin/sh\n# version 2 of " + script.encode() + b"\n")
        self.prepare()
        for script, own, updated in cases:
            with self.subTest(script=script):
                want = self.read(self.shipped, script) if updated else own
                self.assertEqual(self.read(self.work, script), want)
                self.assertEqual(self.record()[script],
                                 sha256(self.read(self.shipped, script)) if updated else first[script])

    def test_a_changed_script_put_back_as_it_was_copied_is_updated_again(self):
        self.prepare()
        original = self.read(self.work, "playit.sh")
        self.write(self.work, "playit.sh", b"#!/bin/sh\n# tried something\n")
        self.write(self.shipped, "playit.sh", b"#!/bin/sh\n# version 2\n")
        self.prepare()
        self.assertEqual(self.read(self.work, "playit.sh"), b"#!/bin/sh\n# tried something\n")
        self.write(self.work, "playit.sh", original)
        self.prepare()
        self.assertEqual(self.read(self.work, "playit.sh"), b"#!/bin/sh\n# version 2\n")

    def test_without_a_record_only_a_copy_equal_to_the_shipped_one_counts_as_unchanged(self):
        self.prepare()
        os.remove(os.path.join(self.work, ".kivo-shipped"))
        self.write(self.work, "doneit.sh", b"#!/bin/sh\n# older, or edited: cannot tell\n")
        self.prepare()
        self.assertEqual(self.read(self.work, "doneit.sh"), b"#!/bin/sh\n# older, or edited: cannot tell\n")
        self.assertNotIn("doneit.sh", self.record())
        self.assertEqual(self.record()["playit.sh"], sha256(self.read(self.shipped, "playit.sh")))

    def test_a_link_in_the_working_directory_is_left_as_it_is(self):
        os.makedirs(self.work)
        mine = os.path.join(self.tmp, "my-playit.sh")
        self.write(self.tmp, "my-playit.sh", b"#!/bin/sh\n")
        os.symlink(mine, os.path.join(self.work, "playit.sh"))
        self.prepare()
        self.assertEqual(os.readlink(os.path.join(self.work, "playit.sh")), mine)
        self.assertEqual(self.read(self.tmp, "my-playit.sh"), b"#!/bin/sh\n")

    def test_a_script_muted_with_chmod_stays_muted_and_is_not_updated(self):
        self.prepare()
        playit = os.path.join(self.work, "playit.sh")
        os.chmod(playit, 0o644)
        first = self.record()
        self.write(self.shipped, "playit.sh", b"#!/bin/sh\n# version 2\n")
        self.prepare()
        self.assertFalse(os.access(playit, os.X_OK))
        self.assertEqual(self.read(self.work, "playit.sh"), self.read(RUNTIME, "playit.sh"))
        self.assertEqual(self.record()["playit.sh"], first["playit.sh"])
        # Made executable again, it follows the shipped version once more.
        os.chmod(playit, 0o755)
        self.prepare()
        self.assertEqual(self.read(self.work, "playit.sh"), b"#!/bin/sh\n# version 2\n")

    def test_a_doubled_record_line_still_lets_the_script_be_updated(self):
        self.prepare()
        path = os.path.join(self.work, ".kivo-shipped")
        with open(path) as f:
            lines = f.readlines()
        with open(path, "w") as f:
            f.writelines(lines + [line for line in lines if line.endswith("  doneit.sh\n")])
        self.write(self.shipped, "doneit.sh", b"#!/bin/sh\n# version 2\n")
        self.prepare()
        self.assertEqual(self.read(self.work, "doneit.sh"), b"#!/bin/sh\n# version 2\n")
        with open(path) as f:
            self.assertEqual(sum(line.endswith("  doneit.sh\n") for line in f), 1)

    def test_a_laid_out_working_directory_is_only_read(self):
        self.prepare()
        record = os.path.join(self.work, ".kivo-shipped")
        before = os.stat(record)
        os.chmod(self.work, 0o555)
        self.addCleanup(os.chmod, self.work, 0o755)
        result = self.run_prepare()
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        after = os.stat(record)
        self.assertEqual((after.st_ino, after.st_mtime_ns), (before.st_ino, before.st_mtime_ns))

    def test_an_unreadable_record_is_said_and_the_scripts_are_left_alone(self):
        self.prepare()
        record = os.path.join(self.work, ".kivo-shipped")
        os.remove(record)
        os.mkdir(record)
        self.write(self.shipped, "clean.sh", b"#!/bin/sh\n# version 2\n")
        self.write(self.shipped, "new-file.txt", b"new\n")
        result = self.run_prepare()
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot read the record of the shipped scripts %s" % record, result.stderr)
        self.assertEqual(self.read(self.work, "clean.sh"), self.read(RUNTIME, "clean.sh"))
        self.assertEqual(self.read(self.work, "new-file.txt"), b"new\n")
        self.assertTrue(os.path.isdir(record))

    @unittest.skipUnless(os.geteuid() == 0, "needs root, to mount a tmpfs")
    def test_a_full_card_is_said_and_leaves_no_cut_file(self):
        self.prepare()
        self.mount_tmpfs_over_work()
        os.remove(os.path.join(self.work, "aac.conf.default"))
        filler = os.path.join(self.work, "filler")
        disk_filling.fill(filler)
        self.write(self.shipped, "steroshift", b"#!/bin/sh\n# version 2\n" + b"#" * 65536 + b"\n")
        self.write(self.shipped, "dict/new-list.txt", b"WORD\n" * 20000)
        result = self.run_prepare()
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot copy aac.conf.default into", result.stderr)
        self.assertIn("cannot copy dict/new-list.txt into", result.stderr)
        self.assertIn("cannot update %s/steroshift" % self.work, result.stderr)
        for name in ("aac.conf.default", "dict/new-list.txt"):
            self.assertFalse(os.path.exists(os.path.join(self.work, name)), name)
        self.assertEqual(self.read(self.work, "steroshift"), self.read(RUNTIME, "steroshift"))
        self.assertEqual([n for n in os.listdir(self.work) if ".new." in n], [])
        # Room again: the next start lays out what was missing.
        os.remove(filler)
        self.prepare()
        self.assertEqual(self.read(self.work, "aac.conf.default"), self.read(self.shipped, "aac.conf.default"))
        self.assertEqual(self.read(self.work, "steroshift"), self.read(self.shipped, "steroshift"))

    @unittest.skipUnless(os.geteuid() == 0, "needs root, to mount a tmpfs")
    def test_a_read_only_card_is_said_and_the_rest_is_left(self):
        self.prepare()
        self.mount_tmpfs_over_work()
        self.write(self.shipped, "playit.sh", b"#!/bin/sh\n# version 2\n")
        self.write(self.shipped, "new-file.txt", b"new\n")
        subprocess.run(["mount", "-o", "remount,ro", self.work], check=True)
        result = self.run_prepare()
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot copy new-file.txt into", result.stderr)
        self.assertIn("cannot update %s/playit.sh" % self.work, result.stderr)
        self.assertEqual(self.read(self.work, "playit.sh"), self.read(RUNTIME, "playit.sh"))

    def run_prepare(self):
        return subprocess.run(["sh", PREPARE, self.shipped, self.work], capture_output=True, text=True, timeout=60)

    def mount_tmpfs_over_work(self):
        """Moves the working directory onto a small tmpfs of its own."""
        staging = os.path.join(self.tmp, "staging")
        shutil.move(self.work, staging)
        os.mkdir(self.work)
        result = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m", "tmpfs", self.work], capture_output=True)
        if result.returncode != 0:
            os.rmdir(self.work)
            shutil.move(staging, self.work)
            self.skipTest("cannot mount a tmpfs here")
        self.addCleanup(subprocess.run, ["umount", "-l", self.work], check=False)
        for name in os.listdir(staging):
            shutil.move(os.path.join(staging, name), os.path.join(self.work, name))


if __name__ == "__main__":
    unittest.main()

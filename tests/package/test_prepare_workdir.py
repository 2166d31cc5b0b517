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
import tempfile
import unittest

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

    def test_a_script_that_lost_its_execute_permission_gets_it_back(self):
        self.prepare()
        os.chmod(os.path.join(self.work, "clean.sh"), 0o644)
        self.prepare()
        self.assertTrue(os.access(os.path.join(self.work, "clean.sh"), os.X_OK))


if __name__ == "__main__":
    unittest.main()

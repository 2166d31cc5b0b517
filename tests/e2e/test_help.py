"""--help in every program: the usage on standard output and status 0, before
the program does anything else (the board opens no display and makes no
users/ folder; the report reads no journal)."""

import os
import subprocess
import tempfile
import unittest

# The program and the first words of its usage.
PROGRAMS = {
    "KIVO_BIN": b"usage: kivo [GTK-OPTION]...",
    "KIVO_PROGRESS": b"usage: kivo-progress ",
    "KIVO_SIM": b"usage: kivo-sim ",
}


class Help(unittest.TestCase):

    def test_every_program_prints_its_usage_and_exits_0(self):
        for variable, usage in PROGRAMS.items():
            with self.subTest(program=variable), tempfile.TemporaryDirectory() as cwd:
                env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
                out = subprocess.run([os.environ[variable], "--help"], cwd=cwd, env=env, capture_output=True,
                                     timeout=30)
                self.assertEqual(out.returncode, 0, out.stderr)
                self.assertTrue(out.stdout.startswith(usage), out.stdout)
                self.assertEqual(out.stderr, b"")
                self.assertEqual(os.listdir(cwd), [])


if __name__ == "__main__":
    unittest.main()

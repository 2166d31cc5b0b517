"""--help (or -h) and --version in every program: the usage or the version on
standard output and status 0, before the program does anything else (the
board opens no display and makes no users/ folder; the report reads no
journal)."""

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
            for option in ("--help", "-h"):
                with self.subTest(program=variable, option=option):
                    out = self.run_alone(variable, option)
                    self.assertTrue(out.stdout.startswith(usage), out.stdout)

    def test_every_program_prints_the_package_version_and_exits_0(self):
        version = package_version()
        for variable, usage in PROGRAMS.items():
            with self.subTest(program=variable):
                out = self.run_alone(variable, "--version")
                program = usage.split()[1].decode()
                self.assertEqual(out.stdout, ("%s %s\n" % (program, version)).encode())

    def run_alone(self, variable, option):
        """The program asked `option` without a display in an empty folder, which it leaves empty."""
        with tempfile.TemporaryDirectory() as cwd:
            env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
            out = subprocess.run([os.environ[variable], option], cwd=cwd, env=env, capture_output=True, timeout=30)
            self.assertEqual(out.returncode, 0, out.stderr)
            self.assertEqual(out.stderr, b"")
            self.assertEqual(os.listdir(cwd), [])
        return out


def package_version():
    """The version of debian/changelog's newest entry, without a Debian revision."""
    changelog = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "debian", "changelog")
    with open(changelog, encoding="utf-8") as f:
        first = f.readline()
    return first.split("(", 1)[1].split(")", 1)[0].split("-", 1)[0]


if __name__ == "__main__":
    unittest.main()

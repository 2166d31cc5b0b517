"""kivo-progress: the report of a user's journal as JSON and as images, and
its window under a private X server."""

import json
import os
import struct
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ET
import zlib

from kivo_e2e import SessionTest, wait_until

KIVO_PROGRESS = os.environ.get("KIVO_PROGRESS", "")

DAY_FIELDS = ["date", "sentences", "words", "characters", "presses", "words_per_minute", "characters_per_minute",
              "presses_per_word", "presses_per_character", "predicted_word_share", "recalled_sentence_share",
              "corrections_per_100", "late_press_share", "seconds_scanning", "seconds_resting", "time", "time_groups",
              "next", "cue"]
PLOTS = 10
# The page: a heading, two columns of plots of 400 by 220, the day's figures
# and the advice.
HEADING = 88
PLOTS_BOTTOM = HEADING + (PLOTS + 1) // 2 * 220
IMAGE_SIZE = (800, PLOTS_BOTTOM + 240)
# The colour of a plot's frame, which nothing else is drawn in.
FRAME = "stroke:rgb(40%,40%,40%)"
# The colour of a day's point.
POINT = (25, 76, 204)
SVG_POINT = "fill:rgb(10%,30%,80%)"
XLINK = "{http://www.w3.org/1999/xlink}href"

JOURNAL = """#kivo-journal\t1
08:00:00.000\tstart\tdesktop\t1500\tword\tABC DEF GHI JKL MNO PQR STU VWX YZ# 123\t0\t0\t0
08:00:10.000\tpress\t1\t2\t900
08:00:10.001\tselect\tgroup
08:00:20.000\tpress\t3\t2\t200
08:00:20.001\tselect\tword
08:00:20.002\tlength\t1\t4
08:00:40.000\tpress\t4\t0\t800
08:00:40.001\tselect\tdone
08:00:40.001\tsentence\t1\t1\t4\t1\tcomposed
08:01:00.000\tclose
"""


def png_rows(data):
    """The rows of an 8-bit RGB or RGBA PNG, as bytes of 3 or 4 per pixel."""
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    assert depth == 8 and colour in (2, 6), (depth, colour)
    size = 3 if colour == 2 else 4
    raw, at = b"", 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if kind == b"IDAT":
            raw += data[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(raw)
    stride, rows, previous = width * size, [], bytearray(width * size)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - size] if i >= size else 0
            b, c = previous[i], previous[i - size] if i >= size else 0
            predictor = (0, a, b, (a + b) // 2,
                         min((a, b, c), key=lambda v: abs(a + b - c - v)))[kind]
            line[i] = (line[i] + predictor) & 0xFF
        rows.append(bytes(line))
        previous = line
    return rows, size


def dark_in(rows, size, top, bottom):
    """Whether anything dark (text) is drawn between the heights top and bottom."""
    return any(all(v < 100 for v in row[i:i + 3]) for row in rows[top:bottom] for i in range(0, len(row), size))


def day_name(days_ago):
    return time.strftime("%Y-%m-%d.tsv", time.localtime(time.time() - days_ago * 86400))


class Progress(SessionTest, unittest.TestCase):

    def user_dir(self, s):
        """A user with journals of today and of three days ago."""
        for days_ago in (0, 3):
            s.write(os.path.join("users", "ann", "journal", day_name(days_ago)), JOURNAL)
        return s.path("users", "ann")

    def progress(self, *args):
        return subprocess.run([KIVO_PROGRESS, *args], capture_output=True, timeout=30)

    def test_json_has_the_fields_of_each_day(self):
        s = self.session()
        out = self.progress("--user", self.user_dir(s), "--days", "7", "--json")
        self.assertEqual(out.returncode, 0, out.stderr)
        report = json.loads(out.stdout)
        self.assertEqual(list(report), ["user", "days", "advice"])
        self.assertEqual(report["user"], "ann")
        self.assertEqual([d["date"] + ".tsv" for d in report["days"]], [day_name(3), day_name(0)])
        for day in report["days"]:
            self.assertEqual(list(day), DAY_FIELDS)
            self.assertEqual((day["sentences"], day["words"], day["characters"], day["presses"]), (1, 1, 4, 3))
        self.assertEqual(list(report["advice"]), ["time", "reason"])

    def test_png_is_an_image_of_every_plot(self):
        s = self.session()
        path = s.path("plots.png")
        out = self.progress("--user", self.user_dir(s), "--png", path)
        self.assertEqual(out.returncode, 0, out.stderr)
        with open(path, "rb") as f:
            data = f.read()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual(data[12:16], b"IHDR")
        self.assertEqual(struct.unpack(">II", data[16:24]), IMAGE_SIZE)
        # The heading and, below the plots, the day's figures and the advice
        # are drawn on the page, not painted over.
        rows, size = png_rows(data)
        self.assertTrue(dark_in(rows, size, 0, HEADING), "the heading")
        self.assertTrue(dark_in(rows, size, PLOTS_BOTTOM, IMAGE_SIZE[1]), "the figures and the advice")

    def test_svg_is_xml_with_one_plot_per_figure(self):
        s = self.session()
        path = s.path("plots.svg")
        out = self.progress("--user", self.user_dir(s), "--svg", path)
        self.assertEqual(out.returncode, 0, out.stderr)
        root = ET.parse(path).getroot()
        self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
        self.assertEqual((root.get("width"), root.get("height")), tuple("%dpt" % n for n in IMAGE_SIZE))
        frames = [e for e in root.iter() if FRAME in (e.get("style") or "")]
        self.assertEqual(len(frames), PLOTS)

    def svg_of(self, s, user):
        path = s.path(user + ".svg")
        out = self.progress("--user", s.path("users", user), "--svg", path)
        self.assertEqual(out.returncode, 0, out.stderr)
        return ET.parse(path).getroot()

    @staticmethod
    def baselines(root, low, high):
        """The lines of text drawn between the heights low and high."""
        return {float(e.get("y")) for e in root.iter("{http://www.w3.org/2000/svg}use")
                if e.get(XLINK, "").startswith("#glyph") and low <= float(e.get("y")) < high}

    def test_the_page_stands_on_its_own(self):
        s = self.session()
        self.user_dir(s)
        os.makedirs(s.path("users", "cy"))
        with_days, without = self.svg_of(s, "ann"), self.svg_of(s, "cy")
        for root in (with_days, without):
            # The title, the period and how to read the plots.
            self.assertEqual(len(self.baselines(root, 0, HEADING)), 3)
            # Each plot's title and unit, its dates and, with a point, its scale.
            for row in range(PLOTS // 2):
                top = HEADING + row * 220
                self.assertGreaterEqual(len(self.baselines(root, top, top + 40)), 2)
        # The newest day's heading and six lines of figures, the advice's
        # heading and the advice.
        self.assertGreaterEqual(len(self.baselines(with_days, PLOTS_BOTTOM, IMAGE_SIZE[1])), 9)
        # "No journal in these days", the advice's heading and the advice.
        self.assertEqual(len(self.baselines(without, PLOTS_BOTTOM, IMAGE_SIZE[1])), 3)
        styles = [e.get("style") or "" for e in without.iter()]
        self.assertFalse(any(SVG_POINT in style for style in styles), "a report without days has no point")
        styles = [e.get("style") or "" for e in with_days.iter()]
        self.assertTrue(any(SVG_POINT in style for style in styles), "the days' points")

    def test_a_person_is_found_by_name(self):
        s = self.session()
        self.user_dir(s)
        home = os.path.join(s.dir, "home")
        os.makedirs(os.path.join(home, ".local", "share"))
        os.symlink(s.dir, os.path.join(home, ".local", "share", "kivo"))
        for where, args, env in (("--users", ["--users", s.path("users")], {}),
                                 ("KIVO_HOME", [], {"KIVO_HOME": s.dir}),
                                 ("HOME", [], {"HOME": home})):
            with self.subTest(where=where):
                out = self.progress_elsewhere(env, *args, "--user", "ann", "--days", "7", "--json")
                self.assertEqual(out.returncode, 0, out.stderr)
                report = json.loads(out.stdout)
                self.assertEqual((report["user"], len(report["days"])), ("ann", 2))
        out = self.progress_elsewhere({}, "--user", "ann", "--json")
        self.assertEqual(out.returncode, 2)
        self.assertIn(b"neither KIVO_HOME nor HOME is set", out.stderr)

    def progress_elsewhere(self, env, *args):
        """kivo-progress in an empty folder, with neither KIVO_HOME nor HOME unless `env` sets them."""
        plain = {k: v for k, v in os.environ.items() if k not in ("KIVO_HOME", "HOME")}
        with tempfile.TemporaryDirectory() as elsewhere:
            return subprocess.run([KIVO_PROGRESS, *args], capture_output=True, timeout=30, cwd=elsewhere,
                                  env=dict(plain, **env))

    def test_wrong_use_is_refused(self):
        for args in (["--json"], ["--user"], ["--user", "x", "--days", "0", "--json"], ["--user", "x", "--png"],
                     ["--bogus"], ["--user", "x", "--json", "--csv"]):
            out = self.progress(*args)
            self.assertEqual(out.returncode, 2, args)
            self.assertIn(b"usage: kivo-progress", out.stderr)

    def test_a_report_that_cannot_be_written_is_said(self):
        s = self.session()
        user = self.user_dir(s)
        for kind in ("--json", "--csv"):
            with open("/dev/full", "wb") as full:
                out = subprocess.run([KIVO_PROGRESS, "--user", user, kind], stdout=full, stderr=subprocess.PIPE,
                                     timeout=30)
            self.assertEqual(out.returncode, 1, kind)
            self.assertEqual(out.stderr, b"kivo-progress: cannot write the report (No space left on device)\n", kind)

    def test_a_huge_journal_day_is_left_out(self):
        """A sparse journal day of a gigabyte (no room on the disk, so never
        pruned) costs no memory: it is said once, the other days reported."""
        s = self.session()
        user = self.user_dir(s)
        huge = os.path.join(user, "journal", day_name(1))
        with open(huge, "wb") as f:
            f.write(JOURNAL.encode())
            f.truncate(1 << 30)
        p = subprocess.Popen([KIVO_PROGRESS, "--user", user, "--days", "7", "--json"], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
        _, status, usage = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(status)
        out, err = p.stdout.read(), p.stderr.read()
        p.stdout.close()
        p.stderr.close()
        self.assertEqual(p.returncode, 0, err)
        self.assertEqual([d["date"] + ".tsv" for d in json.loads(out)["days"]], [day_name(3), day_name(0)])
        self.assertEqual(err.count(huge.encode() + b" is left out"), 1, err)
        self.assertIn(b"(a sparse file: 0 MB of it on the disk)", err)
        # ru_maxrss is in kilobytes: far below the file's size.
        self.assertLess(usage.ru_maxrss, 128 * 1024)

    def test_window_opens_with_the_user_chosen_and_closes(self):
        s = self.session()
        self.user_dir(s)
        s.write(os.path.join("users", "bob", "aac.conf"), "mode word\n")
        s._start_xvfb()
        env = dict(os.environ, DISPLAY=s.display, LC_ALL="C", HOME=s.dir, NO_AT_BRIDGE="1")
        s.kivo = subprocess.Popen([KIVO_PROGRESS, "--user", "users/ann"], cwd=s.dir, env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        window = s.wait_window("^KIVO progress$")
        s.wait_drawn(window)

        def points_drawn():
            width, height, rgb = s.screenshot(window)
            colours = {tuple(rgb[i:i + 3]) for i in range(0, len(rgb), 3)}
            return any(all(abs(c - w) <= 2 for c, w in zip(colour, POINT)) for colour in colours)

        # The days' points are drawn (a slow machine draws them a little
        # after the window shows): the user's journal was read.
        wait_until(points_drawn, "the days' points on the plots")
        s.close(window)
        self.assertEqual(s.wait_exit(), 0)


if __name__ == "__main__":
    unittest.main()

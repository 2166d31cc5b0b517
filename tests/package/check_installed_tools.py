#!/usr/bin/env python3
"""Checks the report and the simulator of a KIVO package unpacked into ROOT:
their programs, manual pages and the menu entry "KIVO progress" are there;
each program answers --help with its usage and status 0; kivo-progress makes
its JSON and PNG of a small journal; kivo-sim finds the package's runtime
files by itself; and the menu entry opens the report's window for the users
of the working directory that KIVO_HOME names; the carer's guide is
installed, and the login window's Help opens it.

Usage: check_installed_tools.py ROOT   (run under tests/support/xvfb.py)
The exit status is 0 only when every check passed."""

import datetime
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SMALL_JOURNAL = os.path.join(HERE, "..", "progress", "small-journal")
# The report's page: a heading, ten plots of 400 by 220 in two columns, the
# day's figures and the advice.
PAGE_SIZE = (800, 88 + 5 * 220 + 240)
WAIT = 60


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, timeout=120, **kwargs)


def check_files(root):
    # The speech scripts' kivo-speak starts kivo-speaker from beside itself.
    for path in ("usr/bin/kivo-progress", "usr/bin/kivo-sim", "usr/libexec/kivo/kivo-speak",
                 "usr/libexec/kivo/kivo-speaker"):
        if not os.access(os.path.join(root, path), os.X_OK):
            fail(path + " is not an installed program")
    for page in ("kivo", "kivo-progress", "kivo-sim"):
        path = os.path.join(root, "usr/share/man/man1", page + ".1.gz")
        if not os.path.isfile(path):
            fail("no manual page " + path)
    entry = os.path.join(root, "usr/share/applications/kivo-progress.desktop")
    if not os.path.isfile(entry):
        fail("no menu entry kivo-progress.desktop")
    with open(entry) as f:
        fields = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    if fields.get("Name") != "KIVO progress":
        fail("the menu entry is not named \"KIVO progress\": %r" % fields.get("Name"))
    command = os.path.join(root, fields.get("Exec", "").lstrip("/"))
    if not os.access(command, os.X_OK):
        fail("the menu entry's command %s is not in the package" % fields.get("Exec"))
    print("OK: kivo-progress, kivo-sim, kivo-speak and kivo-speaker, the manual pages and the menu entry are "
          "installed")
    return command


def check_help(root, tmp):
    home = os.path.join(tmp, "help-home")
    env = dict(os.environ, KIVO_HOME=home)
    env.pop("DISPLAY", None)
    version = package_version()
    for program in ("kivo", "kivo-progress", "kivo-sim"):
        for option in ("--help", "-h"):
            out = run([os.path.join(root, "usr/bin", program), option], env=env, cwd=tmp)
            if out.returncode != 0 or not out.stdout.startswith(b"usage: " + program.encode() + b" "):
                fail("%s %s: status %d, %r %r" % (program, option, out.returncode, out.stdout[:80], out.stderr[:200]))
        out = run([os.path.join(root, "usr/bin", program), "--version"], env=env, cwd=tmp)
        if out.returncode != 0 or out.stdout != ("%s %s\n" % (program, version)).encode():
            fail("%s --version: status %d, %r, not the package's version %s" % (program, out.returncode, out.stdout[:80],
                                                                             version))
    if os.path.exists(home):
        fail("kivo --help made a working directory")
    print("OK: kivo, kivo-progress and kivo-sim print their usage for --help and -h, their version for --version, "
          "status 0")


def package_version():
    """The version of debian/changelog's newest entry, without a Debian revision."""
    changelog = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "debian", "changelog")
    with open(changelog, encoding="utf-8") as f:
        first = f.readline()
    return first.split("(", 1)[1].split(")", 1)[0].split("-", 1)[0]


def lay_out_small_journal(user_dir):
    """The small journal's "N-days-ago.tsv" files as the journal of the days before today."""
    journal = os.path.join(user_dir, "journal")
    os.makedirs(journal)
    today = datetime.date.today()
    for name in sorted(os.listdir(SMALL_JOURNAL)):
        days = int(name.split("-")[0])
        shutil.copy(os.path.join(SMALL_JOURNAL, name),
                    os.path.join(journal, (today - datetime.timedelta(days=days)).isoformat() + ".tsv"))
    return len(os.listdir(journal))


def check_report(root, user_dir, days):
    progress = os.path.join(root, "usr/bin/kivo-progress")
    out = run([progress, "--user", user_dir, "--days", "7", "--json"])
    if out.returncode != 0:
        fail("kivo-progress --json: status %d, %r" % (out.returncode, out.stderr))
    report = json.loads(out.stdout)
    if report["user"] != "ann" or len(report["days"]) != days:
        fail("kivo-progress --json: not the %d days of ann: %r" % (days, out.stdout[:200]))
    png = os.path.join(os.path.dirname(user_dir), "report.png")
    out = run([progress, "--user", user_dir, "--days", "7", "--png", png])
    if out.returncode != 0:
        fail("kivo-progress --png: status %d, %r" % (out.returncode, out.stderr))
    with open(png, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != PAGE_SIZE:
        fail("kivo-progress --png did not write a page of %dx%d" % PAGE_SIZE)
    print("OK: the installed kivo-progress reports a small journal as JSON and PNG")


def check_sim(root, tmp):
    corpus = os.path.join(tmp, "corpus.txt")
    with open(corpus, "w") as f:
        f.write("hi there\n")
    # Run where no working directory is: the runtime files must come from the package.
    cwd = os.path.join(tmp, "elsewhere")
    os.makedirs(cwd)
    out = run([os.path.join(root, "usr/bin/kivo-sim"), "--config", os.path.join(root, "usr/share/kivo/aac.conf.default"),
               "--corpus", corpus, "--speech-ms", "100", "--json"], cwd=cwd)
    if out.returncode != 0:
        fail("kivo-sim: status %d, %r" % (out.returncode, out.stderr))
    figures = json.loads(out.stdout)
    if (figures["sentences"], figures["characters"]) != (1, 7):
        fail("kivo-sim wrote %r, not one sentence of 7 characters" % figures)
    print("OK: the installed kivo-sim finds its runtime files and simulates a sentence")


def process_arguments(pid):
    with open("/proc/%d/cmdline" % pid, "rb") as f:
        return f.read().split(b"\0")[:-1]


def children(pid):
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    if int(f.read().rsplit(")", 1)[1].split()[1]) == pid:
                        found.append(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    return found


def check_metainfo(root):
    """Both programs' AppStream metainfo is installed, validates, and names the installed menu entry."""
    metainfo = os.path.join(root, "usr/share/metainfo")
    for name, desktop in (("example.kivo.Kivo", "kivo.desktop"), ("example.kivo.KivoProgress", "kivo-progress.desktop")):
        path = os.path.join(metainfo, name + ".metainfo.xml")
        if not os.path.isfile(path):
            fail("%s is not in the package" % path)
        with open(path, encoding="utf-8") as f:
            if "<launchable type=\"desktop-id\">%s</launchable>" % desktop not in f.read():
                fail("%s does not launch %s" % (path, desktop))
        if not os.path.isfile(os.path.join(root, "usr/share/applications", desktop)):
            fail("%s names %s, which is not in the package" % (path, desktop))
        out = run(["appstreamcli", "validate", "--no-net", path])
        if out.returncode != 0:
            fail("appstreamcli validate %s: status %d\n%s" % (path, out.returncode, out.stdout.decode(errors="replace")))
    print("OK: the AppStream metainfo of kivo and kivo-progress is installed and valid")


def check_guide(root, tmp):
    """The guide is in the package, and the installed board's Help hands it to the desktop's viewer."""
    guide = os.path.join(root, "usr/share/doc/kivo/guide.html")
    if not os.path.isfile(guide):
        fail("the carer's guide %s is not in the package" % guide)
    stubs = os.path.join(tmp, "viewer-bin")
    os.makedirs(stubs)
    opened = os.path.join(tmp, "viewer-args")
    with open(os.path.join(stubs, "xdg-open"), "w") as f:
        f.write("#!/bin/sh\nprintf '%%s\\n' \"$@\" > '%s'\n" % opened)
    os.chmod(os.path.join(stubs, "xdg-open"), 0o755)
    env = dict(os.environ, KIVO_HOME=os.path.join(tmp, "guide-home"), NO_AT_BRIDGE="1",
               PATH=stubs + os.pathsep + os.environ.get("PATH", ""))
    env.pop("KIVO_GUIDE", None)
    board = subprocess.Popen([os.path.join(root, "usr/bin/kivo")], env=env, cwd=tmp, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    try:
        deadline = time.monotonic() + WAIT
        window = b""
        while not window:
            if board.poll() is not None:
                fail("the installed kivo ended with status %d: %r" % (board.returncode, board.stderr.read()))
            if time.monotonic() > deadline:
                fail("the installed kivo showed no window \"User Name\" within %d s" % WAIT)
            window = run(["xdotool", "search", "--onlyvisible", "--name", "^User Name$"]).stdout.split(b"\n")[0]
            time.sleep(0.2)
        time.sleep(1)
        geometry = run(["xdotool", "getwindowgeometry", "--shell", window.decode()]).stdout.decode()
        height = int(dict(line.split("=") for line in geometry.split())["HEIGHT"])
        # Help stands at the left of the row below the login window's grid of 300 pixels.
        run(["xdotool", "mousemove", "--window", window.decode(), "25", str(height - 20 - (height - 320) // 2),
             "click", "1"])
        while not os.path.exists(opened):
            if time.monotonic() > deadline:
                fail("Help in the installed kivo started no viewer within %d s" % WAIT)
            time.sleep(0.2)
        time.sleep(0.2)
        with open(opened) as f:
            shown = f.read().strip()
        if os.path.realpath(shown) != os.path.realpath(guide):
            fail("Help opened %r, not the installed guide %s" % (shown, guide))
    finally:
        board.kill()
        board.wait()
    print("OK: the carer's guide is installed, and Help in the login window opens it")


def check_menu_entry(command, home):
    env = dict(os.environ, KIVO_HOME=home, NO_AT_BRIDGE="1")
    menu = subprocess.Popen([command], env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        deadline = time.monotonic() + WAIT
        window = b""
        while not window:
            if menu.poll() is not None:
                fail("the menu entry ended with status %d: %r" % (menu.returncode, menu.stderr.read()))
            if time.monotonic() > deadline:
                fail("the menu entry showed no window \"KIVO progress\" within %d s" % WAIT)
            window = run(["xdotool", "search", "--onlyvisible", "--name", "^KIVO progress$"]).stdout.split(b"\n")[0]
            time.sleep(0.2)
        # The launcher's shell has become kivo-progress (exec).
        arguments = process_arguments(menu.pid) + [a for c in children(menu.pid) for a in process_arguments(c)]
        wanted = os.path.join(home, "users").encode()
        if wanted not in arguments:
            fail("the menu entry's report does not list the users of %s: %r" % (home, arguments))
        time.sleep(1)
        run(["xdotool", "windowclose", window.decode()])
        status = menu.wait(timeout=WAIT)
        if status != 0:
            fail("the report opened from the menu ended with status %d" % status)
    finally:
        if menu.poll() is None:
            menu.kill()
            menu.wait()
    print("OK: the menu entry \"KIVO progress\" opens the report for the users of $KIVO_HOME")


def main():
    root = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        command = check_files(root)
        check_help(root, tmp)
        check_metainfo(root)
        check_guide(root, tmp)
        home = os.path.join(tmp, "home")
        days = lay_out_small_journal(os.path.join(home, "users", "ann"))
        check_report(root, os.path.join(home, "users", "ann"), days)
        check_sim(root, tmp)
        check_menu_entry(command, home)


if __name__ == "__main__":
    main()

"""Drives the real KIVO program on a private X server.

A Session is one run of the program from start to exit: its own Xvfb, its
own working directory made from runtime/ (with the speech scripts,
clean.sh and steroshift replaced by stand-ins), and the program started
there with its standard output and error captured.

The stand-ins record every run (program, number of arguments, arguments)
as one JSON line in e2e/calls.log. They also act as the user's switch:
when the argument that heads the press list is spoken, the stand-in sends
a key press to the board window and waits until the program has seen it
(its "wait_time is : " trace line) before it exits, so the press selects
the item being spoken. A hold list makes a stand-in wait until the test
releases it, which keeps the board still for a screenshot or for closing
it in the middle of a scan.

The program is found through the environment: KIVO_BIN (the program),
KIVO_RUNTIME (the given files of a working directory) and KIVO_CONFIG
(desktop, device or stereo-shift).
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import xvfb  # noqa: E402

KIVO_BIN = os.environ.get("KIVO_BIN", "")
KIVO_RUNTIME = os.environ.get("KIVO_RUNTIME", "")
KIVO_CONFIG = os.environ.get("KIVO_CONFIG", "desktop")

# Every control of the desktop board is a switch; on the device builds only
# key and mouse presses on the window are.
EVERY_CONTROL_IS_A_SWITCH = KIVO_CONFIG == "desktop"
STEREO_SHIFT = KIVO_CONFIG == "stereo-shift"
# The script that reads out the finished sentence.
SENTENCE_SCRIPT = "playit.sh" if STEREO_SHIFT else "doneit.sh"

# How long any single wait may take before the test fails.
WAIT = 20.0
# A program run under a processor emulator is slower: every wait is this many
# times as long (the CTest registration sets it for a cross-built program).
SLOWDOWN = float(os.environ.get("KIVO_E2E_SLOWDOWN", "1"))

# The height of the login window's grid, border included; the row that
# leads to the settings window is below it.
LOGIN_GRID_HEIGHT = 300

RED = (255, 0, 0)
YELLOW = (255, 255, 0)
GREY = (230, 230, 230)

# Files of the working directory that the program is given.
GIVEN_FILES = ["aac.conf.default", "images.jpeg", "kivo_font"]
GIVEN_DIRS = ["icons", "dict"]
WORD_LIST_FILE = "dict/A2Zwordslist.txt"
WORD_FREQUENCIES_FILE = "dict/word-frequencies.txt"

SPEECH_STAND_IN = r'''#!{python}
# Stand-in for a speech script or steroshift: records the run, may hold
# until released, may press the switch while "speaking".
import json, os, subprocess, sys, time

CTL = {ctl!r}
PROG = sys.argv[0]
ARGS = sys.argv[1:]

# The board's check at its start of whether speech can be heard is no
# utterance: it is answered with the exit status in e2e/speech-check (0, can
# be heard, without one) and not recorded.
if os.environ.get("KIVO_SPEECH_CHECK") == "1":
    try:
        with open(os.path.join(CTL, "speech-check")) as f:
            sys.exit(int(f.read()))
    except OSError:
        sys.exit(0)


def started():
    """When this process began: the interpreter's own start-up counts as
    part of the utterance."""
    try:
        with open("/proc/self/stat") as f:
            ticks = int(f.read().rsplit(")", 1)[1].split()[19])
        with open("/proc/uptime") as f:
            uptime = float(f.read().split()[0])
        return time.time() - max(0.0, uptime - ticks / os.sysconf("SC_CLK_TCK"))
    except (OSError, ValueError, IndexError):
        return time.time()


STARTED = started()


def record(entry):
    with open(os.path.join(CTL, "calls.log"), "a") as log:
        log.write(json.dumps(entry) + "\n")


def take_head(name):
    """True when the first entry of the list matches this run; the entry
    is used up once its count of matching runs is reached."""
    path = os.path.join(CTL, name)
    try:
        with open(path) as f:
            entries = json.load(f)
    except (OSError, ValueError):
        return False
    if not entries:
        return False
    head = entries[0]
    if head.get("prog") not in (None, os.path.basename(PROG)):
        return False
    if ARGS != ([head["arg"]] if head["arg"] != "" else []):
        return False
    head["nth"] = head.get("nth", 1) - 1
    if head["nth"] > 0:
        matched = False
    else:
        entries.pop(0)
        matched = True
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(entries, f)
    os.replace(tmp, path)
    return matched


def presses_seen():
    try:
        with open(os.path.join(CTL, "stdout.txt"), errors="replace") as f:
            return f.read().count("wait_time is : ")
    except OSError:
        return 0


def hold():
    with open(os.path.join(CTL, "holding"), "a") as f:
        f.write(" ".join(ARGS) + "\n")
    release = os.path.join(CTL, "release")
    deadline = time.time() + 30
    while not os.path.exists(release) and time.time() < deadline:
        time.sleep(0.02)
    try:
        os.remove(release)
    except OSError:
        pass


def press():
    try:
        with open(os.path.join(CTL, "board-window")) as f:
            window = f.read().strip()
    except OSError:
        # The test has not noted the board yet: find it.
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^KIVO$"], timeout=10,
                               capture_output=True, text=True).stdout.split()
        window = found[0] if found else ""
    before = presses_seen()
    command = ["xdotool", "key"] + (["--window", window] if window else []) + ["space"]
    subprocess.run(command, timeout=10, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 10
    while presses_seen() <= before and time.time() < deadline:
        time.sleep(0.01)
    record({{"press": ARGS, "seen": presses_seen() > before}})


record({{"prog": os.path.basename(PROG), "argc": len(ARGS), "args": ARGS, "pid": os.getpid(), "t": STARTED}})
if take_head("hold-on.json"):
    hold()
if take_head("press-on.json"):
    press()
# With e2e/speech-ms, every utterance lasts that long, as a voice would.
try:
    with open(os.path.join(CTL, "speech-ms")) as f:
        time.sleep(max(0.0, int(f.read()) / 1000.0 - (time.time() - STARTED)))
except OSError:
    pass
'''

CLEAN_STAND_IN = r'''#!/bin/sh
# Stand-in for clean.sh: records that it ran.
printf '{{"prog": "clean.sh", "argc": %s, "args": [], "pid": %s}}\n' "$#" "$$" >> '{ctl}/calls.log'
'''


class Timeout(AssertionError):
    pass


def wait_until(predicate, what, timeout=WAIT, step=0.05):
    """Polls `predicate` until it gives a true value, which is returned."""
    timeout *= SLOWDOWN
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(step)


def log_name(when=None):
    """The name of a daily log file, as the C locale writes the date."""
    return time.strftime("%d-%b-%Y", time.localtime(when))


class Session:
    """One run of the program: Xvfb, a working directory, the program."""

    def __init__(self, name="e2e"):
        if not KIVO_BIN or not os.access(KIVO_BIN, os.X_OK):
            raise RuntimeError("KIVO_BIN does not name the kivo program: %r" % KIVO_BIN)
        if not KIVO_RUNTIME or not os.path.isdir(KIVO_RUNTIME):
            raise RuntimeError("KIVO_RUNTIME does not name the runtime folder: %r" % KIVO_RUNTIME)
        for tool in ("Xvfb", "xdotool", "import"):
            if not shutil.which(tool):
                raise RuntimeError("%s is missing (install xvfb, xdotool, imagemagick)" % tool)
        self.dir = tempfile.mkdtemp(prefix="kivo-%s-" % name)
        self.ctl = os.path.join(self.dir, "e2e")
        os.mkdir(self.ctl)
        self.xvfb = None
        self.kivo = None
        self.display = None
        self.started_at = None
        self.board_window = None
        # Variables of the program's environment that a test sets (PATH
        # replaces the search path after the stand-ins' bin/).
        self.environment = {}
        self._make_working_dir()

    # -- working directory -------------------------------------------------

    def _make_working_dir(self):
        for f in GIVEN_FILES:
            shutil.copy(os.path.join(KIVO_RUNTIME, f), self.dir)
        for d in GIVEN_DIRS:
            shutil.copytree(os.path.join(KIVO_RUNTIME, d), os.path.join(self.dir, d))
        os.mkdir(os.path.join(self.dir, "bin"))
        speech = SPEECH_STAND_IN.format(python=sys.executable, ctl=self.ctl)
        for path in ("playit.sh", "doneit.sh", os.path.join("bin", "steroshift")):
            self.write(path, speech, mode=0o755)
        self.write("clean.sh", CLEAN_STAND_IN.format(ctl=self.ctl), mode=0o755)
        # A stand-in held by a test must not be stopped as a hung speech
        # script while the test still holds it.
        self.write("speech.conf", "SPEECH_LIMIT=%d\n" % (WAIT * SLOWDOWN + 40))

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def write(self, relpath, text, mode=None):
        full = self.path(relpath)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
        if mode is not None:
            os.chmod(full, mode)
        if relpath == WORD_LIST_FILE:
            # The shipped frequencies are the shipped list's: a list of the
            # test's own is offered in its own order, as without them.
            frequencies = self.path(WORD_FREQUENCIES_FILE)
            if os.path.exists(frequencies):
                os.remove(frequencies)

    def read(self, relpath):
        with open(self.path(relpath), errors="replace") as f:
            return f.read()

    def exists(self, relpath):
        return os.path.lexists(self.path(relpath))

    def make_profiles(self, names, conf=None):
        """Profile folders as earlier logins left them."""
        for n in names:
            os.makedirs(self.path("users", n), exist_ok=True)
            with open(self.path("users", n, "aac.conf"), "w") as f:
                f.write(conf if conf is not None else self.read("aac.conf.default"))

    def set_default_conf(self, text):
        self.write("aac.conf.default", text)

    def today_log(self, user):
        """Path of the user's log file of the day the board started."""
        names = {log_name(self.started_at), log_name()}
        for n in sorted(names):
            p = self.path("users", user, "logs", n)
            if os.path.exists(p):
                return p
        return self.path("users", user, "logs", log_name(self.started_at))

    def log_lines(self, user):
        try:
            with open(self.today_log(user), errors="replace") as f:
                return f.read().splitlines()
        except OSError:
            return []

    # -- stand-ins ---------------------------------------------------------

    def _write_list(self, name, entries):
        tmp = os.path.join(self.ctl, name + ".tmp")
        with open(tmp, "w") as f:
            json.dump(entries, f)
        os.replace(tmp, os.path.join(self.ctl, name))

    @staticmethod
    def _entries(items):
        out = []
        for item in items:
            if isinstance(item, str):
                item = {"arg": item}
            elif isinstance(item, tuple):
                item = {"arg": item[0], "nth": item[1]}
            out.append(dict(item))
        return out

    def press_on(self, *items):
        """The switch is pressed while these arguments are spoken, in this
        order; an item is an argument, (argument, n) for its n-th run from
        the previous press on, or a dict with "arg", "nth" and "prog"."""
        self._write_list("press-on.json", self._entries(items))

    def hold_on(self, *items):
        """A stand-in that speaks these arguments waits for release()."""
        self._write_list("hold-on.json", self._entries(items))

    def pending_presses(self):
        try:
            with open(os.path.join(self.ctl, "press-on.json")) as f:
                return json.load(f)
        except (OSError, ValueError):
            return []

    def holding(self):
        try:
            with open(os.path.join(self.ctl, "holding")) as f:
                return f.read().splitlines()
        except OSError:
            return []

    def wait_holding(self, count=1):
        return wait_until(lambda: len(self.holding()) >= count, "a stand-in to hold")

    def release(self):
        """Lets the held stand-in (or the next one to hold) go on."""
        open(os.path.join(self.ctl, "release"), "w").close()

    def calls(self):
        """Every recorded run (and press) in order."""
        try:
            with open(os.path.join(self.ctl, "calls.log")) as f:
                text = f.read()
        except OSError:
            return []
        # A line still being written has no line feed yet.
        return [json.loads(line) for line in text.split("\n")[:-1] if line.strip()]

    def runs(self, prog=None):
        """(program, arguments) of every run, presses left out."""
        return [(c["prog"], c["args"]) for c in self.calls()
                if "prog" in c and (prog is None or c["prog"] == prog)]

    def spoken(self):
        """Arguments of every speech run, as (script, argument or None)."""
        return [(p, a[0] if a else None) for p, a in self.runs()
                if p in ("playit.sh", "doneit.sh")]

    def spoken_after_press(self, n, count):
        """The first `count` arguments spoken after the n-th press (from 1)
        that a stand-in made."""
        presses = 0
        out = []
        for call in self.calls():
            if "press" in call:
                presses += 1
            elif presses >= n and call["prog"] in ("playit.sh", "doneit.sh"):
                out.append(call["args"][0] if call["args"] else None)
        return out[:count]

    def presses(self):
        return [c for c in self.calls() if "press" in c]

    def wait_spoken(self, predicate, what, timeout=WAIT):
        return wait_until(lambda: predicate(self.spoken()), what, timeout)

    def switch_presses_seen(self):
        """How many switch events the program has reported so far."""
        return self.stdout().count("wait_time is : ")

    def press(self):
        """One switch press: a key press on the board window, waited for
        until the program has reported it."""
        before = self.switch_presses_seen()
        self.x("xdotool", "key", "--window", self.board_window, "space")
        wait_until(lambda: self.switch_presses_seen() > before, "the program to see a key press")

    def wait_presses_done(self, timeout=WAIT):
        wait_until(lambda: not self.pending_presses(), "every planned press", timeout)
        lost = [p for p in self.presses() if not p["seen"]]
        if lost:
            raise AssertionError("a press did not reach the program: %r" % lost)

    # -- X server and program ----------------------------------------------

    def start(self, wrapper=()):
        """Starts the X server, then the program in the working directory
        (behind `wrapper`, a command that runs the program, if given)."""
        self._start_xvfb()
        self.started_at = time.time()
        self.stdout_file = open(os.path.join(self.ctl, "stdout.txt"), "w")
        self.stderr_file = open(os.path.join(self.ctl, "stderr.txt"), "w")
        self.kivo = self.start_program(self.stdout_file, self.stderr_file, wrapper)
        return self

    def start_program(self, stdout, stderr, wrapper=()):
        """The program started in the working directory, on this session's X
        server, writing to the files given (behind `wrapper` if given)."""
        environment = dict(os.environ)
        environment.pop("KIVO_FALLBACK_CONF", None)
        environment.update({
            "DISPLAY": self.display,
            "PATH": self.path("bin") + os.pathsep + self.environment.get("PATH", environment.get("PATH", "")),
            "LC_ALL": "C",
            "HOME": self.dir,
            "NO_AT_BRIDGE": "1",
        })
        environment.update({k: v for k, v in self.environment.items() if k != "PATH"})
        return subprocess.Popen(list(wrapper) + [KIVO_BIN], cwd=self.dir, env=environment, stdin=subprocess.DEVNULL,
                                stdout=stdout, stderr=stderr, start_new_session=True)

    def _start_xvfb(self):
        self.xvfb_log = open(os.path.join(self.ctl, "xvfb.txt"), "w")
        self.xvfb, self.display = xvfb.start(self.xvfb_log)

    def x(self, *args, timeout=10, check=True):
        """Runs an X tool against this session's display; its output."""
        env = dict(os.environ, DISPLAY=self.display)
        result = subprocess.run(list(args), env=env, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise AssertionError("%s failed (%d): %s" % (" ".join(args), result.returncode,
                                                        result.stderr.decode(errors="replace")))
        return result.stdout.decode(errors="replace")

    def visible_windows(self, name=None):
        """Ids of the mapped top-level windows (of any name, or matching)."""
        query = ["--name", name] if name else ["--class", "."]
        out = self.x("xdotool", "search", "--onlyvisible", "--maxdepth", "1", *query, check=False)
        return [w for w in out.split()]

    def wait_window(self, name, timeout=WAIT):
        def found():
            self.check_running("a window named %s" % name)
            ids = self.visible_windows(name)
            return ids[0] if ids else None
        return wait_until(found, "the window %s" % name, timeout)

    def wait_new_window(self, known, timeout=WAIT):
        """A mapped window that is not among `known`."""
        def found():
            self.check_running("a new window")
            new = [w for w in self.visible_windows() if w not in known]
            return new[0] if new else None
        return wait_until(found, "a new window", timeout)

    def wait_gone(self, window, timeout=WAIT):
        wait_until(lambda: window not in self.visible_windows() or self.kivo.poll() is not None,
                   "window %s to go" % window, timeout)

    def check_running(self, waiting_for):
        if self.kivo.poll() is not None:
            raise AssertionError("kivo ended with status %d while waiting for %s\n%s"
                                 % (self.kivo.returncode, waiting_for, self.report()))

    def geometry(self, window):
        """(width, height) of a window."""
        out = self.x("xdotool", "getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def focus(self, window):
        self.x("xdotool", "windowfocus", "--sync", window)

    def key(self, window, *keys):
        """Key presses with the keyboard focus on the window."""
        self.focus(window)
        self.x("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, window, text):
        self.focus(window)
        self.x("xdotool", "type", "--delay", "20", text)

    def click(self, window, x, y):
        self.x("xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1")

    def park_pointer(self):
        """Moves the pointer off every window, so that nothing is prelit."""
        self.x("xdotool", "mousemove", "1020", "760")

    def close(self, window):
        """Closes a window as xdotool does: by destroying it."""
        self.x("xdotool", "windowclose", window)

    def wait_drawn(self, window):
        """Waits until the window shows its contents (its corner is no longer
        the black of a window never drawn) and lets further drawing settle,
        so that a window destroyed from outside is not being drawn."""
        def drawn():
            try:
                return self.pixel(self.screenshot(window), 2, 2) != (0, 0, 0)
            except (subprocess.CalledProcessError, ValueError, IndexError):
                return False
        wait_until(drawn, "window %s to be drawn" % window, step=0.1)
        time.sleep(0.3)

    def screenshot(self, window):
        """The window's pixels: (width, height, bytes of RGB)."""
        env = dict(os.environ, DISPLAY=self.display)
        data = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], env=env, capture_output=True,
                              timeout=20, check=True).stdout
        return parse_ppm(data)

    def pixel(self, shot, x, y):
        width, height, rgb = shot
        i = (y * width + x) * 3
        return tuple(rgb[i:i + 3])

    # -- login and board ---------------------------------------------------

    def login_window(self):
        return self.wait_window("^User Name$")

    def click_ok(self, window):
        # OK fills the bottom of the right-hand column of the login window's
        # grid, which keeps the first LOGIN_GRID_HEIGHT pixels of the window.
        width, _ = self.geometry(window)
        self.click(window, width - 40, LOGIN_GRID_HEIGHT - 25)

    def click_settings(self, window):
        """The "Settings" button, at the right of the row below the grid."""
        width, height = self.geometry(window)
        self.click(window, width - 50, height - 20 - (height - 20 - LOGIN_GRID_HEIGHT) // 2)

    def set_name(self, window, name):
        """Replaces the name field's text by typing, as a user would, after
        a click into the field (top right of the login window)."""
        width, _ = self.geometry(window)
        self.click(window, width - 80, 40)
        self.key(window, "ctrl+a", "BackSpace")
        if name:
            self.type(window, name)

    def open_settings(self, name, timeout=WAIT):
        """Types `name` into the login window and opens its Settings window,
        drawn; (login window, Settings window)."""
        login = self.login_window()
        self.wait_drawn(login)
        self.set_name(login, name)
        self.click_settings(login)
        settings = self.wait_window("^Settings - %s$" % name, timeout)
        self.wait_drawn(settings)
        return login, settings

    def login(self, name=None):
        """Logs in (typing `name`, or keeping the field's text) and waits for
        the board; the board window's id."""
        window = self.login_window()
        if name is not None:
            self.set_name(window, name)
        self.click_ok(window)
        return self.wait_board()

    def wait_board(self):
        board = self.wait_window("^KIVO$")
        self.board_window = board
        with open(os.path.join(self.ctl, "board-window"), "w") as f:
            f.write(board)
        self.park_pointer()
        return board

    def cell_box(self, col0, col1, row0, row1):
        """(left, top, right, bottom) of the board cells between attach lines
        col0..col1 and row0..row1: a 10 by 9 homogeneous grid, 2 px apart,
        inside the window's border of 10 px."""
        width, height = self.geometry(self.board_window)
        cw = (width - 20 - 9 * 2) / 10.0
        rh = (height - 20 - 8 * 2) / 9.0
        return (int(10 + col0 * (cw + 2)), int(10 + row0 * (rh + 2)),
                int(10 + col1 * (cw + 2) - 2), int(10 + row1 * (rh + 2) - 2))

    def cell_centre(self, col0, col1, row0, row1):
        left, top, right, bottom = self.cell_box(col0, col1, row0, row1)
        return (left + right) // 2, (top + bottom) // 2

    # -- end -----------------------------------------------------------------

    def wait_exit(self, timeout=WAIT):
        try:
            timeout *= SLOWDOWN
            return self.kivo.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Timeout("kivo did not end within %.0f s\n%s" % (timeout, self.report()))

    def stdout(self):
        return self.read("e2e/stdout.txt")

    def stderr(self):
        return self.read("e2e/stderr.txt")

    def report(self):
        """What a failing test shows of the run."""
        def tail(text, n=40):
            return "\n".join(text.splitlines()[-n:])
        parts = ["working directory: " + self.dir]
        for title, name in (("stdout", "stdout.txt"), ("stderr", "stderr.txt"), ("calls", "calls.log")):
            try:
                parts.append("--- %s (last lines)\n%s" % (title, tail(self.read(os.path.join("e2e", name)))))
            except OSError:
                pass
        return "\n".join(parts)

    def cleanup(self):
        """Ends every process of the session, whatever state it is in."""
        self.release()
        if self.kivo and self.kivo.poll() is None:
            try:
                os.killpg(self.kivo.pid, signal.SIGKILL)
            except OSError:
                pass
            self.kivo.wait(10)
        for entry in self.calls():
            pid = entry.get("pid")
            if pid and _cwd_of(pid) == os.path.realpath(self.dir):
                try:
                    os.killpg(pid, signal.SIGKILL)
                except OSError:
                    try:
                        os.kill(pid, signal.SIGKILL)
                    except OSError:
                        pass
        if self.xvfb and self.xvfb.poll() is None:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(10)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
                self.xvfb.wait(10)
        for f in ("stdout_file", "stderr_file", "xvfb_log"):
            if hasattr(self, f):
                getattr(self, f).close()
        self.final_report = self.report()
        if os.environ.get("KIVO_E2E_KEEP") != "1":
            shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.cleanup()
        return False


def _cwd_of(pid):
    try:
        return os.path.realpath(os.readlink("/proc/%d/cwd" % pid))
    except OSError:
        return None


def parse_ppm(data):
    """(width, height, RGB bytes) of a binary PPM with 8-bit samples."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise ValueError("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos:pos + width * height * 3]


class SessionTest:
    """Mixin for unittest.TestCase: self.session() gives a Session that is
    cleaned up after the test, and whose run is shown when the test fails."""

    def session(self):
        s = Session(self.id().split(".")[-1])
        self.addCleanup(s.cleanup)
        self._sessions = getattr(self, "_sessions", []) + [s]
        return s

    def run(self, result=None):
        before = len(result.failures) + len(result.errors) if result else 0
        outcome = super().run(result)
        if result and len(result.failures) + len(result.errors) > before:
            for s in getattr(self, "_sessions", []):
                sys.stderr.write("\n" + getattr(s, "final_report", "") + "\n")
        return outcome

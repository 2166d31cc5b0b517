#!/usr/bin/env python3
"""The speech path, measured where the person hears it: a sound server of the
benchmark's own (pulseaudio with a null sink, in a private XDG_RUNTIME_DIR,
stopped at the end) whose monitor is read every 10 ms, so that it plays in
real time as a device does, and so that the benchmark hears when each sound
begins.

  speech_path_bench.py --runtime DIR [--before-runtime DIR] [--speaker PATH]
                       [--runs N] [--kivo PATH --before-kivo PATH --seconds S]

For each side (before: the speech scripts of --before-runtime, with
espeak-ng; after: those of --runtime with kivo-speak, --speaker, speaking by
itself; after+speaker: the same beside a persistent speaker, kivo-speak
--serve, as the board starts it) and for a letter, the function group's cue
and a sentence, N runs of the script as the board starts it: the processes a
run starts (itself included, counted with strace in a run of their own), the
wall time beyond the audio that it plays (the WAV it writes for
KIVO_SPEECH_WAV), the time to its first sound at the sink's monitor (the
monitor's 10 ms included, on both sides alike) and the CPU of the run's
whole process tree, the persistent speaker's CPU during the run included.

With --kivo and --before-kivo, each board in turn also scans S seconds
without a press on a private X server (tests/support/xvfb.py) with its own
scripts on the null sink: the cycle of the groups (from the onsets of sound
at the monitor: the period of their pattern) and the CPU per minute of the
board's whole process tree (utime + stime + cutime + cstime of the board,
and the same of every process below it that is still running, such as the
persistent speaker, which is waited for only when the board ends), of the
board alone and of the sound server (which neither tree holds).

KIVO_BENCH_TINY=1: one run each, no board; for the tests, which check that
it works, not how fast.
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, "tests", "support"))
import xvfb  # noqa: E402
from null_sink import NullSink  # noqa: E402

UTTERANCES = (("playit.sh", "b"), ("playit.sh", "tem,plate"), ("doneit.sh", "i-want-water-"))
TINY = os.environ.get("KIVO_BENCH_TINY") == "1"


def working_dir(runtime, whole=False):
    d = tempfile.mkdtemp(prefix="kivo-speech-")
    if whole:
        shutil.copytree(runtime, d, dirs_exist_ok=True, symlinks=True)
        shutil.rmtree(os.path.join(d, "users"), True)
    else:
        for name in ("playit.sh", "doneit.sh", "speech.conf"):
            shutil.copy2(os.path.join(runtime, name), d)
    return d


def audio_seconds(wd, script, arg, env):
    wav = os.path.join(wd, "length.wav")
    subprocess.run(["./" + script, arg], cwd=wd, env=dict(env, KIVO_SPEECH_WAV=wav), check=True,
                   stdin=subprocess.DEVNULL)
    with wave.open(wav) as w:
        seconds = w.getnframes() / float(w.getframerate())
    os.remove(wav)
    return seconds


def processes(wd, script, arg, env):
    """The processes a run starts, itself included (threads are not)."""
    if not shutil.which("strace"):
        return None
    trace = os.path.join(wd, "strace.txt")
    subprocess.run(["strace", "-f", "-qq", "-o", trace, "-e", "trace=fork,vfork,clone,clone3", "./" + script, arg],
                   cwd=wd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(trace) as f:
        calls = [line for line in f if "= " in line and "resumed" not in line or "resumed>" in line]
    os.remove(trace)
    started = sum(1 for line in calls if ("clone" in line and "CLONE_THREAD" not in line) or "fork(" in line)
    return 1 + started


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def one_run(sink, wd, script, arg, env):
    cpu0 = children_cpu()
    t0 = time.monotonic()
    subprocess.run(["./" + script, arg], cwd=wd, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    t1 = time.monotonic()
    cpu = children_cpu() - cpu0
    time.sleep(0.3)  # the monitor's last reads of this run
    first = sink.first_sound(t0, t1 + 0.05)
    return t1 - t0, None if first is None else first - t0, cpu


def median(v):
    v = [x for x in v if x is not None]
    return statistics.median(v) if v else float("nan")


class PersistentSpeaker:
    """kivo-speak --serve as the board starts it, its standard input a pipe
    that the benchmark holds. Its CPU is known to the microsecond once it has
    been waited for: what it used beyond a speaker that served nothing is
    shared out among the runs it served."""

    def __init__(self, speaker, env):
        self.speaker, self.env = os.path.abspath(speaker), env
        self.address = "@kivo-bench-speaker-%d" % os.getpid()
        self.idle = self._served(lambda: None)

    def _served(self, work):
        cpu0 = children_cpu()
        process = subprocess.Popen([self.speaker, "--serve", self.address], env=self.env, stdin=subprocess.PIPE,
                                   stdout=subprocess.DEVNULL, start_new_session=True)
        time.sleep(0.3)
        work_cpu0 = children_cpu()
        work()
        work_cpu = children_cpu() - work_cpu0
        process.stdin.close()
        process.wait(10)
        return children_cpu() - cpu0 - work_cpu

    def runs(self, count, run):
        """`count` results of run(), each with its share of the speaker's CPU."""
        results = []
        used = self._served(lambda: results.extend(run() for _ in range(count)))
        share = max(used - self.idle, 0) / count
        return [(wall, first, cpu + share) for wall, first, cpu in results]


def side_figures(sink, name, runtime, speaker, runs, persistent=False):
    env = dict(sink.env)
    if speaker:
        env["KIVO_SPEAK_PROGRAM"] = os.path.abspath(speaker)
    wd = working_dir(runtime)
    rows = []
    try:
        server = PersistentSpeaker(speaker, env) if persistent else None
        for script, arg in UTTERANCES:
            audio = audio_seconds(wd, script, arg, env)
            procs = processes(wd, script, arg, env)
            if server is None:
                results = [one_run(sink, wd, script, arg, env) for _ in range(runs)]
            else:
                env["KIVO_SPEAKER"] = server.address
                results = server.runs(runs, lambda: one_run(sink, wd, script, arg, env))
                del env["KIVO_SPEAKER"]
            rows.append((name, script, arg, audio, procs, median([r[0] for r in results]) - audio,
                         median([r[1] for r in results]), median([r[2] for r in results])))
    finally:
        shutil.rmtree(wd, True)
    return rows


def stat_fields(pid):
    """utime, stime, cutime and cstime of a process, in ticks."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return [int(fields[i]) for i in (11, 12, 13, 14)]


def live_children(pid):
    out = []
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                out += [int(c) for c in f.read().split()]
        except OSError:
            pass
    return out


def tree_total(pid):
    """The ticks of a process, of its waited-for children and of every process
    below it still running (not yet in its parent's cutime)."""
    try:
        total = sum(stat_fields(pid))
        children = live_children(pid)
    except OSError:
        return 0
    return total + sum(tree_total(c) for c in children)


def stat_ticks(pid):
    utime, stime = stat_fields(pid)[:2]
    return utime + stime, tree_total(pid)


def x(display, *args):
    return subprocess.run(list(args), env=dict(os.environ, DISPLAY=display), capture_output=True,
                          timeout=10).stdout.decode()


def wait_window(display, name, board):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if board.poll() is not None:
            raise RuntimeError("the board ended while waiting for %s" % name)
        ids = x(display, "xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", name).split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    raise RuntimeError("no window %s" % name)


def cycle_of(onsets):
    """The period of the pattern of onsets: the count of onsets a cycle that
    repeats most steadily, and the median time it takes."""
    best = None
    for count in range(5, 60):
        diffs = [onsets[i + count] - onsets[i] for i in range(len(onsets) - count)]
        if len(diffs) < count:
            break
        spread = statistics.pstdev(diffs)
        if best is None or spread < best[0]:
            best = (spread, count, statistics.median(diffs))
    return best


def board_figures(sink, display, name, kivo, runtime, speaker, seconds):
    env = dict(os.environ, **sink.env)
    env.pop("KIVO_SPEAK_PROGRAM", None)
    env.pop("KIVO_FALLBACK_CONF", None)
    wd = working_dir(runtime, whole=True)
    env.update({"DISPLAY": display, "HOME": wd, "NO_AT_BRIDGE": "1", "PATH": wd + os.pathsep + env["PATH"]})
    if speaker:
        env["KIVO_SPEAK_PROGRAM"] = os.path.abspath(speaker)
    out = open(os.path.join(wd, "kivo.out"), "w")
    board = subprocess.Popen([os.path.abspath(kivo)], cwd=wd, env=env, stdin=subprocess.DEVNULL, stdout=out,
                             stderr=out, start_new_session=True)
    try:
        login = wait_window(display, "^User Name$", board)
        time.sleep(0.3)
        width = int(x(display, "xdotool", "getwindowgeometry", "--shell", login).split("WIDTH=")[1].split()[0])
        x(display, "xdotool", "mousemove", "--window", login, str(width - 40), "275", "click", "1")
        wait_window(display, "^KIVO$", board)
        time.sleep(3)
        t0 = time.monotonic()
        own0, tree0 = stat_ticks(board.pid)
        server0 = sum(stat_fields(sink.server.pid)[:2])
        time.sleep(seconds)
        own1, tree1 = stat_ticks(board.pid)
        server1 = sum(stat_fields(sink.server.pid)[:2])
        t1 = time.monotonic()
    finally:
        os.killpg(board.pid, 9)
        board.wait()
        out.close()
        shutil.rmtree(wd, True)
    minutes = (t1 - t0) / 60
    tick_ms = 1000.0 / os.sysconf("SC_CLK_TCK")
    onsets = sink.onsets(t0, t1)
    cycle = cycle_of(onsets)
    return {"name": name, "cycle": cycle, "onsets_per_minute": len(onsets) / minutes,
            "tree_ms": (tree1 - tree0) * tick_ms / minutes, "own_ms": (own1 - own0) * tick_ms / minutes,
            "server_ms": (server1 - server0) * tick_ms / minutes}


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--runtime", required=True)
    p.add_argument("--speaker", help="kivo-speak for the scripts of --runtime")
    p.add_argument("--before-runtime")
    p.add_argument("--runs", type=int, default=10)
    p.add_argument("--kivo")
    p.add_argument("--before-kivo")
    p.add_argument("--seconds", type=int, default=180)
    a = p.parse_args()
    if not shutil.which("pulseaudio") or not shutil.which("parec"):
        print("KIVO-SKIP: pulseaudio and parec are needed (apt-get install pulseaudio pulseaudio-utils)")
        return 0
    runs = 1 if TINY else a.runs
    sink = NullSink()
    try:
        sides = [("after", a.runtime, a.speaker, False)]
        if a.speaker:
            sides.append(("after+speaker", a.runtime, a.speaker, True))
        if a.before_runtime:
            sides.insert(0, ("before", a.before_runtime, None, False))
        print("| side | run | audio s | processes a run | wall beyond audio ms | first sound ms | CPU ms |")
        print("|---|---|---:|---:|---:|---:|---:|")
        for name, runtime, speaker, persistent in sides:
            for row in side_figures(sink, name, runtime, speaker, runs, persistent):
                side, script, arg, audio, procs, beyond, first, cpu = row
                print("| %s | %s %s | %.3f | %s | %.1f | %.1f | %.1f |" % (
                    side, script, arg, audio, "?" if procs is None else procs, beyond * 1000, first * 1000,
                    cpu * 1000))
        sys.stdout.flush()
        if a.kivo and not TINY:
            server, display = xvfb.start(screen="1280x1024x24")
            try:
                boards = [("after", a.kivo, a.runtime, a.speaker)]
                if a.before_kivo:
                    boards.insert(0, ("before", a.before_kivo, a.before_runtime or a.runtime, None))
                print("\nThe board scanning %d s without a press:" % a.seconds)
                print("| side | cycle s | onsets a cycle | sounds a minute | tree CPU ms/min | board CPU ms/min |"
                      " sound server CPU ms/min |")
                print("|---|---:|---:|---:|---:|---:|---:|")
                for name, kivo, runtime, speaker in boards:
                    f = board_figures(sink, display, name, kivo, runtime, speaker, a.seconds)
                    cycle = f["cycle"] or (0, 0, float("nan"))
                    print("| %s | %.2f | %d | %.1f | %.0f | %.0f | %.0f |" % (
                        name, cycle[2], cycle[1], f["onsets_per_minute"], f["tree_ms"], f["own_ms"],
                        f["server_ms"]))
                    sys.stdout.flush()
            finally:
                xvfb.stop(server)
    finally:
        sink.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())

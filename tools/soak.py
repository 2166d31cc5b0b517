#!/usr/bin/env python3
"""Hours of scanning with a scripted press every few seconds.

The real board runs on a private X server, speaking either with the
stand-in speech of the end-to-end tests (every utterance lasting
--speech-ms) or, with --speaker, with the real speech scripts of the
runtime and that speaker (kivo-speak) playing to a sound server of the
soak's own (a null sink read in real time); a press goes to the
board window at a seeded random moment every --press-min to --press-max
seconds, whatever is on offer, so the board writes words and sentences,
erases, fills sentences and recalls them as a careless user would. Every
--sample-minutes the board's resident memory, its peak, its open
descriptors, its threads, its children, every process below it (with their
resident memory) and (with --speaker) the sounds heard since the last sample are written as one line,
and at the end the board must close with status 0 and its log must hold
only whole lines.

    KIVO_BIN=build/kivo KIVO_RUNTIME=runtime tools/soak.py --minutes 180 \
        --speaker build/kivo-speak --settings 'next 4;cue first'

Not part of ./test.sh: it is a campaign, run once and reported.
"""

import argparse
import os
import random
import shutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "support"))
from kivo_e2e import KIVO_RUNTIME, Session  # noqa: E402
from null_sink import NullSink  # noqa: E402


def status_fields(pid):
    fields = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return fields


def children(pid):
    """The board's own children, started from any of its threads."""
    found = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                found += len(f.read().split())
        except OSError:
            pass
    return found


def descendants(pid):
    """Every process below pid, however deep (a speech script and the
    speaker it became, the persistent speaker, a check left running)."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                pass
    found, frontier = [], [pid]
    while frontier:
        frontier = [child for child, parent in parents.items() if parent in frontier]
        found += frontier
    return found


def resident_kb(pids):
    total = 0
    for pid in pids:
        try:
            total += int(status_fields(pid)["VmRSS"].split()[0])
        except (OSError, KeyError, ValueError):
            pass
    return total


def sample(s, pid, started, presses, sounds):
    status = status_fields(pid)
    log = s.today_log("soak")
    log_bytes = os.path.getsize(log) if os.path.exists(log) else 0
    heard = "" if sounds is None else "  sounds %d" % sounds
    below = descendants(pid)
    return "%6.1f min  rss %s  peak %s  fds %d  threads %s  children %d  below %d (rss %d kB)  presses %d  log %d B%s" % (
        (time.monotonic() - started) / 60, status["VmRSS"], status["VmHWM"],
        len(os.listdir("/proc/%d/fd" % pid)), status["Threads"], children(pid), len(below), resident_kb(below),
        presses, log_bytes, heard)


def use_real_speech(s, speaker, sink):
    """The runtime's own speech scripts and voice settings in place of the
    stand-ins, with the speaker playing to the soak's sound server."""
    for name in ("playit.sh", "doneit.sh", "speech.conf"):
        shutil.copy2(os.path.join(KIVO_RUNTIME, name), s.path(name))
    s.environment.update({k: v for k, v in sink.env.items() if k not in ("PATH", "HOME", "LC_ALL")})
    s.environment["KIVO_SPEAK_PROGRAM"] = os.path.abspath(speaker)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=180)
    parser.add_argument("--sample-minutes", type=float, default=10)
    parser.add_argument("--press-min", type=float, default=2)
    parser.add_argument("--press-max", type=float, default=6)
    parser.add_argument("--speech-ms", type=int, default=300, help="the stand-in's length of an utterance")
    parser.add_argument("--speaker", help="real speech with this speaker (kivo-speak) on a null sink")
    parser.add_argument("--seed", type=int, default=20261221)
    parser.add_argument("--settings", default="", help="lines added to the user's aac.conf, e.g. 'next 4;cue first'")
    parser.add_argument("--out", default="-", help="file for the samples (default: standard output)")
    args = parser.parse_args()
    out = sys.stdout if args.out == "-" else open(args.out, "a", buffering=1)
    rng = random.Random(args.seed)

    sink = NullSink() if args.speaker else None
    s = Session("soak")
    try:
        s.write("e2e/speech-ms", "%d\n" % args.speech_ms)
        if sink:
            use_real_speech(s, args.speaker, sink)
        conf = s.read("aac.conf.default") + "".join(line.strip() + "\n" for line in args.settings.split(";") if line.strip())
        s.make_profiles(["soak"], conf)
        s.start()
        window = s.login("soak")
        pid = s.kivo.pid
        started = time.monotonic()
        end = started + args.minutes * 60
        next_sample = started
        presses = 0
        speech = "real speech with %s" % args.speaker if sink else "stand-in speech of %d ms" % args.speech_ms
        out.write("soak: board %d, seed %d, press every %.0f-%.0f s, %s, settings %r\n"
                  % (pid, args.seed, args.press_min, args.press_max, speech, args.settings))
        last_sample = started
        while True:
            now = time.monotonic()
            if now >= next_sample:
                sounds = len(sink.onsets(last_sample, now)) if sink else None
                out.write(sample(s, pid, started, presses, sounds) + "\n")
                last_sample = now
                next_sample += args.sample_minutes * 60
            if now >= end:
                break
            if s.kivo.poll() is not None:
                raise SystemExit("soak: the board ended by itself with status %d\n%s" % (s.kivo.returncode, s.report()))
            time.sleep(min(rng.uniform(args.press_min, args.press_max), max(0.0, end - now)))
            s.x("xdotool", "key", "--window", window, "space")
            presses += 1
        s.close(window)
        status = s.wait_exit(timeout=60)
        log = s.read(os.path.relpath(s.today_log("soak"), s.dir)) if os.path.exists(s.today_log("soak")) else ""
        whole = not log or log.endswith("\n")
        out.write("soak: closed with status %d; log %d lines, %s\n"
                  % (status, log.count("\n"), "whole" if whole else "ENDS IN A CUT LINE"))
        return 0 if status == 0 and whole else 1
    finally:
        s.cleanup()
        if sink:
            sink.stop()


if __name__ == "__main__":
    sys.exit(main())

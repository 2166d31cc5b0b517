#!/usr/bin/env python3
"""Hours of scanning with a scripted press every few seconds.

The real board runs on a private X server with the stand-in speech of the
end-to-end tests (every utterance lasting --speech-ms); a press goes to the
board window at a seeded random moment every --press-min to --press-max
seconds, whatever is on offer, so the board writes words and sentences,
erases, fills sentences and recalls them as a careless user would. Every
--sample-minutes the board's resident memory, its peak, its open
descriptors, its threads and its children are written as one line, and at
the end the board must close with status 0 and its log must hold only
whole lines.

    KIVO_BIN=build/kivo KIVO_RUNTIME=runtime tools/soak.py --minutes 180

Not part of ./test.sh: it is a campaign, run once and reported.
"""

import argparse
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from kivo_e2e import Session  # noqa: E402


def status_fields(pid):
    fields = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return fields


def children(pid):
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            return len(f.read().split())
    except OSError:
        return -1


def sample(s, pid, started, presses):
    status = status_fields(pid)
    log = s.today_log("soak")
    log_bytes = os.path.getsize(log) if os.path.exists(log) else 0
    return "%6.1f min  rss %s  peak %s  fds %d  threads %s  children %d  presses %d  log %d B" % (
        (time.monotonic() - started) / 60, status["VmRSS"], status["VmHWM"],
        len(os.listdir("/proc/%d/fd" % pid)), status["Threads"], children(pid), presses, log_bytes)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=180)
    parser.add_argument("--sample-minutes", type=float, default=10)
    parser.add_argument("--press-min", type=float, default=2)
    parser.add_argument("--press-max", type=float, default=6)
    parser.add_argument("--speech-ms", type=int, default=300)
    parser.add_argument("--seed", type=int, default=20261221)
    parser.add_argument("--settings", default="", help="lines added to the user's aac.conf, e.g. 'next 4;cue first'")
    parser.add_argument("--out", default="-", help="file for the samples (default: standard output)")
    args = parser.parse_args()
    out = sys.stdout if args.out == "-" else open(args.out, "a", buffering=1)
    rng = random.Random(args.seed)

    s = Session("soak")
    try:
        s.write("e2e/speech-ms", "%d\n" % args.speech_ms)
        conf = s.read("aac.conf.default") + "".join(line.strip() + "\n" for line in args.settings.split(";") if line.strip())
        s.make_profiles(["soak"], conf)
        s.start()
        window = s.login("soak")
        pid = s.kivo.pid
        started = time.monotonic()
        end = started + args.minutes * 60
        next_sample = started
        presses = 0
        out.write("soak: board %d, seed %d, press every %.0f-%.0f s, speech %d ms, settings %r\n"
                  % (pid, args.seed, args.press_min, args.press_max, args.speech_ms, args.settings))
        while True:
            now = time.monotonic()
            if now >= next_sample:
                out.write(sample(s, pid, started, presses) + "\n")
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


if __name__ == "__main__":
    sys.exit(main())

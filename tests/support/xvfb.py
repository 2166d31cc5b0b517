#!/usr/bin/env python3
"""The one way the tests and benchmarks start an X server of their own.

Xvfb chooses a free display number itself and reports it (-displayfd), so
servers started side by side never race for a number.

As a module: start(log) gives the running server and its display name.
As a program: xvfb.py [--screen WxHxD] -- COMMAND [ARG...] runs COMMAND with
DISPLAY naming a server of its own, ends the server afterwards, and exits
with COMMAND's status.
"""

import os
import select
import subprocess
import sys
import time

# How long the server may take to report its display, on a loaded machine.
START_LIMIT = 60.0


def start(log=subprocess.DEVNULL, screen="1024x768x24"):
    """Starts Xvfb; returns (process, display), display such as ":3"."""
    r, w = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(w), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
        pass_fds=(w,), stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    os.close(w)
    number = b""
    deadline = time.monotonic() + START_LIMIT
    try:
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([r], [], [], left)[0]:
                stop(server)
                raise RuntimeError("Xvfb did not report its display within %.0f s" % START_LIMIT)
            chunk = os.read(r, 32)
            if not chunk:
                stop(server)
                raise RuntimeError("Xvfb ended before it reported its display")
            number += chunk
    finally:
        os.close(r)
    return server, ":" + number.decode().strip()


def stop(server):
    if server.poll() is None:
        server.terminate()
        try:
            server.wait(10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait(10)


def main(argv):
    screen = "1024x768x24"
    if argv[:1] == ["--screen"]:
        screen, argv = argv[1], argv[2:]
    if argv[:1] != ["--"] or len(argv) < 2:
        sys.stderr.write("usage: xvfb.py [--screen WxHxD] -- COMMAND [ARG...]\n")
        return 2
    server, display = start(sys.stderr, screen)
    try:
        return subprocess.call(argv[1:], env=dict(os.environ, DISPLAY=display))
    finally:
        stop(server)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

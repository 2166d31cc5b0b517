"""Helpers for ending the program on purpose: processes left behind, a
clean.sh that does what the real one does, and a grep that can be held in
the middle of a prediction query.

The test process becomes a child subreaper, so that whatever the program
leaves running is re-parented to the test, where it can be found.
"""

import ctypes
import os
import shutil
import signal
import time

from kivo_e2e import wait_until

# The board's scratch files in its working directory.
SCRATCH_FILES = ("temp.txt", "res.txt", "res1.txt", "res2.txt", "let.txt", "resNo.txt",
                 "resultAt.txt", "size.txt", "fname.txt", "count.txt", "ref1.txt", "ref2.txt")

_PR_SET_CHILD_SUBREAPER = 36

CLEAN_STAND_IN = r'''#!/bin/sh
# Stand-in for clean.sh: records that it ran, then removes the scratch files
# as the real one does.
printf '{{"prog": "clean.sh", "argc": %s, "args": [], "pid": %s}}\n' "$#" "$$" >> '{ctl}/calls.log'
rm -f -- {scratch}
'''

# Holds while e2e/hold-PROG exists when it starts (the flag is used up), then
# does what the real program does.
HOLDING_STAND_IN = r'''#!/bin/sh
if [ -e '{ctl}/hold-{prog}' ]; then
    rm -f '{ctl}/hold-{prog}'
    printf '{{"prog": "{prog}", "argc": %s, "args": [], "pid": %s}}\n' "$#" "$$" >> '{ctl}/calls.log'
    echo {prog} >> '{ctl}/holding'
    i=0
    while [ ! -e '{ctl}/release' ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i + 1)); done
fi
exec {real} "$@"
'''

# The programs that can be held: grep runs only in the prediction query.
HELD_PROGRAMS = ("grep",)


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def _stat(pid):
    """(parent, state) of a process, or None when it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except (OSError, IndexError):
        return None
    return int(fields[1]), fields[0]


def _descendants(root):
    parents = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            stat = _stat(int(name))
            if stat and stat[1] != "Z":
                parents[int(name)] = stat[0]
    found, frontier = [], [root]
    while frontier:
        parent = frontier.pop()
        kids = [pid for pid, ppid in parents.items() if ppid == parent]
        found += kids
        frontier += kids
    return found


def leftovers(session, program=None):
    """Running processes under the test that are neither the X server (and
    what it runs) nor the program `program` itself (a Popen, or the
    session's own program)."""
    program = program or session.kivo
    spared = set()
    for proc in (session.xvfb, program):
        if proc is not None and proc.poll() is None:
            spared.add(proc.pid)
    if session.xvfb is not None:
        spared.update(_descendants(session.xvfb.pid))
    return [pid for pid in _descendants(os.getpid()) if pid not in spared]


def end_leftovers(session, program=None):
    """Kills what the program left running; their pids."""
    left = leftovers(session, program)
    for pid in left:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    wait_until(lambda: not leftovers(session, program), "the processes left behind to end", timeout=10)
    return left


def install_stand_ins(session):
    """A clean.sh that really cleans, and a grep that can be held."""
    session.write("clean.sh", CLEAN_STAND_IN.format(ctl=session.ctl, scratch=" ".join(SCRATCH_FILES)), mode=0o755)
    for prog in HELD_PROGRAMS:
        session.write("bin/" + prog, HOLDING_STAND_IN.format(ctl=session.ctl, prog=prog, real=shutil.which(prog)),
                      mode=0o755)


def hold_next_grep(session):
    open(os.path.join(session.ctl, "hold-grep"), "w").close()


def scratch_files_present(session):
    return [name for name in SCRATCH_FILES if session.exists(name)]


def settle(seconds=1.0):
    """Time for anything still running to write what it would."""
    time.sleep(seconds)

#!/usr/bin/env python3
"""Kills the settings window's save at random moments (kill -9) COUNT times:
after each kill aac.conf is whole (the old text or the new one), and after
the next open no temporary file of a save is left.

    save_kill_campaign.py LOOP-PROGRAM COUNT
"""

import os
import random
import signal
import subprocess
import sys
import tempfile
import time

OLD = "label1 ABC\ntime 2\n"
NEW = "label1 XYZ\ntime 3\n" + "\n" * (1 << 20)


def temporaries(folder):
    return [n for n in os.listdir(folder) if n.startswith(".aac.conf.")]


def main():
    loop, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(20270103)
    left_by_kills = set()
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "users", "ann")
        os.makedirs(folder)
        with open(os.path.join(folder, "aac.conf"), "w") as f:
            f.write(OLD)
        for kill in range(count):
            child = subprocess.Popen([loop, work, "ann", "save"])
            time.sleep(rng.uniform(0.0, 0.05))
            child.send_signal(signal.SIGKILL)
            child.wait()
            with open(os.path.join(folder, "aac.conf")) as f:
                text = f.read()
            if text not in (OLD, NEW):
                print("kill %d: aac.conf is not whole (%d bytes)" % (kill, len(text)))
                return 1
            left_by_kills.update(temporaries(folder))
            if rng.random() < 0.5:
                continue
            subprocess.run([loop, work, "ann", "open"], check=True)
            if temporaries(folder):
                print("kill %d: the open left %s" % (kill, temporaries(folder)))
                return 1
        subprocess.run([loop, work, "ann", "open"], check=True)
        if temporaries(folder):
            print("the last open left %s" % temporaries(folder))
            return 1
    print("%d kills during a save: aac.conf whole after each; %d temporary files left by the kills, "
          "none after the next open" % (count, len(left_by_kills)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""A sound server of the caller's own: pulseaudio with one null sink, in a
private XDG_RUNTIME_DIR, stopped at the end, whose monitor is read every
10 ms, so that it plays in real time as a device does and the caller hears
when each sound begins. `env` holds the variables a client needs to play
to it."""

import os
import shutil
import subprocess
import tempfile
import threading
import time

RATE = 22050
CHUNK = 220  # samples a read of the monitor: 10 ms
LOUD = 8  # a sample above this is sound (the voice's silence is exact zeros)


class NullSink:
    """pulseaudio with one null sink, and a reader of its monitor that notes
    when each 10 ms of it holds sound."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="kivo-pulse-")
        os.chmod(self.dir, 0o700)
        self.env = {"PATH": os.environ.get("PATH", os.defpath), "HOME": self.dir, "XDG_RUNTIME_DIR": self.dir,
                    "LC_ALL": "C"}
        self.log = open(os.path.join(self.dir, "pulseaudio.log"), "w")
        self.server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
             "-L", "module-null-sink sink_name=kivo_null", "-L", "module-native-protocol-unix auth-anonymous=1"],
            env=self.env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log, start_new_session=True)
        socket = os.path.join(self.dir, "pulse", "native")
        deadline = time.monotonic() + 20
        while not os.path.exists(socket):
            if self.server.poll() is not None or time.monotonic() > deadline:
                self.stop()
                raise RuntimeError("pulseaudio did not start; see its log")
            time.sleep(0.05)
        self.loud = []  # monotonic times of the reads that held sound
        self.reader = subprocess.Popen(
            ["parec", "--raw", "--format=s16le", "--channels=1", "--rate=%d" % RATE, "--latency-msec=10",
             "-d", "kivo_null.monitor"], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=self.log, start_new_session=True)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()
        time.sleep(1)

    def _read(self):
        out = self.reader.stdout
        while True:
            data = out.read(CHUNK * 2)
            if not data:
                return
            now = time.monotonic()
            samples = memoryview(data).cast("h") if len(data) % 2 == 0 else []
            if any(s > LOUD or s < -LOUD for s in samples):
                self.loud.append(now)

    def first_sound(self, since, until):
        for t in self.loud:
            if since <= t <= until:
                return t
        return None

    def onsets(self, since, until, silence=0.1):
        """The starts of sound after at least `silence` seconds without."""
        out, last = [], None
        for t in self.loud:
            if since <= t <= until and (last is None or t - last > silence):
                out.append(t)
            last = t
        return out

    def stop(self):
        for p in (getattr(self, "reader", None), self.server):
            if p is not None and p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self.log.close()
        shutil.rmtree(self.dir, True)

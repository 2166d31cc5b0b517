"""The speech scripts beside the board's persistent speaker (kivo-speak
--serve, started here as the board starts it: its standard input a pipe that
the test holds), on a sound server of the test's own whose null sink's
monitor tells when sound is played: a run ends only once its utterance has
been heard, a run that is killed stops its sound, speech.conf's settings take
effect at the next run, and without the speaker a run speaks by itself.

KIVO_RUNTIME names the runtime folder and KIVO_SPEAK the built kivo-speak
(CTest sets both)."""

import array
import itertools
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, "support"))
from null_sink import NullSink  # noqa: E402

RUNTIME = os.environ.get("KIVO_RUNTIME", os.path.join(HERE, os.pardir, os.pardir, "runtime"))
KIVO_SPEAK = os.environ.get("KIVO_SPEAK", "")
NEEDED = "KIVO-SKIP: needs KIVO_SPEAK (the built kivo-speak), pulseaudio and parec"
SENTENCE = "i-want-a-glass-of-water-and-then-i-want-to-go-out-into-the-garden-"
# The monitor is read every 10 ms; a read a little after the sound's end
# still holds its last samples.
MONITOR_SLACK = 0.06
addresses = itertools.count()


@unittest.skipUnless(KIVO_SPEAK and os.path.isfile(KIVO_SPEAK) and shutil.which("pulseaudio")
                     and shutil.which("parec"), NEEDED)
class PersistentSpeaker(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.sink = NullSink()
        # A null sink that has just been made plays its first sounds late
        # (pulseaudio 16: about two seconds after it was loaded); the tests
        # time what it plays afterwards.
        time.sleep(2)

    @classmethod
    def tearDownClass(cls):
        cls.sink.stop()

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="kivo-speaker-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        for name in ("playit.sh", "doneit.sh", "speech.conf"):
            shutil.copy2(os.path.join(RUNTIME, name), self.dir)
        os.symlink(os.path.abspath(KIVO_SPEAK), os.path.join(self.dir, "kivo-speak"))
        self.env = dict(self.sink.env)
        self.speaker = None
        self.start_speaker()
        self.addCleanup(self.stop_speaker)

    def start_speaker(self):
        self.stop_speaker()
        self.address = "@kivo-test-speaker-%d-%d" % (os.getpid(), next(addresses))
        self.speaker = subprocess.Popen([os.path.abspath(KIVO_SPEAK), "--serve", self.address], env=self.env,
                                        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, start_new_session=True)
        self.env["KIVO_SPEAKER"] = self.address
        time.sleep(0.3)

    def stop_speaker(self):
        if self.speaker is None:
            return
        self.speaker.stdin.close()
        try:
            self.speaker.wait(5)
        except subprocess.TimeoutExpired:
            self.speaker.kill()
            self.speaker.wait()

    def through_speaker_only(self):
        """kivo-speak copied alone into the folder: a run that did not go
        through the speaker could not speak at all."""
        link = os.path.join(self.dir, "kivo-speak")
        os.remove(link)
        shutil.copy2(os.path.abspath(KIVO_SPEAK), link)

    def set(self, **settings):
        with open(os.path.join(self.dir, "speech.conf"), "a") as f:
            for key, value in settings.items():
                f.write("%s=%s\n" % (key, value))

    def start(self, script, arg, env=None):
        return subprocess.Popen(["./" + script, arg], cwd=self.dir, env=env or self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)

    def run_script(self, script, arg, env=None):
        """(start, end) of one run, as the board waits for it."""
        t0 = time.monotonic()
        self.start(script, arg, env).wait(30)
        return t0, time.monotonic()

    def audio_seconds(self, script, arg):
        """The length of what the run plays: the WAV it writes (in a twin of
        the folder, where kivo-speak may speak by itself)."""
        twin = os.path.join(self.dir, "twin")
        if not os.path.isdir(twin):
            os.mkdir(twin)
            os.symlink(os.path.abspath(KIVO_SPEAK), os.path.join(twin, "kivo-speak"))
        for name in ("playit.sh", "doneit.sh", "speech.conf"):
            shutil.copy2(os.path.join(self.dir, name), twin)
        wav = os.path.join(twin, "length.wav")
        subprocess.run(["./" + script, arg], cwd=twin, env=dict(self.env, KIVO_SPEECH_WAV=wav), check=True)
        with wave.open(wav) as w:
            seconds = w.getnframes() / float(w.getframerate())
        os.remove(wav)
        return seconds

    def sound_during(self, since, until):
        time.sleep(0.2)  # the monitor's last reads
        return [t for t in self.sink.loud if since <= t <= until]

    def test_a_run_ends_once_its_utterance_has_been_heard(self):
        self.through_speaker_only()
        for script, arg in (("playit.sh", "b"), ("playit.sh", "tem,plate"), ("doneit.sh", "i-want-water-")):
            with self.subTest(script=script, arg=arg):
                audio = self.audio_seconds(script, arg)
                t0, t1 = self.run_script(script, arg)
                heard = self.sound_during(t0, t1 + 1)
                self.assertTrue(heard, "the speaker said nothing")
                self.assertLessEqual(heard[-1], t1 + MONITOR_SLACK, "sound went on after the run ended")
                # The run lasts its whole audio, the pause after it included.
                self.assertGreaterEqual(t1 - t0, audio - 0.02)

    def test_a_killed_run_stops_its_sound(self):
        self.through_speaker_only()
        run = self.start("doneit.sh", SENTENCE)
        time.sleep(1.0)
        os.killpg(run.pid, signal.SIGKILL)
        killed = time.monotonic()
        run.wait()
        after = self.sound_during(killed + 0.3, killed + 3)
        self.assertEqual(after, [], "the sound went on %.2f s after the kill" % (after[-1] - killed if after else 0))
        self.assertTrue(self.sound_during(killed - 1, killed), "it had spoken before the kill")
        # The speaker goes on with the next run.
        t0, t1 = self.run_script("playit.sh", "b")
        self.assertTrue(self.sound_during(t0, t1))

    def test_settings_take_effect_at_the_next_run(self):
        self.through_speaker_only()
        took = {}
        for name, settings in (("slow", {"SPEED": 80}), ("quick", {"SPEED": 300}),
                               ("long pause", {"SPEED": 300, "GAP_MS": 1500})):
            self.set(**settings)
            audio = self.audio_seconds("playit.sh", "i-want-water")
            t0, t1 = self.run_script("playit.sh", "i-want-water")
            took[name] = t1 - t0
            with self.subTest(name=name):
                self.assertAlmostEqual(took[name], audio, delta=0.15)
        self.assertGreater(took["slow"], took["quick"] + 0.5)
        self.assertAlmostEqual(took["long pause"] - took["quick"], 1.35, delta=0.15)

    def test_without_the_speaker_a_run_speaks_by_itself(self):
        audio = self.audio_seconds("playit.sh", "tem,plate")
        for case in ("no speaker at the address", "the speaker was killed"):
            with self.subTest(case=case):
                if case == "the speaker was killed":
                    self.start_speaker()
                    self.speaker.kill()
                    self.speaker.wait()
                else:
                    self.env["KIVO_SPEAKER"] = "@kivo-test-nobody-%d" % os.getpid()
                t0, t1 = self.run_script("playit.sh", "tem,plate")
                heard = self.sound_during(t0, t1 + 1)
                self.assertTrue(heard)
                self.assertLessEqual(heard[-1], t1 + MONITOR_SLACK)
                self.assertGreaterEqual(t1 - t0, audio - 0.02)

    def test_a_speaker_that_ends_mid_utterance_leaves_the_run_to_say_it(self):
        run = self.start("doneit.sh", SENTENCE)
        time.sleep(0.8)
        self.speaker.kill()
        killed = time.monotonic()
        run.wait(30)
        self.assertTrue(self.sound_during(killed + 0.5, time.monotonic()), "the run fell silent")

    @unittest.skipUnless(shutil.which("pactl"), "KIVO-SKIP: pactl is missing")
    def test_the_stereo_shift_reaches_the_speakers_open_stream(self):
        self.through_speaker_only()
        self.run_script("playit.sh", "b")  # the stream is open before the shift
        for side, silent in (("R", 0), ("L", 1)):
            with self.subTest(side=side):
                subprocess.run(["sh", os.path.join(RUNTIME, "steroshift"), side], env=self.env, check=True)
                recording = subprocess.Popen(["parec", "--raw", "--format=s16le", "--channels=2", "--rate=22050",
                                              "-d", "kivo_null.monitor"], env=self.env, stdout=subprocess.PIPE)
                time.sleep(0.3)
                self.run_script("playit.sh", "tem,plate")
                time.sleep(0.2)
                recording.terminate()
                data = recording.stdout.read()
                recording.wait()
                samples = array.array("h", data[:len(data) // 4 * 4])
                channels = (samples[0::2], samples[1::2])
                self.assertEqual(max(map(abs, channels[silent])), 0)
                self.assertGreater(max(map(abs, channels[1 - silent])), 1000)

    def test_the_speaker_ends_when_the_board_does(self):
        self.speaker.stdin.close()
        self.assertEqual(self.speaker.wait(2), 0)

    def test_the_check_and_wav_files_stay_the_runs_own(self):
        without = dict(self.env)
        del without["KIVO_SPEAKER"]
        for env in (self.env, without):
            rc = subprocess.run(["./playit.sh"], cwd=self.dir, env=dict(env, KIVO_SPEECH_CHECK="1")).returncode
            self.assertEqual(rc, 0)
        wavs = []
        for env in (self.env, without):
            wav = os.path.join(self.dir, "out.wav")
            self.run_script("playit.sh", "b", env=dict(env, KIVO_SPEECH_WAV=wav))
            with open(wav, "rb") as f:
                wavs.append(f.read())
        self.assertEqual(wavs[0], wavs[1])
        self.set(VOICE="xx-no-such-voice")
        rc = subprocess.run(["./playit.sh"], cwd=self.dir, env=dict(self.env, KIVO_SPEECH_CHECK="1")).returncode
        self.assertEqual(rc, 5)


if __name__ == "__main__":
    unittest.main()

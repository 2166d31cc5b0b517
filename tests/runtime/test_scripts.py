"""Tests of the shell scripts in runtime/ that the board runs from its
working directory: playit.sh and doneit.sh (speech), steroshift (sound to
one ear) and clean.sh (scratch files removed when the board closes).

Every test copies the scripts it needs into a fresh temporary directory and
runs them there, as the board does; runtime/ itself is only read.
KIVO_RUNTIME names the runtime folder (CTest sets it).
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest
import wave

RUNTIME = os.environ.get(
    "KIVO_RUNTIME",
    os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "runtime"))

SPEECH_SCRIPTS = ("playit.sh", "doneit.sh")

# Every form of argument the board sends to the speech scripts (None: no
# argument at all), and texts that try to reach a shell, espeak-ng's markup
# or its options.
BOARD_ARGUMENTS = (None, "a", "z", "7", "-", "-----", "-temp", "done", "template",
                   "tem,plate", "i-want-water-")
HOSTILE_ARGUMENTS = ("$(touch pwned)", "`touch pwned`", "a;touch pwned", '"quoted"',
                     "<speak>x</speak>", "[[h@l]]", b"\x81\x9a", "--help")
ALL_ARGUMENTS = BOARD_ARGUMENTS + HOSTILE_ARGUMENTS

# The board's scratch files, which clean.sh removes.
SCRATCH_FILES = ("temp.txt", "res.txt", "res1.txt", "res2.txt", "let.txt", "resNo.txt",
                 "resultAt.txt", "size.txt", "fname.txt", "count.txt", "ref1.txt", "ref2.txt")

# Printed by skipped tests; CTest reports them as skipped (SKIP_REGULAR_EXPRESSION).
NO_ESPEAK = "KIVO-SKIP: espeak-ng is not on PATH; install it to run the speech-to-WAV tests"
# The board's own speaker, built beside the board (CTest sets KIVO_SPEAK).
KIVO_SPEAK = os.environ.get("KIVO_SPEAK", "")
NO_SPEAKER = "KIVO-SKIP: KIVO_SPEAK does not name kivo-speak, or espeak-ng is missing"


def shown(arg):
    return "(no argument)" if arg is None else repr(arg)


def tree(root):
    """Every path under root (folders marked with a trailing /), with each
    file's content, so that a test can tell what a script changed."""
    found = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            if os.path.islink(path):
                found[rel] = "-> " + os.readlink(path)
            elif os.path.isdir(path):
                found[rel + "/"] = None
            else:
                with open(path, "rb") as f:
                    found[rel] = f.read()
    return found


def wav_frames(path):
    """(frames, seconds, silent) of a WAV file; raises if it is not one."""
    with wave.open(path, "rb") as w:
        frames = w.getnframes()
        data = w.readframes(frames)
        seconds = frames / float(w.getframerate())
    return frames, seconds, not data.strip(b"\x00")


class ScriptTest(unittest.TestCase):
    """A fresh working directory holding copies of the given runtime files,
    and an environment with no sound device in it."""

    files = ()

    def setUp(self):
        self.assertTrue(os.path.isdir(RUNTIME), "KIVO_RUNTIME does not name a folder: %r" % RUNTIME)
        self.dir = tempfile.mkdtemp(prefix="kivo-rt-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        for name in self.files:
            shutil.copy2(os.path.join(RUNTIME, name), os.path.join(self.dir, name))
        # An empty runtime folder: no sound server socket to be found.
        self.xdg = tempfile.mkdtemp(prefix="kivo-xdg-")
        self.addCleanup(shutil.rmtree, self.xdg, True)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("PULSE_SERVER", "KIVO_SPEECH_WAV", "KIVO_DONE", "KIVO_SPEAK_PROGRAM")}
        self.env["XDG_RUNTIME_DIR"] = self.xdg

    def run_script(self, script, arg=None, env=None, limit=30):
        """Runs ./script [arg] in the working directory as the board does;
        returns (exit status, seconds taken)."""
        argv = ["./" + script] + ([] if arg is None else [arg])
        start = time.monotonic()
        proc = subprocess.Popen(argv, cwd=self.dir, env=self.env if env is None else env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, start_new_session=True)
        try:
            out, _ = proc.communicate(timeout=limit)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, 9)
            proc.communicate()
            self.fail("%s %s still running after %d s" % (script, shown(arg), limit))
        finally:
            try:  # nothing the script started may outlive the test
                os.killpg(proc.pid, 9)
            except ProcessLookupError:
                pass
        self.last_output = out.decode("utf-8", "replace")
        return proc.returncode, time.monotonic() - start

    def assert_not_pwned(self, what):
        for folder in (self.dir, RUNTIME):
            self.assertFalse(os.path.lexists(os.path.join(folder, "pwned")),
                             "%s ran a command of its own in %s" % (what, folder))


class SpeechWithoutSound(ScriptTest):
    files = SPEECH_SCRIPTS + ("speech.conf",)

    def test_every_argument_exits_at_once_and_creates_nothing(self):
        # No sound server (empty XDG_RUNTIME_DIR, no PULSE_SERVER) and no
        # /dev/snd here: both scripts must say nothing and return at once.
        if any(os.path.exists(p) for p in ("/dev/snd", "/run/pulse/native", "/var/run/pulse/native")):
            self.skipTest("KIVO-SKIP: this machine has a sound device or system sound server")
        # A stand-in espeak-ng ahead of any real one records each call: with
        # nothing to play on, the scripts must not start it.
        bin_dir = tempfile.mkdtemp(prefix="kivo-bin-")
        self.addCleanup(shutil.rmtree, bin_dir, True)
        calls = os.path.join(bin_dir, "calls")
        with open(os.path.join(bin_dir, "espeak-ng"), "w") as f:
            f.write("#!/bin/sh\nprintf '%%s\\n' \"$*\" >>'%s'\n" % calls)
        os.chmod(os.path.join(bin_dir, "espeak-ng"), 0o755)
        env = dict(self.env, PATH=bin_dir + os.pathsep + self.env.get("PATH", os.defpath))
        before = tree(self.dir)
        for script in SPEECH_SCRIPTS:
            for arg in ALL_ARGUMENTS:
                with self.subTest(script=script, arg=shown(arg)):
                    rc, took = self.run_script(script, arg, env=env, limit=10)
                    self.assertEqual(rc, 0, self.last_output)
                    self.assertLess(took, 0.5, "took %.2f s with no sound device" % took)
                    self.assertEqual(tree(self.dir), before)
                    self.assert_not_pwned("%s %s" % (script, shown(arg)))
                    started = os.path.exists(calls)
                    if started:
                        os.remove(calls)
                    self.assertFalse(started, "espeak-ng started with no sound device")

    def test_without_espeak_ng_exits_at_once_even_when_asked_for_a_wav(self):
        # A PATH holding the shell and the tools the scripts use, but no
        # espeak-ng.
        bin_dir = tempfile.mkdtemp(prefix="kivo-bin-")
        self.addCleanup(shutil.rmtree, bin_dir, True)
        for tool in ("sh", "id", "tr", "sed", "timeout"):
            real = shutil.which(tool)
            self.assertIsNotNone(real, tool)
            os.symlink(real, os.path.join(bin_dir, tool))
        env = dict(self.env, PATH=bin_dir, KIVO_SPEECH_WAV="out.wav")
        before = tree(self.dir)
        for script in SPEECH_SCRIPTS:
            for arg in ("b", "i-want-water-", "$(touch pwned)"):
                with self.subTest(script=script, arg=shown(arg)):
                    rc, took = self.run_script(script, arg, env=env, limit=10)
                    self.assertEqual(rc, 0, self.last_output)
                    self.assertLess(took, 0.5, "took %.2f s without espeak-ng" % took)
                    self.assertEqual(tree(self.dir), before)
                    self.assert_not_pwned("%s %s" % (script, shown(arg)))


class SpeechCheck(ScriptTest):
    """KIVO_SPEECH_CHECK=1 playit.sh, which the board runs once at its start:
    an exit status that says whether speech can be heard, and nothing said."""
    files = SPEECH_SCRIPTS + ("speech.conf",)

    def stand_in_espeak(self, body):
        """A PATH whose espeak-ng is a stand-in that records its arguments
        and then runs `body`."""
        bin_dir = tempfile.mkdtemp(prefix="kivo-bin-")
        self.addCleanup(shutil.rmtree, bin_dir, True)
        self.espeak_calls = os.path.join(bin_dir, "calls")
        with open(os.path.join(bin_dir, "espeak-ng"), "w") as f:
            f.write("#!/bin/sh\nprintf '%%s\\n' \"$*\" >>'%s'\n%s\n" % (self.espeak_calls, body))
        os.chmod(os.path.join(bin_dir, "espeak-ng"), 0o755)
        return bin_dir + os.pathsep + self.env.get("PATH", os.defpath)

    def check(self, **env):
        before = tree(self.dir)
        rc, _ = self.run_script("playit.sh", env=dict(self.env, KIVO_SPEECH_CHECK="1", **env), limit=20)
        self.assertEqual(tree(self.dir), before, "the check makes no file")
        return rc

    def test_without_espeak_ng(self):
        bin_dir = tempfile.mkdtemp(prefix="kivo-bin-")
        self.addCleanup(shutil.rmtree, bin_dir, True)
        for tool in ("sh", "id", "tr", "sed", "timeout"):
            os.symlink(shutil.which(tool), os.path.join(bin_dir, tool))
        self.assertEqual(self.check(PATH=bin_dir), 3, self.last_output)

    def test_without_a_sound_device(self):
        if any(os.path.exists(p) for p in ("/dev/snd", "/run/pulse/native", "/var/run/pulse/native")):
            self.skipTest("KIVO-SKIP: this machine has a sound device or system sound server")
        self.assertEqual(self.check(PATH=self.stand_in_espeak("exit 0")), 4, self.last_output)
        self.assertFalse(os.path.exists(self.espeak_calls), "espeak-ng started with no sound device")

    def test_espeak_ng_that_fails_or_complains(self):
        # espeak-ng exits 0 when it cannot open the sound device, saying so
        # on its standard error.
        for body in ("exit 1", "echo 'error: No such file or directory' >&2"):
            with self.subTest(body=body):
                path = self.stand_in_espeak(body)
                self.assertEqual(self.check(PATH=path, KIVO_SPEECH_WAV="out.wav"), 5, self.last_output)

    def test_speech_that_can_be_heard_is_silent(self):
        path = self.stand_in_espeak("exit 0")
        self.assertEqual(self.check(PATH=path, KIVO_SPEECH_WAV="out.wav"), 0, self.last_output)
        with open(self.espeak_calls) as f:
            calls = f.read().splitlines()
        self.assertEqual(len(calls), 1)
        self.assertIn("-a 0", calls[0], "the check's sound is silent")


class SpeechStoppedByTheBoard(ScriptTest):
    """The board ends speech by killing the script's process group: the
    voice must be in that group, however long it would have spoken."""
    files = SPEECH_SCRIPTS + ("speech.conf",)

    def test_killing_the_scripts_group_ends_a_voice_that_never_ends(self):
        bin_dir = tempfile.mkdtemp(prefix="kivo-bin-")
        self.addCleanup(shutil.rmtree, bin_dir, True)
        pid_file = os.path.join(bin_dir, "voice.pid")
        with open(os.path.join(bin_dir, "espeak-ng"), "w") as f:
            f.write("#!/bin/sh\necho $$ > '%s.tmp'\nmv '%s.tmp' '%s'\nexec sleep 600\n"
                    % (pid_file, pid_file, pid_file))
        os.chmod(os.path.join(bin_dir, "espeak-ng"), 0o755)
        env = dict(self.env, PATH=bin_dir + os.pathsep + self.env.get("PATH", os.defpath),
                   KIVO_SPEECH_WAV="out.wav")
        for script in SPEECH_SCRIPTS:
            with self.subTest(script=script):
                if os.path.exists(pid_file):
                    os.remove(pid_file)
                proc = subprocess.Popen(["./" + script, "i-want-water-"], cwd=self.dir, env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)
                deadline = time.monotonic() + 10
                while not os.path.exists(pid_file) and time.monotonic() < deadline:
                    time.sleep(0.02)
                self.assertTrue(os.path.exists(pid_file), "the voice never started")
                with open(pid_file) as f:
                    voice = int(f.read())
                os.killpg(proc.pid, 9)
                proc.wait(10)
                ended = wait_for(lambda: not alive(voice), 5)
                if not ended:
                    os.kill(voice, 9)
                self.assertTrue(ended, "%s: the voice outlived the kill of the script's group" % script)


def alive(pid):
    """True while pid runs (a zombie waiting for its parent has ended)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def wait_for(predicate, seconds):
    deadline = time.monotonic() + seconds
    while not predicate():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.02)
    return True


@unittest.skipUnless(shutil.which("espeak-ng"), NO_ESPEAK)
class SpeechToWav(ScriptTest):
    files = SPEECH_SCRIPTS + ("speech.conf",)

    def speak(self, script, arg):
        """Speaks arg into out.wav; returns (frames, seconds, silent), or
        None when the script wrote no file."""
        wav = os.path.join(self.dir, "out.wav")
        if os.path.exists(wav):
            os.remove(wav)
        rc, _ = self.run_script(script, arg, env=dict(self.env, KIVO_SPEECH_WAV="out.wav"))
        self.assertEqual(rc, 0, self.last_output)
        if not os.path.exists(wav):
            return None
        try:
            return wav_frames(wav)
        except (wave.Error, EOFError) as e:
            self.fail("%s %s wrote an invalid WAV: %s" % (script, shown(arg), e))

    def set_conf(self, *lines, replace=None):
        """speech.conf as given, with extra lines, or with one setting's line
        replaced (replace=("SPEED", "300"))."""
        path = os.path.join(self.dir, "speech.conf")
        with open(path) as f:
            text = f.read().splitlines()
        if replace:
            key, value = replace
            hits = [i for i, l in enumerate(text) if l.startswith(key + "=")]
            self.assertEqual(len(hits), 1, "speech.conf has no single %s= line" % key)
            text[hits[0]] = "%s=%s" % replace
        with open(path, "w") as f:
            f.write("\n".join(text + list(lines)) + "\n")

    def test_letters_and_sentence_make_speech(self):
        results = {}
        for script in SPEECH_SCRIPTS:
            # One character is said by its name; & < > must survive the markup.
            for arg in ("b", "7", "#", "&", "<", ">", "template", "tem,plate", "i-want-water-"):
                with self.subTest(script=script, arg=arg):
                    result = self.speak(script, arg)
                    self.assertIsNotNone(result, "no WAV written")
                    frames, _, silent = result
                    self.assertGreater(frames, 0)
                    self.assertFalse(silent, "the WAV is silent")
                    results[script, arg] = frames
        for script in SPEECH_SCRIPTS:
            self.assertGreater(results[script, "i-want-water-"], results[script, "b"],
                               "%s: the sentence is not longer than the letter" % script)
            # "tem,plate" is read as the word "template".
            self.assertEqual(results[script, "tem,plate"], results[script, "template"], script)

    def test_nothing_to_say_writes_nothing_or_silence(self):
        for script in SPEECH_SCRIPTS:
            for arg in (None, "-", "-----", b"\x81\x9a"):
                with self.subTest(script=script, arg=shown(arg)):
                    result = self.speak(script, arg)
                    if result is not None:
                        frames, _, silent = result
                        self.assertTrue(frames == 0 or silent, "%d frames of sound" % frames)

    def test_hostile_text_is_spoken_as_plain_text(self):
        # Markup, phoneme codes, quotes and option dashes do not reach
        # espeak-ng: such a text sounds as its plain letters do.
        for hostile, plain in (("[[h@l]]", "hl"), ("<speak>x</speak>", "speakxspeak"),
                               ('"quoted"', "quoted"), ("--help", "help")):
            with self.subTest(text=hostile):
                self.assertEqual(self.speak("playit.sh", hostile), self.speak("playit.sh", plain))
        for script in SPEECH_SCRIPTS:
            for arg in HOSTILE_ARGUMENTS:
                with self.subTest(script=script, arg=shown(arg)):
                    before = tree(self.dir)
                    before.pop("out.wav", None)
                    self.speak(script, arg)
                    after = tree(self.dir)
                    after.pop("out.wav", None)
                    self.assertEqual(after, before)
                    self.assert_not_pwned("%s %s" % (script, shown(arg)))

    def test_finished_sentence_is_read_slower(self):
        _, item, _ = self.speak("playit.sh", "i-want-water-")
        _, done, _ = self.speak("doneit.sh", "i-want-water-")
        self.assertGreater(done, item * 1.1,
                           "doneit.sh %.2f s is not clearly longer than playit.sh %.2f s" % (done, item))

    def test_speed_setting(self):
        _, normal, _ = self.speak("playit.sh", "i-want-water-")
        self.set_conf(replace=("SPEED", "300"))
        _, fast, _ = self.speak("playit.sh", "i-want-water-")
        self.assertLess(fast, normal * 0.8,
                        "SPEED=300: %.2f s, default: %.2f s" % (fast, normal))

    def test_malicious_settings_are_ignored(self):
        default = {s: self.speak(s, "i-want-water-")[0] for s in SPEECH_SCRIPTS}
        self.set_conf("SPEED=$(touch pwned)", "VOICE=en;touch pwned", "PITCH=`touch pwned`",
                      "DONE_SPEED=1$(touch pwned)", "AMPLITUDE=-w /tmp/x", "touch pwned")
        for script in SPEECH_SCRIPTS:
            with self.subTest(script=script):
                result = self.speak(script, "i-want-water-")
                self.assert_not_pwned(script + " with a malicious speech.conf")
                self.assertIsNotNone(result, "no WAV written")
                # The bad lines are skipped: the sentence sounds as by default.
                self.assertEqual(result[0], default[script])


class SpeechThroughTheSpeaker(ScriptTest):
    """The scripts with a kivo-speak beside them: a stand-in that records
    its process and its argument vector. The scripts read speech.conf and
    make the text sayable with the shell alone, and become the speaker."""
    files = SPEECH_SCRIPTS + ("speech.conf",)

    def setUp(self):
        super().setUp()
        self.calls = os.path.join(self.dir, "speaker.calls")
        with open(os.path.join(self.dir, "kivo-speak"), "w") as f:
            f.write('#!/bin/sh\n{ echo "$$"; for a; do printf "%%s\\n" "$a"; done; } >"%s"\nexit ${KIVO_STAND_IN_STATUS:-0}\n'
                    % self.calls)
        os.chmod(os.path.join(self.dir, "kivo-speak"), 0o755)
        # A sound server's socket where the scripts look for one.
        self.socket = socket_at(os.path.join(self.xdg, "pulse", "native"))
        self.addCleanup(self.socket.close)

    def speaker_call(self, script, arg=None, env=None):
        """(the speaker's pid, its arguments, the script's pid) of one run,
        or None when the speaker was not started."""
        if os.path.exists(self.calls):
            os.remove(self.calls)
        argv = ["./" + script] + ([] if arg is None else [arg])
        proc = subprocess.Popen(argv, cwd=self.dir, env=env or self.env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        out, _ = proc.communicate(timeout=20)
        self.last_output = out.decode("utf-8", "replace")
        self.last_status = proc.returncode
        if not os.path.exists(self.calls):
            return None
        with open(self.calls) as f:
            lines = f.read().split("\n")[:-1]
        return int(lines[0]), lines[1:], proc.pid

    @staticmethod
    def options(args):
        """The speaker's options as a dict, and its text (after --)."""
        split = args.index("--")
        opts, i = {}, 0
        while i < split:
            if args[i] in ("--ssml", "--check"):
                opts[args[i]] = True
                i += 1
            else:
                opts[args[i]] = args[i + 1]
                i += 2
        return opts, args[split + 1] if split + 1 < len(args) else None

    def conf(self, *lines, newline="\n"):
        with open(os.path.join(self.dir, "speech.conf"), "w", newline="") as f:
            f.write(newline.join(lines) + newline)

    def test_a_run_is_the_shell_and_then_the_speaker_alone(self):
        # No program to be found on the search path but the shell (which
        # doneit.sh starts playit.sh with): the script reads, checks and
        # converts with the shell's builtins, and becomes the speaker.
        only_sh = tempfile.mkdtemp(prefix="kivo-sh-")
        self.addCleanup(shutil.rmtree, only_sh, True)
        os.symlink(shutil.which("sh"), os.path.join(only_sh, "sh"))
        env = dict(self.env, PATH=only_sh)
        for script in SPEECH_SCRIPTS:
            for arg in ("b", "i-want-water-", "tem,plate", "$(touch pwned)"):
                with self.subTest(script=script, arg=arg):
                    call = self.speaker_call(script, arg, env=env)
                    self.assertIsNotNone(call, "the speaker was not started: " + self.last_output)
                    speaker_pid, _, script_pid = call
                    self.assertEqual(speaker_pid, script_pid, "the speaker is not the script's own process (exec)")
                    self.assertEqual(self.last_status, 0)
                    self.assert_not_pwned(script)

    def test_settings_are_read_as_before(self):
        # What the shipped speech.conf gives, then lines as a carer may write
        # them: blanks, tabs and carriage returns anywhere, quotes, notes,
        # CRLF; values the scripts always refused stay refused.
        default = {"--voice": "en", "--speed": "150", "--pitch": "50", "--amplitude": "100", "--gap-ms": "150"}
        cases = (
            ((), {}),
            (("SPEED = 200 \r",), {"--speed": "200"}),
            (('  SPEED="180" # fast', "PITCH='70'"), {"--speed": "180", "--pitch": "70"}),
            (("SP EED=170", "VOICE=en-gb\r"), {"--speed": "170", "--voice": "en-gb"}),
            (("SPEED=1 6\t0",), {"--speed": "160"}),
            (("VOICE=\"en+f3\"", "PITCH=20#x"), {"--voice": "en+f3", "--pitch": "20"}),
            (("GAP_MS=\t40\r",), {"--gap-ms": "40"}),
            (("AMPLITUDE=-w /tmp/x", "SPEED=$(touch pwned)", "VOICE=en;touch pwned", "PITCH=`x`"), {}),
            (("SPEED=3\x0160", "SPEED=", "SPEED=\r", "GAP_MS=fast", "GAP_MS=-5", "PITCH"), {}),
            (("DONE_SPEED=90\tx", "SPEED 190", "#SPEED=190"), {}),
        )
        for lines, changed in cases:
            for newline in ("\n", "\r\n"):
                with self.subTest(lines=lines, newline=repr(newline)):
                    shutil.copy2(os.path.join(RUNTIME, "speech.conf"), os.path.join(self.dir, "speech.conf"))
                    with open(os.path.join(self.dir, "speech.conf"), "a", newline="") as f:
                        f.write("".join(line + newline for line in lines))
                    call = self.speaker_call("playit.sh", "b")
                    self.assertIsNotNone(call, self.last_output)
                    opts, _ = self.options(call[1])
                    expected = dict(default, **changed)
                    self.assertEqual({k: opts[k] for k in expected}, expected)
                    self.assert_not_pwned("speech.conf")

    def test_a_whole_crlf_file_is_read(self):
        self.conf("VOICE=en-us", "SPEED=175", "DONE_SPEED=100", "DONE_AMPLITUDE=190", newline="\r\n")
        opts, _ = self.options(self.speaker_call("doneit.sh", "i-want-water-")[1])
        self.assertEqual((opts["--voice"], opts["--speed"], opts["--amplitude"]), ("en-us", "100", "190"))

    def test_the_finished_sentence_keeps_its_own_speed_and_loudness(self):
        self.conf("SPEED=160", "AMPLITUDE=90", "DONE_SPEED=110", "DONE_AMPLITUDE=180", "GAP_MS=70")
        item, _ = self.options(self.speaker_call("playit.sh", "i-want-water-")[1])
        done, _ = self.options(self.speaker_call("doneit.sh", "i-want-water-")[1])
        self.assertEqual((item["--speed"], item["--amplitude"], item["--gap-ms"]), ("160", "90", "70"))
        self.assertEqual((done["--speed"], done["--amplitude"], done["--gap-ms"]), ("110", "180", "70"))

    def test_the_text_is_made_sayable_as_before(self):
        names = '<speak><say-as interpret-as="characters">%s</say-as></speak>'
        cases = (("b", names % "b", True), ("#", names % "#", True), ("&", names % "&amp;", True),
                 ("<", names % "&lt;", True), ("i-want-water-", "i want water", False),
                 ("tem,plate", "template", False), ("TEM,PLATE", "template", False), ("-temp", "temp", False),
                 ("[[h@l]]", "hl", False), ("<speak>x</speak>", "speakxspeak", False),
                 ('"quoted"', "quoted", False), ("--help", "help", False), ("a\tb\nc\rd", "a b c d", False),
                 ("don't  stop, now!", "don't stop, now!", False), ("x;y:z?", "x;y:z?", False),
                 ("-x-", names % "x", True), ("\x81\x9aok", "ok", False))
        for arg, text, ssml in cases:
            with self.subTest(arg=arg):
                opts, said = self.options(self.speaker_call("playit.sh", arg)[1])
                self.assertEqual(said, text)
                self.assertEqual("--ssml" in opts, ssml)
                self.assertEqual(int(opts["--limit"]), 20 + len(text.encode()))
        for arg in (None, "-", "-----", "\x81\x9a", "  "):
            with self.subTest(arg=shown(arg)):
                self.assertIsNone(self.speaker_call("playit.sh", arg), "the speaker started for nothing to say")

    def test_wav_goes_to_the_speaker(self):
        opts, _ = self.options(self.speaker_call("playit.sh", "b", env=dict(self.env, KIVO_SPEECH_WAV="x.wav"))[1])
        self.assertEqual(opts["--wav"], "x.wav")
        opts, _ = self.options(self.speaker_call("playit.sh", "b")[1])
        self.assertNotIn("--wav", opts)

    def test_the_check_answers_with_the_speakers_status(self):
        env = dict(self.env, KIVO_SPEECH_CHECK="1")
        for status in (0, 3, 5):
            with self.subTest(status=status):
                call = self.speaker_call("playit.sh", env=dict(env, KIVO_STAND_IN_STATUS=str(status)))
                self.assertEqual(self.last_status, status)
                opts, _ = self.options(call[1] + ["--"])
                self.assertTrue(opts.get("--check"))
        # No sound device: 4, without the speaker.
        self.socket.close()
        os.remove(os.path.join(self.xdg, "pulse", "native"))
        if not any(os.path.exists(p) for p in ("/dev/snd", "/run/pulse/native", "/var/run/pulse/native")):
            self.assertIsNone(self.speaker_call("playit.sh", env=env))
            self.assertEqual(self.last_status, 4)

    def test_a_changed_playit_is_used_as_it_is(self):
        # A carer's own playit.sh: the board runs it, and doneit.sh runs it
        # too, never the speaker in its place.
        with open(os.path.join(self.dir, "playit.sh"), "w") as f:
            f.write('#!/bin/sh\nprintf "%s %s\\n" "${KIVO_DONE-0}" "$1" >>mine.log\n')
        for script, arg in (("playit.sh", "b"), ("doneit.sh", "i-want-water-")):
            with self.subTest(script=script):
                self.assertIsNone(self.speaker_call(script, arg), "the speaker was started instead")
                self.assertEqual(self.last_status, 0)
        with open(os.path.join(self.dir, "mine.log")) as f:
            self.assertEqual(f.read().splitlines(), ["0 b", "1 i-want-water-"])

    def test_installed_speaker_named_by_the_launcher(self):
        moved = os.path.join(self.xdg, "speaker")
        shutil.move(os.path.join(self.dir, "kivo-speak"), moved)
        self.assertIsNotNone(self.speaker_call("playit.sh", "b", env=dict(self.env, KIVO_SPEAK_PROGRAM=moved)))
        for named in ("", self.dir, os.path.join(self.dir, "missing")):
            with self.subTest(named=named):
                env = dict(self.env, KIVO_SPEAK_PROGRAM=named, KIVO_SPEECH_WAV="out.wav",
                           PATH=tempfile.gettempdir())
                self.assertIsNone(self.speaker_call("playit.sh", "b", env=env))


def socket_at(path):
    import socket
    os.makedirs(os.path.dirname(path), exist_ok=True)
    s = socket.socket(socket.AF_UNIX)
    s.bind(path)
    return s


def samples_of(path):
    import array
    with wave.open(path, "rb") as w:
        data = array.array("h", w.readframes(w.getnframes()))
        return data, w.getframerate()


def audible(samples):
    loud = [i for i, s in enumerate(samples) if abs(s) > 8]
    return samples[loud[0]:loud[-1] + 1] if loud else samples[:0]


@unittest.skipUnless(KIVO_SPEAK and os.path.isfile(KIVO_SPEAK) and shutil.which("espeak-ng"), NO_SPEAKER)
class TrimmedSpeech(ScriptTest):
    """The real kivo-speak beside the scripts, writing WAV files, against
    espeak-ng's own through the same scripts without it."""
    files = SPEECH_SCRIPTS + ("speech.conf",)

    def wav(self, script, arg, speaker):
        target = os.path.join(self.dir, "kivo-speak")
        if speaker and not os.path.exists(target):
            os.symlink(os.path.abspath(KIVO_SPEAK), target)
        if not speaker and os.path.lexists(target):
            os.remove(target)
        out = os.path.join(self.dir, "out.wav")
        if os.path.exists(out):
            os.remove(out)
        rc, _ = self.run_script(script, arg, env=dict(self.env, KIVO_SPEECH_WAV="out.wav"))
        self.assertEqual(rc, 0, self.last_output)
        return samples_of(out)

    def set_gap(self, gap):
        with open(os.path.join(self.dir, "speech.conf"), "a") as f:
            f.write("GAP_MS=%d\n" % gap)

    def test_sound_kept_silence_gone_pause_as_set(self):
        for gap in (150, 0, 400):
            self.set_gap(gap)
            for script, arg in (("playit.sh", "b"), ("playit.sh", "w"), ("playit.sh", "tem,plate"),
                                ("doneit.sh", "i-want-water-")):
                with self.subTest(gap=gap, script=script, arg=arg):
                    untrimmed, rate = self.wav(script, arg, speaker=False)
                    trimmed, trimmed_rate = self.wav(script, arg, speaker=True)
                    self.assertEqual(trimmed_rate, rate)
                    sound = audible(untrimmed)
                    self.assertGreater(len(sound), rate // 10, "espeak-ng said nothing")
                    # The same sound, sample for sample, with no silence before it.
                    self.assertEqual(trimmed[:len(sound)], sound)
                    # Then exactly the pause, all of it silent.
                    pause = trimmed[len(sound):]
                    self.assertEqual(len(pause), gap * rate // 1000)
                    self.assertFalse(any(pause))
                    self.assertLess(len(trimmed), len(untrimmed))

    def test_the_check(self):
        env = dict(self.env, KIVO_SPEECH_CHECK="1", KIVO_SPEECH_WAV="out.wav")
        os.symlink(os.path.abspath(KIVO_SPEAK), os.path.join(self.dir, "kivo-speak"))
        before = tree(self.dir)
        rc, _ = self.run_script("playit.sh", env=env)
        self.assertEqual(rc, 0, self.last_output)
        self.assertEqual(tree(self.dir), before, "the check makes no file")
        with open(os.path.join(self.dir, "speech.conf"), "a") as f:
            f.write("VOICE=xx-no-such-voice\n")
        rc, _ = self.run_script("playit.sh", env=env)
        self.assertEqual(rc, 5, "a voice espeak-ng does not have")


class StereoShift(ScriptTest):
    files = ("steroshift",)

    def setUp(self):
        super().setUp()
        # PATH holds only this folder: the shell and the tools steroshift and
        # the stand-ins use; pactl and amixer only where a test puts them.
        self.bin = os.path.join(self.dir, "bin")
        os.mkdir(self.bin)
        for tool in ("sh", "timeout", "sleep"):
            real = shutil.which(tool)
            self.assertIsNotNone(real, tool)
            os.symlink(real, os.path.join(self.bin, tool))
        self.env = {"PATH": self.bin}

    def stand_in(self, name, then="exit 0"):
        """A stand-in for the mixer tool `name` that records its arguments;
        returns the file they go to."""
        log = os.path.join(self.dir, name + ".log")
        path = os.path.join(self.bin, name)
        with open(path, "w") as f:
            f.write("#!/bin/sh\nprintf '%%s\\n' \"$*\" >>'%s'\n%s\n" % (log, then))
        os.chmod(path, 0o755)
        return log

    @staticmethod
    def calls(log):
        if not os.path.exists(log):
            return []
        with open(log) as f:
            return f.read().splitlines()

    def test_no_mixer(self):
        for arg in ("R", "L", "X", None):
            with self.subTest(arg=shown(arg)):
                rc, took = self.run_script("steroshift", arg, limit=10)
                self.assertEqual(rc, 0, self.last_output)
                self.assertLess(took, 5)

    def test_pactl_moves_the_sound(self):
        pactl = self.stand_in("pactl")
        amixer = self.stand_in("amixer")
        for arg, expected in (("R", ["set-sink-volume @DEFAULT_SINK@ 0% 100%"]),
                              ("L", ["set-sink-volume @DEFAULT_SINK@ 100% 0%"]),
                              ("X", []), ("r", []), (None, [])):
            with self.subTest(arg=shown(arg)):
                for log in (pactl, amixer):
                    if os.path.exists(log):
                        os.remove(log)
                rc, took = self.run_script("steroshift", arg, limit=10)
                self.assertEqual(rc, 0, self.last_output)
                self.assertLess(took, 5)
                self.assertEqual(self.calls(pactl), expected)
                self.assertEqual(self.calls(amixer), [], "amixer used though pactl answered")

    def test_amixer_when_pactl_fails_or_is_missing(self):
        amixer = self.stand_in("amixer")
        for pactl_kind in ("failing", "missing"):
            if pactl_kind == "failing":
                self.stand_in("pactl", then="exit 1")
            else:
                os.remove(os.path.join(self.bin, "pactl"))
            for arg, expected in (("R", "-q set Master 0%,100%"), ("L", "-q set Master 100%,0%")):
                with self.subTest(pactl=pactl_kind, arg=arg):
                    if os.path.exists(amixer):
                        os.remove(amixer)
                    rc, _ = self.run_script("steroshift", arg, limit=10)
                    self.assertEqual(rc, 0, self.last_output)
                    self.assertEqual(self.calls(amixer), [expected])

    def test_stuck_pactl_is_given_up(self):
        pactl = self.stand_in("pactl", then="exec sleep 60")
        amixer = self.stand_in("amixer")
        rc, took = self.run_script("steroshift", "R", limit=15)
        self.assertEqual(rc, 0, self.last_output)
        self.assertLess(took, 3.5, "a stuck pactl held steroshift %.1f s" % took)
        self.assertEqual(self.calls(pactl), ["set-sink-volume @DEFAULT_SINK@ 0% 100%"])
        self.assertEqual(self.calls(amixer), [], "amixer tried after pactl was stuck")


class Clean(ScriptTest):
    files = ("clean.sh",)

    def make(self, rel, content=b"keep\n"):
        path = os.path.join(self.dir, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)

    def clean(self):
        start = time.monotonic()
        proc = subprocess.run(["sh", "clean.sh"], cwd=self.dir, env=self.env,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=10)
        self.assertLess(time.monotonic() - start, 5)
        self.assertEqual(proc.returncode, 0, proc.stderr)

    def test_removes_exactly_the_scratch_files(self):
        for rel in ("users/x/aac.conf", "aac.conf", "aac.conf.default", "dict/temp.txt",
                    "res.txt.bak", "res1.txt.d/res1.txt", "users/x/temp.txt"):
            self.make(rel, ("kept: %s\n" % rel).encode())
        keep = tree(self.dir)
        for name in SCRATCH_FILES:
            self.make(name, b"scratch\n")
        self.clean()
        self.assertEqual(tree(self.dir), keep)

    def test_a_scratch_name_that_is_a_link_loses_only_the_link(self):
        self.make("users/x/aac.conf")
        os.symlink("users/x/aac.conf", os.path.join(self.dir, "temp.txt"))
        os.symlink("users", os.path.join(self.dir, "res.txt"))
        keep = tree(self.dir)
        del keep["temp.txt"], keep["res.txt"]
        self.clean()
        self.assertFalse(os.path.lexists(os.path.join(self.dir, "temp.txt")))
        self.assertFalse(os.path.lexists(os.path.join(self.dir, "res.txt")))
        self.assertEqual(tree(self.dir), keep)

    def test_nothing_to_remove(self):
        self.make("aac.conf")
        keep = tree(self.dir)
        self.clean()
        self.assertEqual(tree(self.dir), keep)


TOOLS = os.path.join(RUNTIME, os.pardir, "tools")


class Launcher(unittest.TestCase):
    """The installed launcher (tools/kivo_launcher.sh.in) with
    prepare_workdir.sh and working_directory.sh, laid out as the package installs them, with a stand-in
    for the board that says where it was started; and run with any KIVO_HOME
    and without HOME."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="kivo-launcher-")
        self.addCleanup(shutil.rmtree, self.root, True)
        libexec = os.path.join(self.root, "libexec", "kivo")
        os.makedirs(os.path.join(self.root, "bin"))
        os.makedirs(libexec)
        shutil.copytree(RUNTIME, os.path.join(self.root, "share", "kivo"))
        with open(os.path.join(TOOLS, "kivo_launcher.sh.in")) as f:
            launcher = f.read().replace("@KIVO_SHARE_FROM_BIN@", "../share/kivo")
        self.launcher = os.path.join(self.root, "bin", "kivo")
        with open(self.launcher, "w") as f:
            f.write(launcher.replace("@KIVO_LIBEXEC_FROM_BIN@", "../libexec/kivo"))
        for script in ("prepare_workdir.sh", "working_directory.sh"):
            shutil.copy2(os.path.join(TOOLS, script), libexec)
        with open(os.path.join(libexec, "kivo"), "w") as f:
            f.write('#!/bin/sh\necho "started in $(pwd)"\n'
                    '[ -z "${KIVO_CANNOT_START:-}" ] || echo "only to say why"\n'
                    '[ -z "${KIVO_LAYOUT_TROUBLE:-}" ] || printf "to say: %s\\n" "$KIVO_LAYOUT_TROUBLE"\n')
        for program in (self.launcher, os.path.join(libexec, "kivo")):
            os.chmod(program, 0o755)
        self.cwd = os.path.join(self.root, "cwd")
        os.makedirs(self.cwd)

    def launch(self, **env):
        environment = {k: v for k, v in os.environ.items() if k not in ("HOME", "KIVO_HOME")}
        environment.update({k: v for k, v in env.items() if v is not None})
        proc = subprocess.run([self.launcher], cwd=self.cwd, env=environment, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        return proc.returncode, proc.stdout.decode(), proc.stderr.decode()

    def test_any_kivo_home_is_a_folder_name(self):
        for name in ("-odd", "--help", "-", "-n x", "--"):
            with self.subTest(kivo_home=name):
                status, out, err = self.launch(KIVO_HOME=name, HOME=self.root)
                workdir = os.path.realpath(os.path.join(self.cwd, name))
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(out, "started in %s\n" % workdir)
                self.assertTrue(os.path.isfile(os.path.join(workdir, "playit.sh")))

    def test_without_home(self):
        status, out, err = self.launch(KIVO_HOME=os.path.join(self.root, "work"))
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, "started in %s\n" % os.path.join(self.root, "work"))
        # Nowhere to run: the board is started in / only to say why.
        status, out, err = self.launch()
        said = "kivo: neither KIVO_HOME nor HOME is set; set KIVO_HOME to the working directory to use"
        self.assertEqual((status, out), (0, "started in /\nonly to say why\nto say: %s\n" % said))
        self.assertEqual(err, said + "\n")

    def test_a_lay_out_that_fails_for_every_file_still_starts_the_board(self):
        shipped = os.path.join(self.root, "share", "kivo", "dict")
        for i in range(3000):
            with open(os.path.join(shipped, "list-%04d-%s.txt" % (i, "x" * 100)), "w") as f:
                f.write("WORD\n")
        work = os.path.join(self.root, "work")
        os.makedirs(work)
        with open(os.path.join(work, "dict"), "w"):
            pass
        status, out, err = self.launch(KIVO_HOME=work, HOME=self.root)
        self.assertEqual(status, 0)
        self.assertGreater(err.count("prepare_workdir.sh: cannot copy dict/"), 3000)
        # The dialog's share: eleven lines and how many more there are.
        said = out.split("\n")
        self.assertEqual(said[0], "started in %s" % work)
        self.assertEqual(len(said), 2 + 12, out[:2000])
        self.assertRegex(said[-2], r"^and \d+ more on standard error$")

    def test_a_working_directory_that_cannot_be_made(self):
        blocker = os.path.join(self.root, "a-file")
        with open(blocker, "w"):
            pass
        status, out, err = self.launch(KIVO_HOME=os.path.join(blocker, "work"), HOME=self.root)
        self.assertEqual(status, 0)
        self.assertTrue(out.startswith("started in /\nonly to say why\nto say: prepare_workdir.sh: cannot make the "
                                       "working directory %s/work" % blocker), out)
        self.assertTrue(out.endswith("kivo: cannot enter the working directory %s/work\n" % blocker), out)
        self.assertIn("kivo: cannot enter the working directory", err)



class ProgressLauncher(unittest.TestCase):
    """The menu entry's launcher (tools/kivo_progress_launcher.sh.in) laid out
    as the package installs it, with a stand-in for kivo-progress that says
    what it was asked to open."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="kivo-progress-launcher-")
        self.addCleanup(shutil.rmtree, self.root, True)
        libexec = os.path.join(self.root, "libexec", "kivo")
        os.makedirs(os.path.join(self.root, "bin"))
        os.makedirs(libexec)
        with open(os.path.join(TOOLS, "kivo_progress_launcher.sh.in")) as f:
            launcher = f.read().replace("@KIVO_BIN_FROM_LIBEXEC@", "../../bin")
        self.launcher = os.path.join(libexec, "progress-launcher")
        with open(self.launcher, "w") as f:
            f.write(launcher)
        shutil.copy2(os.path.join(TOOLS, "working_directory.sh"), libexec)
        progress = os.path.join(self.root, "bin", "kivo-progress")
        with open(progress, "w") as f:
            f.write('#!/bin/sh\necho "opened $*"\n')
        for program in (self.launcher, progress):
            os.chmod(program, 0o755)

    def launch(self, **env):
        environment = {k: v for k, v in os.environ.items() if k not in ("HOME", "KIVO_HOME")}
        environment.update(env)
        proc = subprocess.run([self.launcher], cwd=self.root, env=environment, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=60)
        return proc.returncode, proc.stdout, proc.stderr

    def test_the_users_of_the_working_directory_or_none(self):
        cases = (
            ({"KIVO_HOME": "/k", "HOME": "/h"}, (0, "opened --users /k/users\n", "")),
            ({"HOME": "/h"}, (0, "opened --users /h/.local/share/kivo/users\n", "")),
            ({}, (1, "", "kivo-progress: neither KIVO_HOME nor HOME is set; set KIVO_HOME to the working "
                         "directory to use\n")),
        )
        for env, want in cases:
            with self.subTest(env=env):
                self.assertEqual(self.launch(**env), want)

if __name__ == "__main__":
    unittest.main()

"""The board's persistent speaker: the board starts kivo-speak --serve from
beside its speech scripts when it begins, hands its address to every speech
run (KIVO_SPEAKER), and stops and waits for it when it ends; a board that is
killed leaves no speaker behind, and one that has ended leaves the runs to
speak by themselves. The speaker here is a stand-in that records how it was
started and when it ended."""

import os
import signal
import time
import unittest

from kivo_e2e import SessionTest, wait_until

# Records its pid and arguments, lives as long as its standard input, then
# records its end.
SPEAKER_STAND_IN = """#!/bin/sh
printf '%s\\n' "$$" "$@" > "{ctl}/speaker.txt"
{body}
echo ended >> "{ctl}/speaker.txt"
"""
# Records what each speech run was given (the check at the start, before
# the speaker, aside), then speaks as the stand-in does.
PLAYIT_WRAPPER = """#!/bin/sh
[ "${{KIVO_SPEECH_CHECK-}}" = 1 ] || printf '%s\\n' "${{KIVO_SPEAKER-}}" >> "{ctl}/speaker-env.txt"
exec "{ctl}/scripts/playit.sh" "$@"
"""


class PersistentSpeaker(SessionTest, unittest.TestCase):

    def board(self, speaker_body="cat >/dev/null"):
        s = self.session()
        os.mkdir(s.path("e2e", "scripts"))
        os.rename(s.path("playit.sh"), s.path("e2e", "scripts", "playit.sh"))
        s.write("playit.sh", PLAYIT_WRAPPER.format(ctl=s.ctl), mode=0o755)
        s.write("kivo-speak", SPEAKER_STAND_IN.format(ctl=s.ctl, body=speaker_body), mode=0o755)
        s.start()
        s.login("ann")
        s.wait_spoken(lambda spoken: len(spoken) >= 3, "three items spoken")
        return s

    def speaker(self, s):
        lines = s.read("e2e/speaker.txt").splitlines()
        return int(lines[0]), lines[1:]

    def given(self, s):
        return s.read("e2e/speaker-env.txt").splitlines()

    def test_started_at_the_beginning_and_waited_for_at_the_end(self):
        s = self.board()
        pid, lines = self.speaker(s)
        self.assertEqual(lines[0], "--serve")
        address = lines[1]
        self.assertTrue(address.startswith("@kivo-speaker-"), address)
        self.assertEqual(set(self.given(s)), {address}, "every run is given the address")
        self.assertEqual(os.getpgid(pid), pid, "a group of its own")
        s.close(s.board_window)
        self.assertEqual(s.wait_exit(), 0)
        self.assertEqual(self.speaker(s)[1][-1], "ended")
        self.assertFalse(os.path.exists("/proc/%d" % pid))

    def test_a_killed_board_leaves_no_speaker(self):
        s = self.board()
        pid, _ = self.speaker(s)
        os.kill(s.kivo.pid, signal.SIGKILL)
        s.kivo.wait(10)
        wait_until(lambda: self.speaker(s)[1][-1] == "ended", "the speaker ended", timeout=5)

    def test_a_speaker_that_ended_leaves_the_runs_to_speak_by_themselves(self):
        s = self.board(speaker_body="exit 1")
        count = len(s.spoken())
        s.wait_spoken(lambda spoken: len(spoken) >= count + 3, "three more items spoken")
        self.assertEqual(self.given(s)[-2:], ["", ""])
        said = [line for line in s.stderr().splitlines() if "persistent speaker has ended" in line]
        self.assertEqual(len(said), 1, s.stderr())


if __name__ == "__main__":
    unittest.main()

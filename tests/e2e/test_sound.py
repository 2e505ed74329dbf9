#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The speaker as the real program records it: pitches and lengths of the
tones from the title's wrong key to the welcome panel's question, muted and
with sound on (the device looked for beside the game)."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sound_analysis import pitch, sounding_runs  # noqa: E402
from terminal_session import TerminalSession  # noqa: E402
from waits import settle  # noqa: E402

# (requested Hz, tone periods) in the order heard. Runs of one pitch are
# counted together, since the gap a counting pause leaves between them
# depends on the machine: twoNotesSame is 2 x 33 periods of 790 Hz.
RING_HIGH = [(1260, 33), (1530, 33)] * 3 + [(1260, 33)]
RING_LOW = [(260, 33), (430, 33)] * 3 + [(260, 33)]
WELCOME_CALL = [(285, 82), (390, 82)]
EXPECTED = RING_HIGH + [(790, 66)] + [(790, 66)] + WELCOME_CALL + WELCOME_CALL + RING_LOW


class Tones(unittest.TestCase):
    def test_wrong_key_notices_and_welcome_calls(self):
        for sound in (("--mute",), ()):
            with self.subTest(sound=sound or "on"):
                self.check_wrong_key_notices_and_welcome_calls(sound)

    def check_wrong_key_notices_and_welcome_calls(self, sound):
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "game.wav")
            with TerminalSession(args=(*sound, "--record", path)) as session:
                session.wait_for_text(22, 17, "S = TO SELECT A GAME")
                session.send("x")  # a wrong key: the high ring
                session.wait_for(lambda: session.text(21, 24, 1) == "*", what="the asterisks")
                settle(session, 0.6)
                session.send("S")
                session.wait_for_text(22, 34, " (HIT ANY KEY)")
                settle(session, 0.4)
                session.send(" ")
                session.wait_for_text(6, 28, "S E T")
                settle(session, 0.4)
                session.send("A")
                session.wait_for_text(20, 25, "     WHEN YOU START A GAME     ")
                session.send(" ")
                session.wait_for_text(20, 25, "  PLEASE LIMIT YOUR BETS FROM  ")
                session.send(" ")
                session.wait_for_text(20, 25, "     ARE YOU READY TO PLAY     ")
                session.send("N")
                session.wait_for_text(22, 28, "HIT ANY KEY TO RETURN TO DOS")
                session.send(" ")
                self.assertEqual(session.wait_for_exit(), 0)
            heard = sounding_runs(path)
        self.assertEqual(len(heard), len(EXPECTED), heard)
        for index, ((hertz, periods), (requested, length)) in enumerate(zip(heard, EXPECTED)):
            with self.subTest(tone=index, requested=requested):
                self.assertAlmostEqual(hertz, pitch(requested), delta=0.0003 * pitch(requested))
                self.assertAlmostEqual(periods, length, delta=0.5)


class SoundOn(unittest.TestCase):
    def test_a_refused_terminal_is_still_named(self):
        # The sound libraries' complaints are kept off the terminal while the
        # device is looked for; the game's own message must not be.
        with TerminalSession(term="bogus-term", args=()) as session:
            self.assertEqual(session.wait_for_exit(), 2)
            self.assertIn(b'zandorix: the terminal type "bogus-term" is not known', session.output)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The pace of a play in the real program against the headless host's exact
game time: from the lever's first click to the third reel's stop click, as
the game's own recording (--record) places them, with the wall clock frozen
so that the reels stop as on the headless host. A wait's late wake-ups must
not add up into the game's time."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frozen_play import (build_frozen_clock, click_span, exact_span, frozen_clock_env, play_in_terminal,  # noqa: E402
                         quit_after_the_play)
from sound_analysis import read_wav  # noqa: E402
from terminal_session import TerminalSession  # noqa: E402

# The bound on the pace held here, loose enough for a loaded machine and the
# sanitizers; the measures (measure_pace.py) tell the real figure.
PACE_TOLERANCE = 0.05


class PaceOfAPlay(unittest.TestCase):
    def test_the_lever_to_the_third_reel_stop_in_the_terminal(self):
        exact = exact_span()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "play.wav")
            with TerminalSession(args=("--mute", "--record", path),
                                 extra_env=frozen_clock_env(build_frozen_clock(folder))) as session:
                self.assertTrue(play_in_terminal(session), "the play was won: the clock was not frozen")
                quit_after_the_play(session)
                session.wait_for_text(22, 28, "HIT ANY KEY TO RETURN TO DOS", timeout=20)
                session.send(" ")
                self.assertEqual(session.wait_for_exit(timeout=20), 0)
            span = click_span(*read_wav(path))
        self.assertAlmostEqual(span, exact, delta=PACE_TOLERANCE * exact,
                               msg=f"{span:.4f} s against {exact:.4f} s ({100 * (span / exact - 1):+.1f} %)")


if __name__ == "__main__":
    unittest.main()

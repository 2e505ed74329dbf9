#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""A terminal that takes the program's output slowly, as over a slow remote
link, is shown fewer pictures, and the game keeps its time: a play typed
ahead takes as long on the clock as on a terminal that reads at once, and its
span from the lever's first click to the third reel's stop click in the
program's own recording (--record) is the headless host's. The recording is
in the game's time, which a terminal that held the game up would not move:
the clock shows such a hold. The wall clock is frozen, so that the reels
stop alike in every run."""

import os
import select
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frozen_play import PLAY_KEYS, build_frozen_clock, click_span, exact_span, frozen_clock_env  # noqa: E402
from sound_analysis import read_wav  # noqa: E402
from terminal_session import TerminalSession  # noqa: E402

# The rate of a slow link, and the most it takes at once after a quiet spell.
SLOW_BYTES_PER_SECOND = 20_000
SLOW_BURST_BYTES = 1_000
# After the play's keys, the results' key: the next bet, where Ctrl+C ends
# the program at once. Ctrl+C typed ahead would end it before the play.
TO_THE_NEXT_BET = PLAY_KEYS + " "
# Loose, for a shared machine: the way to the end is some 8 s, and the
# program before this held the game up by a quarter.
CLOCK_TOLERANCE = 0.10
SPAN_TOLERANCE = 0.05


class SlowTerminalSession(TerminalSession):
    """A session whose terminal reads the program's output at a fixed rate."""

    def __init__(self, bytes_per_second, **kwargs):
        super().__init__(**kwargs)
        self.rate = bytes_per_second
        self.budget = 0.0
        self.budget_at = time.monotonic()

    def _refill(self):
        now = time.monotonic()
        self.budget = min(SLOW_BURST_BYTES, self.budget + (now - self.budget_at) * self.rate)
        self.budget_at = now

    def pump(self, seconds):
        deadline = time.monotonic() + max(seconds, 0)
        while True:
            self._refill()
            if self.budget >= 1:
                ready, _, _ = select.select([self.master], [], [], max(0.0, deadline - time.monotonic()))
                if not ready:
                    return False
                try:
                    data = os.read(self.master, int(self.budget))
                except OSError:
                    return False
                self.budget -= len(data)
                self.output += data
                self.stream.feed(data)
                return bool(data)
            wait = (1 - self.budget) / self.rate
            if time.monotonic() + wait > deadline:
                time.sleep(max(0.0, deadline - time.monotonic()))
                return False
            time.sleep(wait)


def play_to_the_end(session_class, folder, environment, **kwargs):
    """Types a lost play of $100 and its way to the next bet at the title, with
    the sound recorded and the clock frozen by `environment`: the seconds
    from the keys to the program's end, and the recording's span from the
    lever's first click to the third stop."""
    path = os.path.join(folder, "play.wav")
    with session_class(args=("--mute", "--record", path), extra_env=environment, **kwargs) as session:
        session.wait_for_text(22, 17, "S = TO SELECT A GAME")
        start = time.monotonic()
        session.send(TO_THE_NEXT_BET)
        # The play's panel through the spin, then the next bet's.
        for panel in ("      YOUR CURRENT BET IS      ", "  IT IS TIME TO MAKE YOUR BET  "):
            session.wait_for_text(20, 25, panel, timeout=60, whole_frame=False)
        session.send("\x03")
        while session.process.poll() is None:
            if time.monotonic() - start > 60:
                raise AssertionError("the game did not come to its end; screen:\n" + "\n".join(session.screen.display))
            session.pump(0.01)
        took = time.monotonic() - start
        session.wait_for_exit()
    return took, click_span(*read_wav(path))


class SlowTerminal(unittest.TestCase):
    def test_a_slow_terminal_keeps_the_games_time(self):
        exact = exact_span()
        with tempfile.TemporaryDirectory() as folder:
            environment = frozen_clock_env(build_frozen_clock(folder))
            fast_took, _ = play_to_the_end(TerminalSession, folder, environment)
            slow_took, span = play_to_the_end(SlowTerminalSession, folder, environment,
                                              bytes_per_second=SLOW_BYTES_PER_SECOND)
        print(f"keys to the end: {slow_took:.3f} s at {SLOW_BYTES_PER_SECOND} bytes/s, {fast_took:.3f} s read at once "
              f"({(slow_took / fast_took - 1) * 100:+.2f} %); lever to third stop recorded: {span:.4f} s, "
              f"{exact:.4f} s on the headless host ({(span / exact - 1) * 100:+.2f} %)", file=sys.stderr)
        self.assertLess(abs(slow_took / fast_took - 1), CLOCK_TOLERANCE)
        self.assertLess(abs(span / exact - 1), SPAN_TOLERANCE)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Measures what a stop (SIGSTOP, a pause, SIGCONT) in the middle of a spin
does to the game's time: the recorded span from the lever's first click to
the last stop click, and the seconds from P to the program's end, for plays
without a stop and with one. A game that rushed to catch up after the stop
would record a shorter span.

Prints each figure with its unit; asserts nothing.

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/measure_stop_in_spin.py [--stop-seconds 3] [--runs 3]
"""

import argparse
import os
import signal
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frozen_play import build_frozen_clock, click_span, frozen_clock_env  # noqa: E402
from sound_analysis import read_wav  # noqa: E402
from terminal_session import TerminalSession, go_to_bet_entry  # noqa: E402
from waits import settle  # noqa: E402


def play(path, stop_seconds, environment):
    """A play of $100 recorded to `path`, stopped for `stop_seconds` half a
    second after P when that is more than 0: (seconds from P to the end,
    recorded seconds from the lever's first click to the last stop click)."""
    with TerminalSession(args=("--record", path), extra_env=environment) as session:
        go_to_bet_entry(session)
        session.send("100\r")
        session.wait_for_text(22, 71, "P = PLAY", timeout=30)
        settle(session, 1.0)
        start = time.monotonic()
        session.send("P 10\rQ ")
        stopped = stop_seconds <= 0
        while session.process.poll() is None:
            if not stopped and time.monotonic() - start > 0.5:
                session.process.send_signal(signal.SIGSTOP)
                time.sleep(stop_seconds)
                session.process.send_signal(signal.SIGCONT)
                stopped = True
            session.pump(0.01)
        took = time.monotonic() - start
        if session.wait_for_exit() != 0:
            raise AssertionError("the program did not end well")
    return took, click_span(*read_wav(path))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--stop-seconds", type=float, default=3.0)
    parser.add_argument("--runs", type=int, default=3)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "play.wav")
        # The wall clock frozen, so that every run is the same play.
        environment = frozen_clock_env(build_frozen_clock(directory))
        figures = {}
        for stop_seconds in (0.0, options.stop_seconds):
            figures[stop_seconds] = [play(path, stop_seconds, environment) for _ in range(options.runs)]
    for stop_seconds, runs in figures.items():
        took = statistics.median(run[0] for run in runs)
        span = statistics.median(run[1] for run in runs)
        print(f"stop of {stop_seconds:g} s: P to the end {took:.3f} s, lever to last stop recorded {span:.4f} s "
              f"(median of {len(runs)})")
    plain = statistics.median(run[1] for run in figures[0.0])
    stopped = statistics.median(run[1] for run in figures[options.stop_seconds])
    print(f"recorded span with the stop / without: {stopped / plain:.4f}")


if __name__ == "__main__":
    main()

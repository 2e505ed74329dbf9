#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Measures the time from starting the program to the first byte it writes
to its terminal, with sound on and with --mute: the median, the fastest and
the slowest of several runs each, the two kinds taking turns. Prints the
figures; asserts nothing.

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/measure_startup.py [RUNS]
"""

import os
import select
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_session import TerminalSession  # noqa: E402

KINDS = {"sound on": (), "--mute": ("--mute",)}


def first_output_ms(args):
    """Milliseconds from just before the fork to the first byte on the terminal."""
    start = time.perf_counter()
    with TerminalSession(args=args) as session:
        ready, _, _ = select.select([session.master], [], [], 10.0)
        if not ready:
            raise RuntimeError(f"no output within 10 s with {args}")
        return (time.perf_counter() - start) * 1000.0


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 15
    times = {kind: [] for kind in KINDS}
    for _ in range(runs):
        for kind, args in KINDS.items():
            times[kind].append(first_output_ms(args))
    for kind, measured in times.items():
        print(f"start-up to first output, {kind}: median {statistics.median(measured):.1f} ms "
              f"(fastest {min(measured):.1f}, slowest {max(measured):.1f}, {runs} runs)")


if __name__ == "__main__":
    main()

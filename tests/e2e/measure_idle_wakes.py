#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Measures how often the program in a pseudo-terminal wakes while it waits
for a key: the system calls of all its threads over a span, by strace, at
the still title, at its reminder of Caps Lock (whose asterisks blink) and at
the shareware notice; and the calls of one wake, to tell what wakes it.

Prints each figure with its unit; asserts nothing. With --sound the program
plays (run it with the XDG_RUNTIME_DIR of a sound server); else --mute.
With --steady, a steady screen: the reminder wakes no more than the still
title.

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/measure_idle_wakes.py [--sound] [--steady] \\
        [--seconds 5]
"""

import argparse
import functools
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from process_figures import strace, total_calls  # noqa: E402
from terminal_session import TerminalSession, screen_name  # noqa: E402
from waits import settle  # noqa: E402


def trace(session, seconds, options):
    """strace's output for the program over `seconds`, the terminal read
    meanwhile."""
    return strace(session.process.pid, seconds, options, functools.partial(settle, session))


def measure(session, where, seconds, settle_seconds):
    # The screen settles, its sound played and the device closed.
    settle(session, settle_seconds)
    summary = trace(session, seconds, ["-c"])
    calls = total_calls(summary)
    print(f"{where}: {calls} system calls in {seconds:g} s, {calls / seconds:.2f} a second")
    lines = [line for line in summary.splitlines() if re.match(r"^\s*\d", line)]
    for line in lines[:8]:
        print("   ", line)
    timed = trace(session, 2.0, ["-tt"])
    print(f"{where}: calls over 2 s, timed:")
    for line in timed.splitlines()[:30]:
        print("   ", line)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sound", action="store_true")
    parser.add_argument("--seconds", type=float, default=5.0)
    parser.add_argument("--settle-seconds", type=float, default=4.0)
    parser.add_argument("--steady", action="store_true")
    options = parser.parse_args()
    args = (() if options.sound else ("--mute",)) + (("--steady",) if options.steady else ())
    with TerminalSession(args=args) as session:
        session.wait_for(lambda: screen_name(session) == "title", timeout=20, what="the title")
        measure(session, "title", options.seconds, options.settle_seconds)
        session.send("x")
        session.wait_for(lambda: session.text(21, 24, 1) == "*", what="the reminder")
        measure(session, "the reminder's blinking asterisks", options.seconds, options.settle_seconds)
        session.send("S")
        session.wait_for(lambda: screen_name(session) == "shareware notice", what="the notice")
        measure(session, "shareware notice", options.seconds, options.settle_seconds)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Measures the terminal backend in a pseudo-terminal: the processor time the
game takes while it waits for a key, and the bytes it writes to the terminal
for one frame of the three-reel spin. Prints the figures; asserts nothing.

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/measure_terminal.py
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_session import TerminalSession, go_to_bet_entry  # noqa: E402

SECONDS_IDLE = 5.0
SPIN_FRAMES = 125  # the three-reel spin: 25 cycles of 5 frames


def cpu_seconds(pid):
    with open(f"/proc/{pid}/schedstat") as stat:
        return int(stat.read().split()[0]) / 1e9


def idle_share(session):
    """Share of one core used over SECONDS_IDLE, the screen being read meanwhile."""
    start_cpu, start = cpu_seconds(session.process.pid), time.monotonic()
    while time.monotonic() - start < SECONDS_IDLE:
        session.pump(0.05)
    return (cpu_seconds(session.process.pid) - start_cpu) / (time.monotonic() - start)


def timed_output(session, until, timeout=30):
    """(time, bytes) of every read until `until()` holds."""
    chunks = []
    deadline = time.monotonic() + timeout
    while not until() and time.monotonic() < deadline:
        before = len(session.output)
        session.pump(0.005)
        if len(session.output) > before:
            chunks.append((time.monotonic(), len(session.output) - before, bytes(session.output[before:])))
    return chunks


def main():
    with TerminalSession() as session:
        session.wait_for_text(22, 17, "S = TO SELECT A GAME")
        time.sleep(0.5)
        print(f"idle at the title's key wait: {100 * idle_share(session):.2f} % of a core")
        session.send("s")  # the wrong-key answer blinks
        session.wait_for_text(21, 24, "*")
        print(f"idle at the title's key wait, blinking: {100 * idle_share(session):.2f} % of a core")
        session.send("S A  Y")
        session.wait_for_text(20, 25, "  IT IS TIME TO MAKE YOUR BET  ", timeout=20)
        print(f"idle in the line entry: {100 * idle_share(session):.2f} % of a core")

        session.send("100\r")
        session.wait_for_text(22, 71, "P = PLAY")
        session.pump(0.5)
        session.send("P")
        # The three-reel spin ends when reel 1's face replaces its strip.
        chunks = timed_output(session, lambda: session.text(23, 72, 7) == "* KEY *")
        spin = [chunk for chunk in chunks if "░".encode() * 3 in chunk[2]]
        first = next(i for i, chunk in enumerate(chunks) if chunk in spin)
        # Reel 1's window is drawn only by the three-reel spin; its last present
        # ends that spin.
        reel1 = [i for i, chunk in enumerate(chunks) if b"\x1b[6;18H" in chunk[2] or b"\x1b[7;18H" in chunk[2]]
        last = reel1[-1] if reel1 else first
        spin_bytes = sum(chunk[1] for chunk in chunks[first:last + 1])
        seconds = chunks[last][0] - chunks[first][0]
        print(f"three-reel spin: {spin_bytes} bytes in {seconds:.2f} s, {last - first + 1} reads; "
              f"{spin_bytes / SPIN_FRAMES:.0f} bytes a frame over {SPIN_FRAMES} frames")


if __name__ == "__main__":
    main()

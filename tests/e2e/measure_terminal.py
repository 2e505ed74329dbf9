#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Measures the whole program in a pseudo-terminal, as a player meets it:

- start-up: from starting the program to the title fully drawn;
- the processor time it takes at each kind of key wait (all its threads);
- its resident memory with the cabinet on screen;
- key to echo in the line entry: from a digit written to the terminal to its
  echo read back;
- the spin's frames as the terminal sees them: the time between changes of
  reel 1's window, and the bytes written for the three-reel spin.

Prints each figure with its unit; asserts nothing. On a shared machine, run
it more than once and compare medians.

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/measure_terminal.py [--sound] [--idle-seconds 10] \\
        [--start-ups 5] [--echo-keys 100]
"""

import argparse
import os
import random
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from process_figures import cpu_seconds  # noqa: E402
from terminal_session import TerminalSession  # noqa: E402
from waits import settle  # noqa: E402

SPIN_FRAMES = 125  # the three-reel spin: 25 cycles of 5 frames
ENTRY_CELL = (22, 44)  # where the bet's first character is echoed
REEL1_ROWS, REEL1_COLUMNS = range(5, 12), range(18, 31)
BURST_GAP_SECONDS = 0.002
# The key waits before the cabinet: the key that leads to each, and the text
# that shows it is there.
PAGES_BEFORE_THE_CABINET = (
    ("s", 21, "*", "the title, its answer blinking"),
    ("I", 22, "(HIT ANY KEY)", "the shareware notice (any key)"),
    ("x", 6, "I N S T R U C T I O N S", "the instructions (any key)"),
    ("x", 11, "PLEASE MAKE YOUR SELECTION NOW", "the limit selection"),
)


def machine_description():
    model = "unknown processor"
    with open("/proc/cpuinfo") as cpuinfo:
        for line in cpuinfo:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    return f"{os.cpu_count()} processors ({model})"


def memory_kib(pid):
    """VmRSS and VmHWM from /proc, in KiB."""
    figures = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            key, _, value = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                figures[key] = int(value.split()[0])
    return figures["VmRSS"], figures["VmHWM"]


def spread(values, unit, scale=1.0):
    values = sorted(value * scale for value in values)
    if len(values) < 2:
        return "too few samples"
    deciles = statistics.quantiles(values, n=10)
    return (f"median {statistics.median(values):.2f} {unit}, 10th-90th percentile {deciles[0]:.2f}-{deciles[-1]:.2f} "
            f"{unit}, min {values[0]:.2f} {unit}, max {values[-1]:.2f} {unit} ({len(values)} samples)")


def row_text(session, row):
    return session.screen.display[row - 1]


def wait_for_row(session, row, text, timeout=30.0):
    session.wait_for(lambda: text in row_text(session, row), timeout, repr(text))


def idle_share(session, seconds):
    """Share of one core the program uses over `seconds`, its output read meanwhile."""
    pid = session.process.pid
    time.sleep(0.2)  # let the screen's own drawing end
    session.pump(0)
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    settle(session, seconds)
    return (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def report_idle(session, what, seconds):
    print(f"idle at {what}: {100 * idle_share(session, seconds):.2f} % of a core over {seconds:.0f} s", flush=True)


def start_up_seconds(args):
    """From the program's start to the last change of the title's picture."""
    started = time.monotonic()
    with TerminalSession(args=args) as session:
        changes = []
        session.wait_for_text(22, 17, "S = TO SELECT A GAME", whole_frame=False)
        settle_until = time.monotonic() + 1.0
        picture = "\n".join(session.screen.display)
        changes.append(time.monotonic())
        while time.monotonic() < settle_until:
            session.pump(0.01)
            now_picture = "\n".join(session.screen.display)
            if now_picture != picture:
                picture = now_picture
                changes.append(time.monotonic())
        return changes[-1] - started


def key_to_echo(session, keys):
    """Seconds from each digit written to its echo, then from Backspace to the
    blank; keys come at uneven moments, as typed."""
    pause = random.Random(1)
    digit_echoes, erase_echoes = [], []
    for index in range(keys):
        digit = str(index % 10)
        time.sleep(pause.uniform(0.02, 0.2))
        sent = time.monotonic()
        session.send(digit)
        session.wait_for(lambda: session.cell(*ENTRY_CELL).data == digit, 5, "the digit's echo", whole_frame=False)
        digit_echoes.append(time.monotonic() - sent)
        time.sleep(pause.uniform(0.02, 0.2))
        sent = time.monotonic()
        session.send(b"\x7f")
        session.wait_for(lambda: session.cell(*ENTRY_CELL).data == " ", 5, "the erased digit", whole_frame=False)
        erase_echoes.append(time.monotonic() - sent)
    return digit_echoes, erase_echoes


def reel1_picture(session):
    return tuple(session.text(row, REEL1_COLUMNS.start, len(REEL1_COLUMNS)) for row in REEL1_ROWS)


def three_reel_spin(session):
    """(time, picture, bytes written so far) at every change of reel 1's
    window from P to the key prompt after the results."""
    changes = []
    output_start = len(session.output)
    picture = reel1_picture(session)
    session.send("P")
    deadline = time.monotonic() + 60
    while session.text(23, 72, 7) != "* KEY *" and time.monotonic() < deadline:
        session.pump(0.005)
        now_picture = reel1_picture(session)
        if now_picture != picture:
            picture = now_picture
            changes.append((time.monotonic(), picture, len(session.output)))
    return changes, output_start


# The rows of the rolling strip in reel 1's window, and the five whole frames
# of one cycle: the strip moves down 2 rows a frame, 1 row between cycles.
STRIP_ROWS = {"top": "┌" + "─" * 11 + "┐", "body": "│" + "░" * 11 + "│", "bottom": "└" + "─" * 11 + "┘",
              "blank": " " * 13}
WHOLE_FRAMES = {tuple(STRIP_ROWS[name] for name in frame.split()) for frame in (
    "blank top body body body body body", "bottom blank blank top body body body",
    "body body bottom blank blank top body", "body body body body bottom blank blank",
    "top body body body body body bottom")}


def report_spin(changes, output_start):
    # The spin is the run of pictures made only of strip rows; before it the
    # faces' labels blink, after it reel 1's face is drawn.
    strip = [change for change in changes if all(row in STRIP_ROWS.values() for row in change[1])]
    # One present can reach the reader in several reads; the picture shown is
    # the one its burst of reads ends with.
    spin = [change for change, following in zip(strip, strip[1:] + [None])
            if following is None or following[0] - change[0] > BURST_GAP_SECONDS]
    if len(spin) < 2:
        print("spin frames: the spin was not seen", flush=True)
        return
    times = [when for when, _, _ in spin]
    intervals = [later - earlier for earlier, later in zip(times, times[1:])]
    torn = sum(1 for _, picture, _ in spin if picture not in WHOLE_FRAMES)
    print(f"spin as the terminal shows it: {len(spin)} pictures ({len(strip)} reads changed reel 1) for "
          f"{SPIN_FRAMES} frames, {torn} of them torn "
          f"(parts of two frames) over {times[-1] - times[0]:.2f} s; "
          f"interval {spread(intervals, 'ms', 1000)}", flush=True)
    spin_bytes = spin[-1][2] - output_start
    print(f"bytes from P to the spin's last picture (lever pull included): {spin_bytes}, "
          f"{spin_bytes / SPIN_FRAMES:.0f} a frame", flush=True)


def wait_for_line_entry(session):
    session.wait_for(lambda: not session.screen.cursor.hidden and
                     (session.screen.cursor.y + 1, session.screen.cursor.x + 1) == ENTRY_CELL,
                     timeout=30, what="the line entry")


def place_bet(session):
    session.send("100\r")
    wait_for_row(session, 22, "P = PLAY")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sound", action="store_true", help="play the sound instead of --mute")
    parser.add_argument("--idle-seconds", type=float, default=10.0, help="length of each idle measurement")
    parser.add_argument("--start-ups", type=int, default=5, help="start-ups to the title to time")
    parser.add_argument("--echo-keys", type=int, default=100, help="digits (and as many Backspaces) to time")
    options = parser.parse_args()
    args = () if options.sound else ("--mute",)
    seconds = options.idle_seconds

    print(f"machine: {machine_description()}; program {os.environ.get('ZANDORIX', 'zandorix')} "
          f"{' '.join(args) or '(with sound)'}", flush=True)
    start_ups = [start_up_seconds(args) for _ in range(options.start_ups)]
    print(f"start-up to the title fully drawn: {spread(start_ups, 'ms', 1000)}", flush=True)

    with TerminalSession(args=args) as session:
        session.wait_for_text(22, 17, "S = TO SELECT A GAME")
        report_idle(session, "the title", seconds)
        for key, row, text, what in PAGES_BEFORE_THE_CABINET:
            session.send(key)
            wait_for_row(session, row, text)
            report_idle(session, what, seconds)
        session.send("A")
        wait_for_row(session, 20, "WHEN YOU START A GAME")
        rss, hwm = memory_kib(session.process.pid)
        print(f"memory at the cabinet: VmRSS {rss} KiB, VmHWM {hwm} KiB", flush=True)
        session.send("  ")
        wait_for_row(session, 20, "ARE YOU READY TO PLAY")
        report_idle(session, "the welcome panel's question", seconds)
        session.send("Y")
        wait_for_line_entry(session)
        report_idle(session, "the line entry", seconds)
        digits, erasures = key_to_echo(session, options.echo_keys)
        print(f"key to echo in the line entry, a digit: {spread(digits, 'ms', 1000)}", flush=True)
        print(f"key to echo in the line entry, Backspace: {spread(erasures, 'ms', 1000)}", flush=True)
        place_bet(session)
        report_idle(session, "the play-or-quit prompt", seconds)

        changes, output_start = three_reel_spin(session)
        report_spin(changes, output_start)
        report_idle(session, "the results (any key)", seconds)

        session.send("x")
        wait_for_line_entry(session)
        place_bet(session)
        session.send("Q")
        wait_for_row(session, 18, "ZANDORIX  -  VERSION 1.0")
        report_idle(session, "the farewell screen", seconds)
        session.send("x")
        status = session.wait_for_exit()
        print(f"exit status after the farewell: {status}")


if __name__ == "__main__":
    main()

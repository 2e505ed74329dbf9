#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Measures the game's pace and its idle in the terminal and in the window
(on a virtual X display, Xvfb), with sound on:

- the span of a play from the lever's first click to the third reel's stop
  click, as heard: the program plays into a private PulseAudio server's null
  sink, whose monitor parec records; and as the game's own recording
  (--record) places them; each against the headless host's exact game time
  (play_tones). The wall clock is frozen at 12:00:17 (frozen_clock.c,
  preloaded) so that every run is the same lost play. Three runs each:
  median and range;
- the processor time the program takes (all its threads) idle at the silent
  title, with sound on and with --mute;
- its system calls a second at the still title (strace -c -f over 5 s),
  with --mute and with sound on.

Prints a table; asserts nothing. On a shared machine, compare medians.

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/measure_pace.py [--runs 3] [--idle-seconds 6]
"""

import argparse
import functools
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frozen_play import (build_frozen_clock, click_span, exact_span, frozen_clock_env, play_in_terminal,  # noqa: E402
                         play_in_window, quit_after_the_play)
from process_figures import cpu_seconds, system_calls_a_second  # noqa: E402
from screen_cells import TITLE_CELLS, shows  # noqa: E402
from sound_analysis import read_wav  # noqa: E402
from sound_server import RATE, PulseAudio  # noqa: E402
from terminal_session import TerminalSession  # noqa: E402
from waits import settle  # noqa: E402
from window_session import VirtualDisplay, WindowSession  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_PLAY_TONES = os.path.join(HERE, "..", "..", "build", "release", "tests", "e2e", "play_tones")
TRACE_SECONDS = 5
# How long the still title is left before it is measured: the title's own
# drawing done, and the sound's device closed after its second of silence.
SETTLE_SECONDS = 4
# The results show as the last click sounds; the sound server's own latency
# on top.
AFTER_THE_CLICKS_SECONDS = 1


def one_play(front_end, folder, env, display):
    """One play with sound on: (span heard, span recorded by the game)."""
    heard_path, wav_path = os.path.join(folder, "heard.wav"), os.path.join(folder, "play.wav")
    for path in (heard_path, wav_path):
        if os.path.exists(path):
            os.remove(path)
    with env["server"].record(heard_path) as recording:
        if front_end == "terminal":
            with TerminalSession(args=("--record", wav_path), extra_env=env["program"]) as session:
                lost = play_in_terminal(session)
                settle(session, AFTER_THE_CLICKS_SECONDS)
                heard = recording.stop()
                quit_after_the_play(session)
                session.wait_for_text(22, 28, "HIT ANY KEY TO RETURN TO DOS", timeout=20)
                session.send(" ")
                status = session.wait_for_exit(timeout=20)
        else:
            with WindowSession(display, ("--record", wav_path), extra_env=env["program"]) as session:
                lost = play_in_window(session)
                settle(session, AFTER_THE_CLICKS_SECONDS)
                heard = recording.stop()
                session.close_window()
                status = session.wait_for_exit(timeout=20)
    if status != 0 or not lost:
        raise RuntimeError(f"{front_end}: not the lost play that was asked for (status {status})")
    return click_span(heard, RATE), click_span(*read_wav(wav_path))


def idle_at_the_title(front_end, args, env, display, idle_seconds):
    """(CPU %, system calls a second) at the still title."""
    if front_end == "terminal":
        session = TerminalSession(args=args, extra_env=env)
        session.wait_for_text(22, 17, "S = TO SELECT A GAME")
    else:
        session = WindowSession(display, args, extra_env=env)
        session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
    with session:
        settle(session, SETTLE_SECONDS)
        pid = session.process.pid
        start, cpu_start = time.monotonic(), cpu_seconds(pid)
        settle(session, idle_seconds)
        cpu = 100 * (cpu_seconds(pid) - cpu_start) / (time.monotonic() - start)
        return cpu, system_calls_a_second(pid, TRACE_SECONDS, functools.partial(settle, session))


def span_cell(spans, exact):
    median = statistics.median(spans)
    return (f"{median:.4f} s {100 * (median / exact - 1):+.2f} % "
            f"[{100 * (min(spans) / exact - 1):+.2f} .. {100 * (max(spans) / exact - 1):+.2f}]")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--idle-seconds", type=float, default=6)
    parser.add_argument("--play-tones", default=os.environ.get("ZANDORIX_PLAY_TONES", DEFAULT_PLAY_TONES),
                        help="the headless host's play_tones (of any build: the game's time is the same)")
    options = parser.parse_args()
    exact = exact_span(options.play_tones)
    rows = {}
    with tempfile.TemporaryDirectory(prefix="zandorix-pace-") as folder, VirtualDisplay() as display:
        with PulseAudio(folder) as server:
            frozen = frozen_clock_env(build_frozen_clock(folder))
            env = {"server": server, "program": {**frozen, **server.env}}
            for front_end in ("terminal", "window"):
                plays = [one_play(front_end, folder, env, display) for _ in range(options.runs)]
                rows.setdefault("span heard (sound server)", {})[front_end] = span_cell([p[0] for p in plays], exact)
                rows.setdefault("span in the game's --record WAV", {})[front_end] = span_cell(
                    [p[1] for p in plays], exact)
                for name, args in (("sound on", ()), ("--mute", ("--mute",))):
                    cpu, calls = idle_at_the_title(front_end, args, server.env, display, options.idle_seconds)
                    rows.setdefault(f"CPU at the title, {name}", {})[front_end] = f"{cpu:.2f} %"
                    rows.setdefault(f"system calls at the title, {name}", {})[front_end] = f"{calls:.1f} a second"
    print(f"program: {os.path.abspath(os.environ.get('ZANDORIX', 'zandorix'))}")
    print(f"the lever's first click to the third reel stop on the headless host: {exact:.4f} s")
    print(f"spans: median, against the headless host's, [range] of {options.runs} runs")
    print(f"{'':36} {'terminal':38} window")
    for name, cells in rows.items():
        print(f"{name:36} {cells['terminal']:38} {cells['window']}")


if __name__ == "__main__":
    main()

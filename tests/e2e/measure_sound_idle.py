#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Measures the sound through a real sound server: a private PulseAudio
server with a null sink, started here. Prints the processor time the game
takes at the silent title, sound on and with --mute (the median of three
runs of 10 s each), and how much later the first tone after a silence is
heard on the sink's monitor than a tone played while the device is open,
against the game's own recording of the two (the monitor keeps time only
while something plays, so only the span between the two counts), and the
first ring's length as heard and as recorded. Asserts nothing.

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/measure_sound_idle.py
"""

import array
import os
import statistics
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from process_figures import cpu_seconds  # noqa: E402
from sound_server import RATE, PulseAudio  # noqa: E402
from terminal_session import TerminalSession  # noqa: E402
from waits import settle  # noqa: E402

LOUD = 500  # a sample this far from zero is sound


def onsets(samples, gap_samples):
    """The first loud sample of each sound that follows `gap_samples` of quiet."""
    found = []
    last = -gap_samples
    for index, value in enumerate(samples):
        if abs(value) > LOUD:
            if index - last >= gap_samples:
                found.append(index)
            last = index
    return found


def idle_cpu_percent(server, args):
    with TerminalSession(args=args, extra_env=server.env) as session:
        session.wait_for_text(22, 17, "S = TO SELECT A GAME")
        settle(session, 2.0)  # a second of silence closes the device
        before, start = cpu_seconds(session.process.pid), time.monotonic()
        settle(session, 10.0)
        return 100.0 * (cpu_seconds(session.process.pid) - before) / (time.monotonic() - start)


def sound_length(samples, onset, gap_samples):
    """From `onset` to the last loud sample before `gap_samples` of quiet."""
    last = onset
    for index in range(onset, len(samples)):
        if abs(samples[index]) > LOUD:
            last = index
        elif index - last >= gap_samples:
            break
    return last + 1 - onset


def first_tone_after_silence(server, directory):
    """The wrong key's ring after 3 s of silence, then again 1 s later while
    the device is open: (how much later the second is heard than recorded,
    relative to the first, in ms; the first's length heard and recorded in
    ms)."""
    path = os.path.join(directory, "ring.wav")
    with server.record(os.path.join(directory, "heard.wav")) as monitor:
        with TerminalSession(args=("--record", path), extra_env=server.env) as session:
            session.wait_for_text(22, 17, "S = TO SELECT A GAME")
            settle(session, 3.0)
            session.send("x")
            settle(session, 1.0)
            session.send("x")
            settle(session, 1.0)
            session.send("\x1b")
            settle(session, 0.3)
        heard = monitor.stop()
    with wave.open(path) as recording:
        recorded = array.array("h")
        recorded.frombytes(recording.readframes(recording.getnframes()))
    gap = RATE // 4
    heard_at, recorded_at = onsets(heard, gap), onsets(recorded, gap)
    if len(heard_at) < 2 or len(recorded_at) < 2:
        raise RuntimeError(f"rings heard {len(heard_at)}, recorded {len(recorded_at)}")
    later = ((heard_at[1] - heard_at[0]) - (recorded_at[1] - recorded_at[0])) * 1000.0 / RATE
    lengths = (sound_length(heard, heard_at[0], gap) * 1000.0 / RATE,
               sound_length(recorded, recorded_at[0], gap) * 1000.0 / RATE)
    return later, lengths


def main():
    with tempfile.TemporaryDirectory() as directory:
        with PulseAudio(directory) as server:
            for kind, args in (("sound on", ()), ("--mute", ("--mute",))):
                runs = [idle_cpu_percent(server, args) for _ in range(3)]
                print(f"silent title, {kind}: {statistics.median(runs):.2f} % of a core "
                      f"(runs {', '.join(f'{run:.2f}' for run in runs)})")
            later, (heard, recorded) = first_tone_after_silence(server, directory)
            print(f"a ring on the open device is heard {later:+.1f} ms later than the first one after "
                  f"3 s of silence, against the game's time")
            print(f"the first ring after the silence: {heard:.1f} ms heard, {recorded:.1f} ms recorded")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The speaker as the real program records it: pitches and lengths of the
tones from the title's wrong key to the welcome panel's question, muted and
with sound on (the device looked for beside the game)."""

import array
import os
import sys
import tempfile
import time
import unittest
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_session import TerminalSession  # noqa: E402

CLOCK = 1_193_180
PERIOD_SECONDS = 2048 / CLOCK


def pitch(frequency):
    """What the speaker sounds for a requested frequency: the clock over a
    whole-number divisor."""
    return CLOCK / (CLOCK // frequency)


# (requested Hz, tone periods) in the order heard. Runs of one pitch are
# counted together, since the gap a counting pause leaves between them
# depends on the machine: twoNotesSame is 2 x 33 periods of 790 Hz.
RING_HIGH = [(1260, 33), (1530, 33)] * 3 + [(1260, 33)]
RING_LOW = [(260, 33), (430, 33)] * 3 + [(260, 33)]
WELCOME_CALL = [(285, 82), (390, 82)]
EXPECTED = RING_HIGH + [(790, 66)] + [(790, 66)] + WELCOME_CALL + WELCOME_CALL + RING_LOW


def settle(session, seconds):
    """Lets `seconds` pass, reading the screen meanwhile (a single pump ends
    with the first output)."""
    deadline = time.monotonic() + seconds
    while (remaining := deadline - time.monotonic()) > 0:
        session.pump(remaining)


# The speaker's silences last a period (82 samples) or more, and the
# synthesiser writes them as zeros; no tone has so many zeros in a row.
SILENCE_SAMPLES = 40


def sounding_stretches(samples):
    """[(first, end)] of the sounds between silences, to the sample."""
    stretches = []
    first = None
    zeros = end = 0
    for index, value in enumerate(samples):
        if value != 0:
            if first is None:
                first = index
            zeros, end = 0, index + 1
        elif first is not None:
            zeros += 1
            if zeros >= SILENCE_SAMPLES:
                stretches.append((first, end))
                first = None
    if first is not None:
        stretches.append((first, end))
    return stretches


def crossings_between(samples, first, end):
    crossings = []
    for index in range(first + 1, end):
        previous, current = samples[index - 1], samples[index]
        if (previous < 0) != (current < 0) and abs(previous) + abs(current) > 300:
            crossings.append(index - 1 + previous / (previous - current))
    return crossings


def median(values):
    return sorted(values)[len(values) // 2]


def pitch_pieces(samples, first, end):
    """[(start, end, half-waves)] of a sound, split where the pitch changes.
    The wave keeps its phase through a change, so the half-wave that spans
    it is part old, part new: the change lies where the two parts make up
    one half-wave."""
    crossings = crossings_between(samples, first, end)
    pieces = []  # [half-waves, the crossing before the change's half-wave]
    halves = []
    for earlier, later in zip(crossings, crossings[1:]):
        gap = later - earlier
        if len(halves) >= 4:
            typical = median(halves[-6:])
            if abs(gap - typical) > 0.1 * typical + 0.8:
                pieces.append((halves, earlier))
                halves = [gap]
                continue
        halves.append(gap)
    pieces.append((halves, None))
    result = []
    start = first
    for (halves, change), (next_halves, _) in zip(pieces, pieces[1:] + [([], None)]):
        if change is None:
            result.append((start, end, halves))
            break
        old, new = median(halves[-6:]), median(next_halves[1:7] or next_halves)
        spanning = next_halves[0]
        into = (1 - spanning / new) / (1 / old - 1 / new) if old != new else spanning
        boundary = change + min(max(into, 0.0), spanning)
        result.append((start, boundary, halves))
        start = boundary
    return result


def sounding_runs(path):
    """[(Hz, periods sounding)] of a recording: a sound ends at a silence,
    a run at a change of pitch; runs of one pitch less than 0.1 s apart are
    counted together."""
    with wave.open(path) as recording:
        rate = recording.getframerate()
        samples = array.array("h")
        samples.frombytes(recording.readframes(recording.getnframes()))
    runs = []  # [Hz, periods, end in samples]
    for first, end in sounding_stretches(samples):
        for begin, finish, halves in pitch_pieces(samples, first, end):
            if len(halves) < 4:
                continue
            inner = halves[2:-2] if len(halves) > 8 else halves
            hertz = rate * len(inner) / (2 * sum(inner))
            periods = (finish - begin) / rate / PERIOD_SECONDS
            if runs and abs(runs[-1][0] - hertz) < 0.005 * hertz and begin - runs[-1][2] < 0.1 * rate:
                runs[-1][1] += periods
                runs[-1][2] = finish
            else:
                runs.append([hertz, periods, finish])
    return [(hertz, periods) for hertz, periods, _ in runs]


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

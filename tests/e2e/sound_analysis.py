# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The speaker's sound as a recording holds it, 16-bit mono: its sounds
between silences, each split where its pitch changes, and the runs of one
pitch with their lengths in the speaker's tone periods."""

import array
import struct
import wave

CLOCK = 1_193_180
PERIOD_SECONDS = 2048 / CLOCK


def pitch(frequency):
    """What the speaker sounds for a requested frequency: the clock over a
    whole-number divisor."""
    return CLOCK / (CLOCK // frequency)


def wav_is_complete(path):
    """Whether the RIFF and data sizes in a WAV file's header agree with the
    file's length: its writer finished it."""
    with open(path, "rb") as recording:
        data = recording.read()
    if len(data) < 44 or data[:4] != b"RIFF" or data[8:12] != b"WAVE" or data[36:40] != b"data":
        return False
    return (struct.unpack_from("<I", data, 4)[0] == len(data) - 8
            and struct.unpack_from("<I", data, 40)[0] == len(data) - 44)


def has_sounded(path):
    """Whether the recording so far holds a sample other than silence."""
    with open(path, "rb") as recording:
        return recording.read()[44:].strip(b"\0") != b""


def read_wav(path):
    """The samples of a 16-bit mono WAV file and its rate."""
    with wave.open(path) as recording:
        samples = array.array("h")
        samples.frombytes(recording.readframes(recording.getnframes()))
        return samples, recording.getframerate()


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
    samples, rate = read_wav(path)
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

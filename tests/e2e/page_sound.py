# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The web page's sound on its sample timeline: the tone player's periods of
2,048 cycles of the PC timer, at 48,000 samples a second."""

SAMPLE_RATE_HZ = 48_000
CYCLES_PER_PERIOD = 2048
TIMER_HZ = 1_193_180
# The reel stops' clicks: 13,000 Hz.
STOP_DIVISOR = TIMER_HZ // 13_000


def sample_at_period(period):
    """The sound's sample nearest the start of a tone period (halves up)."""
    return (period * CYCLES_PER_PERIOD * SAMPLE_RATE_HZ + TIMER_HZ // 2) // TIMER_HZ


def sample_of_period(period):
    """The start of a tone period on the sample timeline, in fractional samples."""
    return period * CYCLES_PER_PERIOD * SAMPLE_RATE_HZ / TIMER_HZ

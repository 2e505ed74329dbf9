# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""A play that is the same in every run: the wall clock frozen by a preloaded
library (frozen_clock.c, built with cc) so that the reels stop as on the
headless host, whose exact game time of the play play_tones gives; the
play's keys typed ahead at the title, and its clicks as a recording has
them."""

import os
import subprocess
import time

from screen_cells import KEY_PROMPT, TITLE_CELLS, shows
from sound_analysis import CLOCK, pitch_pieces, sounding_stretches

HERE = os.path.dirname(os.path.abspath(__file__))
PLAY_TONES = os.environ.get("ZANDORIX_PLAY_TONES", "play_tones")
# The reels stop on the time of day: at 12:00:17 the first play of $100 is lost.
FROZEN_AT = "12:00:17"
# The keys of that play: title, notice, limit A, the welcome panel, $100, P.
PLAY_KEYS = "S\rA \rY100\rP"
# The same keys as the window takes them, by their X names.
WINDOW_PLAY_KEYS = ("S", "Return", "A", "space", "Return", "Y", "1", "0", "0", "Return", "P")
WINNER = [(20, 15, "WINNER", 7, 0)]
LEVER_DIVISOR = CLOCK // 15000
REEL_STOP_DIVISOR = CLOCK // 13000


def build_frozen_clock(folder):
    """The preloaded library that freezes the wall clock (frozen_clock.c)."""
    library = os.path.join(folder, "frozen_clock.so")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", library, os.path.join(HERE, "frozen_clock.c"), "-ldl"],
                   check=True, timeout=60)
    return library


def frozen_clock_env(library):
    """The environment that runs the program with its wall clock frozen."""
    return {"LD_PRELOAD": library, "ZANDORIX_FROZEN_CLOCK": FROZEN_AT, "TZ": "UTC0",
            # The sanitizers' runtime would insist on coming before the library.
            "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"}


def exact_span(play_tones=PLAY_TONES):
    """Seconds of game time from the lever's first click to the third reel's
    stop click on the headless host."""
    output = subprocess.run([play_tones, PLAY_KEYS, FROZEN_AT], capture_output=True, text=True, check=True,
                            timeout=60).stdout
    starts = {LEVER_DIVISOR: [], REEL_STOP_DIVISOR: []}
    for line in output.splitlines():
        start, divisor, _ = line.split()
        starts.get(int(divisor), []).append(float(start))
    if not starts[LEVER_DIVISOR] or len(starts[REEL_STOP_DIVISOR]) != 3:
        raise AssertionError(f"not the lever's clicks and three reel stops: {output}")
    return starts[REEL_STOP_DIVISOR][2] - starts[LEVER_DIVISOR][0]


def click_span(samples, rate):
    """Seconds from the start of the lever's first click to the start of the
    third reel's stop click, as heard: each sound split where its pitch
    changes, the clicks told by their pitches. A piece of one pitch that
    goes on from where the one before ended is the same click, split by a
    wobble of the pitch heard."""
    onsets = {LEVER_DIVISOR: [], REEL_STOP_DIVISOR: []}
    previous = (None, None)  # the last piece's divisor and end
    for first, end in sounding_stretches(samples):
        for begin, finish, halves in pitch_pieces(samples, first, end):
            if len(halves) < 8:
                previous = (previous[0], finish)  # too short to tell: part of what it follows
                continue
            hertz = rate * (len(halves) - 4) / (2 * sum(halves[2:-2]))
            divisor = next((d for d in onsets if abs(hertz - CLOCK / d) < 0.01 * CLOCK / d), None)
            if divisor is not None and previous != (divisor, begin):
                onsets[divisor].append(begin / rate)
            previous = (divisor, finish)
    if not onsets[LEVER_DIVISOR] or len(onsets[REEL_STOP_DIVISOR]) < 3:
        raise AssertionError(f"the clicks were not heard: {onsets}")
    return onsets[REEL_STOP_DIVISOR][2] - onsets[LEVER_DIVISOR][0]


def play_in_terminal(session):
    """The play's keys typed ahead at the title, as the headless host has
    them: the game takes each at once, and its tones queue as they do there
    (a key that comes while the game waits for it starts what follows
    later against the tones still sounding). True when the play was lost,
    as it is with the clock frozen."""
    session.wait_for_text(22, 17, "S = TO SELECT A GAME")
    session.send(PLAY_KEYS)
    session.wait_for_text(23, 72, "* KEY *", timeout=30)
    return "WINNER" not in "\n".join(session.screen.display)


def quit_after_the_play(session):
    """From the play's results: the next bet, then Q for the farewell."""
    session.send(" ")
    session.wait_for_text(20, 25, "  IT IS TIME TO MAKE YOUR BET  ", timeout=20)
    session.send("10\r")
    session.wait_for_text(22, 71, "P = PLAY")
    session.send("Q")


def play_in_window(session, quiet_seconds=0):
    """The play's keys typed ahead at the window's title, as play_in_terminal
    types them; True when the play was lost. Each screenshot holds the X
    server up for some 30 ms, and the program's presents with it: with
    `quiet_seconds`, no screenshot is taken for that long after the keys."""
    session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
    session.keys(*WINDOW_PLAY_KEYS)
    time.sleep(quiet_seconds)
    picture = session.wait_for(lambda picture: shows(picture, KEY_PROMPT[:1]) or shows(picture, WINNER),
                               "the results", timeout=60)
    return not shows(picture, WINNER)

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Measures the sound of a whole play as the real program records it (sound
on, with --record): the bet's three rising tones and its note, the lever's
clicks, the reel stops' clicks and the results (the fog horn of a loss or
the WINNER sweep of a win), then a second bet and Q. Prints, for each run of
one pitch heard, its pitch against 1,193,180 / divisor (the divisor being the
one the game asks for nearest to it) and its length in tone periods against
the nearest whole number of the game's tones (runs of one pitch count
together). A length is exact where a silence bounds it and found to a
fraction of a period where the pitch changes. Asserts nothing.

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/measure_sound.py
"""

import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sound_analysis import CLOCK, sounding_runs  # noqa: E402
from terminal_session import TerminalSession, go_to_bet_entry  # noqa: E402
from waits import settle  # noqa: E402

# The tones on the way (the notice's pair, the welcome panel's calls and
# ring) and of a play, {requested Hz: periods of one tone}. The WINNER
# sweep's tones (550 to 2,000 Hz, 18 periods down to 4) are too short to be
# told apart by their zero crossings and are shown as they come.
PLAY_TONES = {790: 33, 260: 33, 430: 33, 195: 82, 285: 82, 390: 82, 1750: 66, 15000: 33, 13000: 66, 65: 330, 40: 660}


def periods_for(duration_ticks):
    """The speaker's tone rule: n = 22 d rounded half to even, then 3n / 2."""
    return round(duration_ticks * 22) * 3 // 2


def single(value):
    return struct.unpack("f", struct.pack("f", value))[0]


# The WINNER sweep: 550 to 2,000 Hz in steps of 10, each for 300 / pitch
# ticks, worked out in single precision as the game does.
SWEEP_PERIODS = sum(periods_for(single(300 / pitch)) for pitch in range(550, 2001, 10))


def play_once(path):
    """Plays one play to its results, then quits at the next bet; True on a win."""
    with TerminalSession(args=("--record", path)) as session:
        go_to_bet_entry(session)
        session.send("100\r")
        session.wait_for_text(22, 71, "P = PLAY")
        settle(session, 0.3)
        session.send("P")
        session.wait_for_text(23, 72, "* KEY *", timeout=30)
        won = "WINNER" in "".join(session.screen.display)
        settle(session, 2.0)  # the fog horn's 40 Hz tone lasts 1.1 s
        session.send(" ")
        session.wait_for_text(20, 25, "  IT IS TIME TO MAKE YOUR BET  ", timeout=20)
        session.send("100\r")
        session.wait_for_text(22, 71, "P = PLAY")
        settle(session, 0.3)
        session.send("Q")
        session.wait_for_text(22, 28, "HIT ANY KEY TO RETURN TO DOS", timeout=20)
        session.send(" ")
        if session.wait_for_exit() != 0:
            raise RuntimeError("the program did not end well")
        return won


def main():
    with tempfile.TemporaryDirectory() as directory:
        path = os.path.join(directory, "play.wav")
        won = play_once(path)
        runs = sounding_runs(path)
    print(f"a whole play ({'won' if won else 'lost'}), {len(runs)} runs of one pitch:")
    print("   heard Hz   asked Hz   divisor   clock/divisor   error ppm   periods   tones x periods   off")
    worst_ppm = worst_periods = 0.0
    for hertz, periods in runs:
        asked = min(PLAY_TONES, key=lambda f: abs(CLOCK / (CLOCK // f) - hertz))
        divisor = CLOCK // asked
        exact = CLOCK / divisor
        ppm = (hertz - exact) / exact * 1e6
        if abs(ppm) > 2000:  # the WINNER sweep, heard as one run
            sweeps = max(1, round(periods / SWEEP_PERIODS))
            print(f"{hertz:11.2f}   (sweep, mean pitch)                        {periods:9.2f}"
                  f"   {sweeps:3d} x {SWEEP_PERIODS} (sweep) {periods - sweeps * SWEEP_PERIODS:+5.2f}")
            continue
        tones = max(1, round(periods / PLAY_TONES[asked]))
        off = periods - tones * PLAY_TONES[asked]
        worst_ppm = max(worst_ppm, abs(ppm))
        worst_periods = max(worst_periods, abs(off))
        print(f"{hertz:11.2f} {asked:10d} {divisor:9d} {exact:15.2f} {ppm:11.1f} {periods:9.2f}"
              f"   {tones:3d} x {PLAY_TONES[asked]:<3d}        {off:+5.2f}")
    print(f"worst pitch error {worst_ppm:.0f} ppm; worst length off {worst_periods:.2f} periods")


if __name__ == "__main__":
    main()

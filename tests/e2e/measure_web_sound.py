#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Checks and measures the web page's sound in headless Chromium, driven
over the DevTools protocol, under the browser's own autoplay rule (the sound
starts only after a key or a click):

- after S at the title, the shareware notice's two 790 Hz notes of one clock
  tick each: each scheduled at the anchor plus its place on the sample
  timeline, and its samples a square wave at 790 Hz; and the limit
  selection's two, once the context has rested in the silence between;
- plays of $10 bets: from the lever's first click to the third reel's stop
  click, where each starts on the audio clock (its chunk's time plus its
  place in the chunk), against the game's time between them (the tones'
  periods, as the headless host's virtual time has them); the median error
  over --plays plays;
- the same span where the page is frozen by the browser (its lifecycle
  state set to frozen over DevTools, as a browser freezes a tab in the
  background) for three seconds once the first reel has stopped: each run
  a fresh page and one play, --frozen-runs runs, and their median. The
  audio clock stands still with the frozen page, so the span on it is the
  game's;
- the processor time of all the browser's processes over a stretch idle at
  the title before any key, at the shareware notice once its notes have
  sounded, and at the bet entry (the cursor blinking), with the figure of an
  empty page whose audio context runs, for comparison.

Prints each figure; exits 1 if a check fails.

    /usr/bin/python3 tests/e2e/measure_web_sound.py [--page build/web/page] [--idle-seconds 10] [--plays 3] \\
        [--frozen-runs 5]
"""

import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_pictures import wait_for_cells  # noqa: E402
from page_sound import (CYCLES_PER_PERIOD, SAMPLE_RATE_HZ, STOP_DIVISOR, TIMER_HZ, sample_at_period,  # noqa: E402
                        sample_of_period)
from process_figures import cpu_seconds  # noqa: E402
from screen_cells import ANY_RESULTS, BET_PANEL  # noqa: E402
from web_session import WebSession  # noqa: E402

# Room above the picture at its base size for the page's switches, so that
# it is shown whole as the screenshots read it.
TAB = (720, 600)


def idle_cpu(session, seconds):
    pids = session.browser.pids()
    before = cpu_seconds(*pids)
    time.sleep(seconds)
    return cpu_seconds(*pids) - before


def check_two_notes(session, pair, failures):
    """The game's pair-th (from 0) two 790 Hz notes, scheduled and heard."""
    sound = session.wait_for_script("""(() => {
        const s = window.zandorixSound;
        const notes = s.tones.filter(t => t.divisor === 1510).slice(2 * PAIR, 2 * PAIR + 2);
        if (notes.length < 2 || s.anchor === null) return null;
        const last = notes[1];
        const end = Math.round((last.startPeriod + last.periods) * 2048 * 48000 / 1193180);
        const heard = s.chunks.some(c => c.startSample + c.length >= end - 48);
        return heard ? {anchor: s.anchor, state: s.state, tones: notes,
                        chunks: s.chunks.map((c, i) => Object.assign({samples: Array.from(s.samples(i))}, c))}
                     : null;
    })()""".replace("PAIR", str(pair)), f"the notes of pair {pair + 1} scheduled and heard")
    print(f"pair {pair + 1}: context {sound['state']}, anchor (context time of game time 0): {sound['anchor']:.6f} s")
    anchor = sound["anchor"]
    first = sample_at_period(sound["tones"][0]["startPeriod"])
    for chunk in (c for c in sound["chunks"] if c["startSample"] + c["length"] > first):
        place = chunk["anchor"] + chunk["startSample"] / SAMPLE_RATE_HZ
        if abs(chunk["when"] - place) > 1e-6:
            failures.append(f"chunk at sample {chunk['startSample']} scheduled at {chunk['when']}, not {place}")
        if chunk["anchor"] != anchor:
            failures.append(f"chunk at sample {chunk['startSample']} placed by another anchor")
    for number, tone in enumerate(sound["tones"][:2], 1):
        start = sample_at_period(tone["startPeriod"])
        end = sample_at_period(tone["startPeriod"] + tone["periods"])
        samples = [0] * (end - start)
        first_heard = None
        for chunk in sound["chunks"]:
            for i, value in enumerate(chunk["samples"]):
                at = chunk["startSample"] + i - start
                if 0 <= at < len(samples):
                    samples[at] = value
                    if value != 0 and first_heard is None:
                        first_heard = chunk["startSample"] + i
        # Rising zero crossings, interpolated between samples.
        crossings = [i + a / (a - b) for i, (a, b) in enumerate(zip(samples, samples[1:])) if a < 0 <= b]
        rises = len(crossings)
        pitch = (rises - 1) * SAMPLE_RATE_HZ / (crossings[-1] - crossings[0]) if rises > 1 else 0.0
        when = anchor + start / SAMPLE_RATE_HZ
        print(f"note {number}: divisor {tone['divisor']}, {tone['periods']} periods from period "
              f"{tone['startPeriod']}: samples {start} to {end}, at context time {when:.6f} s; "
              f"first sound at sample {first_heard}, {rises} rising crossings "
              f"({pitch:.2f} Hz between the first and the last)")
        if first_heard is None or abs(first_heard - start) > 2:
            failures.append(f"note {number} is not heard from its first sample {start}")
        # The tone's periods of 2,048 timer cycles hold this many cycles of
        # its square wave (1,193,180 / 1,510 Hz, 790.2 Hz).
        if abs(rises - tone["periods"] * CYCLES_PER_PERIOD / tone["divisor"]) > 1:
            failures.append(f"note {number} has {rises} cycles")
        if abs(pitch - TIMER_HZ / tone["divisor"]) > 1:
            failures.append(f"note {number} sounds at {pitch:.2f} Hz")


LEVER_DIVISOR = 1_193_180 // 15_000
# Each play's tones from the lever's first click on, and the chunks then.
PLAY_SOUND = f"""(() => {{
    const s = window.zandorixSound;
    const lever = s.tones.filter(t => t.divisor === {LEVER_DIVISOR});
    const stops = s.tones.filter(t => t.divisor === {STOP_DIVISOR} && lever.length && t.startPeriod > lever[0].startPeriod);
    if (lever.length < 15 || stops.length < 3) return null;
    const end = (stops[2].startPeriod + stops[2].periods) * {CYCLES_PER_PERIOD * SAMPLE_RATE_HZ} / {TIMER_HZ};
    if (!s.chunks.some(c => c.startSample + c.length >= end - 48)) return null;
    return JSON.parse(JSON.stringify({{lever: lever[lever.length - 15], stop: stops[2], chunks: s.chunks}}));
}})()"""


def audio_place(tone, chunks):
    """Where a tone starts on the audio clock: its chunk's time plus its
    first sample's place in the chunk."""
    begin = sample_of_period(tone["startPeriod"])
    chunk = next(c for c in chunks if c["startSample"] <= begin + 1 < c["startSample"] + c["length"])
    return chunk["when"] + (begin - chunk["startSample"]) / SAMPLE_RATE_HZ


def lever_to_stop(sound):
    """Seconds from the lever's first click to the third stop's: (on the
    audio clock, of game time)."""
    game = (sound["stop"]["startPeriod"] - sound["lever"]["startPeriod"]) * CYCLES_PER_PERIOD / TIMER_HZ
    audio = audio_place(sound["stop"], sound["chunks"]) - audio_place(sound["lever"], sound["chunks"])
    return audio, game


def spin_timing(page, plays):
    """From the lever's first click to the third stop's, on the audio clock
    against the game's time, over `plays` plays of $10."""
    errors = []
    with WebSession(page, *TAB) as session:
        session.wait_for_script("typeof ZandorixPage !== 'undefined' && ZandorixPage.firstPictureMs > 0",
                                "the page's first picture")
        session.keys("S", " ", "A", " ", " ", "Y")
        for play in range(plays):
            wait_for_cells(session, [BET_PANEL], "the bet entry", timeout=30)
            session.evaluate("window.zandorixSound.tones.length = 0")
            session.keys("1", "0", "Enter")
            time.sleep(1.5)  # the bet's tones over: the lever's first click waits for none
            session.key("P")
            sound = session.wait_for_script(PLAY_SOUND, "the third reel's stop heard", timeout=30)
            audio, game = lever_to_stop(sound)
            errors.append(100 * (audio - game) / game)
            print(f"play {play + 1}: lever's first click to the third stop's: {audio:.4f} s on the audio clock, "
                  f"{game:.4f} s of game time, {errors[-1]:+.3f} %")
            wait_for_cells(session, ANY_RESULTS, "the results", timeout=30)
            session.key(" ")
    print(f"lever to the third stop on the audio clock against game time: median {statistics.median(errors):+.3f} % "
          f"over {plays} plays")


FROZEN_SECONDS = 3


def frozen_spans(page, runs):
    """From the lever's first click to the third stop's on the audio clock
    against the game's time, with the page frozen for FROZEN_SECONDS after
    the first stop, over `runs` fresh pages."""
    errors = []
    for run in range(runs):
        with WebSession(page, *TAB) as session:
            session.wait_for_script("typeof ZandorixPage !== 'undefined' && ZandorixPage.firstPictureMs > 0",
                                    "the page's first picture")
            session.keys("S", " ", "A", " ", " ", "Y")
            wait_for_cells(session, [BET_PANEL], "the bet entry", timeout=30)
            session.keys("1", "0", "Enter")
            time.sleep(1.5)  # as in spin_timing
            session.key("P")
            session.wait_for_script(f"zandorixSound.tones.some(t => t.divisor === {STOP_DIVISOR})",
                                    "the first reel's stop", timeout=30)
            session.devtools.call("Page.setWebLifecycleState", state="frozen")
            time.sleep(FROZEN_SECONDS)
            session.devtools.call("Page.setWebLifecycleState", state="active")
            # Back in front, as a player's tab comes back.
            session.devtools.call("Emulation.setFocusEmulationEnabled", enabled=True)
            sound = session.wait_for_script(PLAY_SOUND, "the third reel's stop heard", timeout=30)
        audio, game = lever_to_stop(sound)
        errors.append(100 * (audio - game) / game)
        print(f"frozen run {run + 1}: lever's first click to the third stop's: {audio:.4f} s on the audio clock, "
              f"{game:.4f} s of game time, {errors[-1]:+.3f} % ({1000 * (audio - game):+.1f} ms)")
    print(f"the same, the page frozen {FROZEN_SECONDS} s after the first stop: "
          f"median {statistics.median(errors):+.3f} % over {runs} runs ({min(errors):+.3f} to {max(errors):+.3f} %)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default="build/web/page")
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    parser.add_argument("--plays", type=int, default=3)
    parser.add_argument("--frozen-runs", type=int, default=5)
    arguments = parser.parse_args()
    failures = []
    spin_timing(os.path.abspath(arguments.page), arguments.plays)
    frozen_spans(os.path.abspath(arguments.page), arguments.frozen_runs)
    with WebSession(os.path.abspath(arguments.page), *TAB) as session:
        session.wait_for_script("typeof ZandorixPage !== 'undefined' && ZandorixPage.firstPictureMs > 0",
                                "the page's first picture")
        print(f"before any key: context {session.evaluate('window.zandorixSound.state')}")
        time.sleep(1)
        title = idle_cpu(session, arguments.idle_seconds)
        session.key("S")  # the first key: the sound may start
        check_two_notes(session, 0, failures)
        time.sleep(5)
        notice = idle_cpu(session, arguments.idle_seconds)
        notice_state = session.evaluate("window.zandorixSound.state")
        session.key("x")  # the limit selection's notes wake the suspended context
        check_two_notes(session, 1, failures)
        for key in "AxxY":  # the notice, the limit, the welcome panel's two keys and its question
            time.sleep(1.5)
            session.key(key)
        time.sleep(5)
        bet = idle_cpu(session, arguments.idle_seconds)
        bet_state = session.evaluate("window.zandorixSound.state")

        session.devtools.call("Page.navigate", url="data:text/html,<title>a running audio context</title>")
        time.sleep(1)
        session.evaluate("window.c = new AudioContext(); addEventListener('keydown', () => c.resume());")
        session.key("x")
        session.wait_for_script("c.state === 'running'", "the empty page's audio context running")
        time.sleep(1)
        running = idle_cpu(session, arguments.idle_seconds)
    seconds = arguments.idle_seconds
    print(f"processor time of all the browser's processes over {seconds:g} s:")
    print(f"  title, before any key (no audio context yet):   {title:.2f} s")
    print(f"  shareware notice after its notes (context {notice_state}): {notice:.2f} s")
    print(f"  bet entry, silent (context {bet_state}):         {bet:.2f} s")
    print(f"  an empty page with a running audio context:      {running:.2f} s")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

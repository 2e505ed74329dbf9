#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Measures the web page as a player meets it, in headless Chromium:

- the page folder's size: each of its files (the page, the program, the
  manifest, its icons, the service worker), and the total against 1 MiB;
- load to title: from the navigation's start to the first picture the game
  hands the canvas that is the whole title (each picture's checksum is taken
  as it is put into the canvas, and held against the renderer's title), in
  a fresh Chromium each time; the median of 11 loads, on a 720 x 540 desktop
  tab and on a phone's screen (390 x 844 CSS pixels, 3 device pixels each,
  touch, its keys shown);
- the processor time of all Chromium's processes while the game waits for a
  key (on a 720 x 600 tab, the page's switches above the picture): at the title, and at the bet entry once the first key has started the
  sound, over --idle-seconds each, as % of one core, and how often the page
  wakes there; at the title on the phone's screen; and the same Chromium on
  a blank page, its own share;
- from P to the results (the lever, the spins, the stops, a won play's
  sweep), on the page and in the native program in a terminal, the same
  bets, a few plays each; the page is polled by screenshots, so its times
  are late by up to one screenshot (about 0.1 s).

Prints each figure with its unit; asserts nothing. On a shared machine, run
it more than once and compare medians.

    ZANDORIX=build/release/zandorix ZANDORIX_PAGE=build/web/page \\
        ZANDORIX_SCREEN_PICTURE=build/release/tests/e2e/screen_picture \\
        /usr/bin/python3 tests/e2e/measure_web.py [--idle-seconds 10] [--loads 11] [--plays 3]
"""

import argparse
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_pictures import PAGE, TITLE_KEYS, renderer_pictures, wait_for_cells  # noqa: E402
from process_figures import cpu_seconds  # noqa: E402
from screen_cells import ANY_RESULTS, BET_PANEL, QUESTION, TITLE_CELLS, shows  # noqa: E402
from terminal_session import TerminalSession  # noqa: E402
from web_session import WebSession  # noqa: E402

MIB = 1 << 20
DESKTOP = {"width": 720, "height": 540}
# The tab of the plays and the idle: room above the picture at its base
# size for the page's switches, so that it is shown whole as the
# screenshots read it.
PLAYING_TAB = (720, 600)
PHONE = {"width": 390, "height": 844, "scale": 3, "mobile": True, "touch": True}
# Every picture put into a 720 x 400 canvas leaves its time and checksum;
# the checksum runs over the pixels as 32-bit words, as picture_checksum does.
PICTURE_LOG = """
(() => {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.zandorixPictures = [];
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    if (image.width === 720 && image.height === 400) {
      const words = new Uint32Array(image.data.buffer, image.data.byteOffset, image.width * image.height);
      let sum = 0;
      for (let i = 0; i < words.length; ++i) {
        sum = (Math.imul(sum, 31) + words[i]) >>> 0;
      }
      window.zandorixPictures.push({ms: performance.now(), sum});
    }
    return put.call(this, image, ...rest);
  };
})();
"""
ACCEPTED = [(22, 71, "P = PLAY", 4, 7)]


def picture_checksum(image):
    """The checksum of PICTURE_LOG for an RGB image shown opaque."""
    total = 0
    data = image.data
    for i in range(0, len(data), 3):
        word = data[i] | data[i + 1] << 8 | data[i + 2] << 16 | 0xFF << 24
        total = (total * 31 + word) & 0xFFFFFFFF
    return total


# Counts the page's wakes: every time the game hands the page back to the
# browser (ZandorixPage.sleep) it wakes once after.
COUNT_WAKES = """(() => {
  const sleep = ZandorixPage.sleep;
  window.zandorixWakes = 0;
  ZandorixPage.sleep = function (...rest) { ++window.zandorixWakes; return sleep.apply(this, rest); };
})()"""


def wakes_a_second(session, seconds):
    session.evaluate("window.zandorixWakes = 0")
    start = time.monotonic()
    time.sleep(seconds)
    return session.evaluate("window.zandorixWakes") / (time.monotonic() - start)


def idle_share(session, seconds):
    pids = session.browser.pids()
    before, start = cpu_seconds(*pids), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(*pids) - before) / (time.monotonic() - start)


def folder_sizes():
    sizes = {name: os.path.getsize(os.path.join(PAGE, name)) for name in sorted(os.listdir(PAGE))}
    for name, size in sizes.items():
        print(f"{name}: {size:,} bytes")
    total = sum(sizes.values())
    print(f"the page's folder: {total:,} bytes, {100 * total / MIB:.1f} % of 1 MiB")


def load_to_title(loads, where, device):
    title_sum = picture_checksum(renderer_pictures(TITLE_KEYS)[0])
    times = []
    for _ in range(loads):
        with WebSession(PAGE, before_load=PICTURE_LOG, **device) as session:
            found = session.wait_for_script(
                f"(window.zandorixPictures || []).find(p => p.sum === {title_sum}) || null", "the title's picture")
            times.append(found["ms"])
    print(f"load to title, {where}: median {statistics.median(times):.0f} ms over {loads} fresh loads "
          f"({min(times):.0f} to {max(times):.0f} ms)")


def idle_on_the_phone(seconds):
    with WebSession(PAGE, **PHONE) as session:
        session.wait_for_script("ZandorixPage.firstPictureMs && document.querySelectorAll('#keys button').length",
                                "the title's keys")
        session.evaluate(COUNT_WAKES)
        time.sleep(1)
        print(f"idle at the title on the phone: {idle_share(session, seconds):.2f} % of a core over {seconds} s")
        print(f"wakes at the title on the phone: {wakes_a_second(session, seconds):.1f} a second over {seconds} s")


def idle(seconds):
    with WebSession(PAGE, *PLAYING_TAB) as session:
        wait_for_cells(session, TITLE_CELLS, "the title")
        session.evaluate(COUNT_WAKES)
        time.sleep(1)
        print(f"idle at the title: {idle_share(session, seconds):.2f} % of a core over {seconds} s")
        print(f"wakes at the title: {wakes_a_second(session, seconds):.1f} a second over {seconds} s")
        session.keys("S", " ", "A")
        wait_for_cells(session, [(20, 25, "     WHEN YOU START A GAME     ", 0, 7)], "the welcome")
        session.keys(" ", " ")
        wait_for_cells(session, [QUESTION], "the question")
        session.keys("Y")
        wait_for_cells(session, [BET_PANEL], "the bet entry")
        # The sound rests three seconds after the last tone.
        time.sleep(4)
        state = session.evaluate("window.zandorixSound ? String(window.zandorixSound.state) : 'no sound hooks'")
        print(f"idle at the bet entry (sound {state}): {idle_share(session, seconds):.2f} % of a core "
              f"over {seconds} s")
        print(f"wakes at the bet entry (the cursor blinking): {wakes_a_second(session, seconds):.1f} a second "
              f"over {seconds} s")
        # Chromium's own share with nothing on the page, for comparison.
        session.devtools.call("Page.navigate", url="about:blank")
        time.sleep(1)
        print(f"idle on a blank page: {idle_share(session, seconds):.2f} % of a core over {seconds} s")


def page_plays(plays):
    times = []
    with WebSession(PAGE, *PLAYING_TAB) as session:
        wait_for_cells(session, TITLE_CELLS, "the title")
        session.keys("S", " ", "A", " ", " ", "Y")
        for _ in range(plays):
            wait_for_cells(session, [BET_PANEL], "the bet entry")
            session.keys("1", "0", "Enter")
            wait_for_cells(session, ACCEPTED, "the accepted bet")
            start = time.monotonic()
            session.key("P")
            shown = wait_for_cells(session, ANY_RESULTS, "the results", timeout=60)
            times.append((time.monotonic() - start, won(shown)))
            session.key(" ")
    return times


def won(picture):
    return shows(picture, [(21, 25, "  YOUR WINNINGS ARE:", 0, 7)])


def terminal_plays(plays):
    times = []
    with TerminalSession() as session:
        session.wait_for_text(22, 17, "S ", timeout=30)
        session.send(b"S A  y")
        for _ in range(plays):
            session.wait_for_text(20, 25, "  IT IS TIME TO MAKE YOUR BET  ", timeout=30)
            session.send(b"10\r")
            session.wait_for_text(22, 71, "P = PLAY")
            start = time.monotonic()
            session.send(b"p")
            session.wait_for_text(20, 25, "  YOUR BANKROLL WAS:", timeout=60, whole_frame=False)
            elapsed = time.monotonic() - start
            session.take_the_rest_of_the_frame()
            times.append((elapsed, session.text(21, 25, 20) == "  YOUR WINNINGS ARE:"))
            session.send(b" ")
    return times


def report_plays(where, times):
    for kind, was_won in (("lost", False), ("won", True)):
        these = [seconds for seconds, play_won in times if play_won == was_won]
        if these:
            print(f"P to the results, {where}, {kind} plays: median {statistics.median(these):.2f} s "
                  f"({', '.join(f'{seconds:.2f}' for seconds in these)})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--idle-seconds", type=float, default=10)
    parser.add_argument("--loads", type=int, default=11)
    parser.add_argument("--plays", type=int, default=3)
    arguments = parser.parse_args()
    folder_sizes()
    load_to_title(arguments.loads, "720 x 540 tab", DESKTOP)
    load_to_title(arguments.loads, "phone", PHONE)
    idle(arguments.idle_seconds)
    idle_on_the_phone(arguments.idle_seconds)
    report_plays("the page", page_plays(arguments.plays))
    report_plays("the terminal", terminal_plays(arguments.plays))


if __name__ == "__main__":
    main()

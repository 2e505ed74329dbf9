#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Measures `zandorix --window` on a virtual X display (Xvfb), as a player
meets it:

- the frames the window shows, logged by a small library preloaded into the
  program (present_log.c, built here with cc) around SDL's calls: frames a
  second at each kind of wait, and the frame time, from the window's events
  all taken to the end of the present (the picture drawn by the renderer,
  uploaded, scaled and presented), and its upload and present alone;
- the processor time it takes (all its threads) idle at the title, idle at
  the bet entry (the cursor blinking) and through the spin of one play;
- key to picture: from a key sent into the window (through the X test
  extension) to the end of the present that follows it, at the bet entry,
  each key sent just after a blink's frame so that no blink comes between.

Prints each figure with its unit; asserts nothing. On a shared machine, run
it more than once and compare medians.

With --winner FILE it plays on with bets of $10 until a play wins and saves
a screenshot of the window then (the cabinet with WINNER showing) as FILE.

With --look NAME the window shows that monitor's look. Its pictures are read
back in the VGA's colours to follow the game: a monochrome one through its
phosphor's palette, the CRT's from the VGA picture that Print Screen saves,
a PNG the program writes each time the script looks (so the CRT's figure of
the spin holds those too; its idle figures and frame times do not).

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/measure_window.py [--idle-seconds 10] [--keys 40] \\
        [--winner FILE] [--look NAME]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from process_figures import cpu_seconds  # noqa: E402
from screen_cells import ANY_RESULTS, BET_PANEL, KEY_PROMPT, RESULTS, TITLE_CELLS, shows  # noqa: E402
from waits import wait_until  # noqa: E402
from monitor_looks import LOOKS, as_vga, look_shown, monochrome_palette  # noqa: E402
from window_session import (PICTURE_HEIGHT, PICTURE_WIDTH, SCREEN_SIZE, Image, VirtualDisplay,  # noqa: E402
                            WindowSession, picture_from_window, picture_plan)

PLAYS_FOR_A_WIN = 30
A_WIN = [(21, 25, "  YOUR WINNINGS ARE:", 0, 7), (19, 13, "▐▀▀▀▀▀▀▀▀▌", 4, 0), (20, 15, "WINNER", 7, 0)]


class LookedWindowSession(WindowSession):
    """The window in a look, its picture read back in the VGA's colours."""

    def __init__(self, display, look, extra_env):
        self.look = look
        super().__init__(display, ("--mute", f"--look={look}"), extra_env=extra_env)

    def picture(self):
        nothing = Image(PICTURE_WIDTH, PICTURE_HEIGHT, bytes(PICTURE_WIDTH * PICTURE_HEIGHT * 3))
        if self.look == "vga":
            return super().picture()
        if self.look == "crt":
            # Print Screen saves nothing before the first picture.
            return self.print_screen()[1] if look_shown(self.window_shot()) == "crt" else nothing
        return as_vga(super().picture(), monochrome_palette(self.look)) or nothing


def build_present_log(folder):
    library = os.path.join(folder, "present_log.so")
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "present_log.c")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", library, source, "-ldl"], check=True, timeout=60)
    return library


class Presents:
    """The frames logged so far: (frame start, upload start, present start,
    present end) in seconds on the monotonic clock."""

    def __init__(self, path):
        self.path = path

    def all(self):
        if not os.path.exists(self.path):
            return []
        with open(self.path) as log:
            return [tuple(int(value) / 1e9 for value in line.split()) for line in log if line.endswith("\n")]

    def since(self, moment):
        return [frame for frame in self.all() if frame[3] >= moment]


def over(session, presents, seconds):
    """CPU share and frames a second of the window over `seconds` of waiting."""
    start, cpu_start = time.monotonic(), cpu_seconds(session.process.pid)
    time.sleep(seconds)
    elapsed = time.monotonic() - start
    cpu = cpu_seconds(session.process.pid) - cpu_start
    return 100 * cpu / elapsed, len(presents.since(start)) / elapsed


class Keyboard:
    """Keys through the X test extension, timed to the moment they are sent."""

    def __init__(self, name):
        self.connection = display.Display(name)

    def press(self, keysym_name):
        keycode = self.connection.keysym_to_keycode(XK.string_to_keysym(keysym_name))
        moment = time.monotonic()
        xtest.fake_input(self.connection, X.KeyPress, keycode)
        xtest.fake_input(self.connection, X.KeyRelease, keycode)
        self.connection.sync()
        return moment

    def close(self):
        self.connection.close()


def key_to_picture(session, presents, keyboard, keys):
    """Times each key to the end of the first present after it."""
    times = []
    for key in ["1", "BackSpace"] * (keys // 2):
        count = len(presents.all())
        # Just after a blink's frame, the next one is a whole blink phase away.
        wait_until(lambda: len(presents.all()) > count, 5, "a blink's frame", every=0.002)
        time.sleep(0.01)
        sent = keyboard.press(key)
        frame = wait_until(lambda: presents.since(sent), 5, "the key's frame", every=0.001)[0]
        times.append(frame[3] - sent)
    return times


def play_until_a_win(session, path):
    """From the results of a play: plays $10 until one wins; saves the window
    then, WINNER showing, as a PNG."""
    for _ in range(PLAYS_FOR_A_WIN):
        picture = session.wait_for(lambda picture: shows(picture, ANY_RESULTS), "the results", timeout=60)
        if shows(picture, A_WIN[:1]):
            def winner_shown():
                # The VGA's picture read from the very shot kept.
                shot = session.window_shot()
                shown = (picture_from_window(shot, picture_plan(shot.width, shot.height)[0])
                         if session.look == "vga" else session.picture())
                return shot if shows(shown, A_WIN + KEY_PROMPT) else None
            shot = wait_until(winner_shown, 10, "WINNER shown", every=0.01)
            ppm = b"P6 %d %d 255\n" % (shot.width, shot.height) + shot.data
            subprocess.run(["convert", "ppm:-", path], input=ppm, check=True, timeout=30)
            print(f"the cabinet after a win: {path}")
            return
        session.keys("space")
        session.wait_for(lambda picture: shows(picture, [BET_PANEL]), "the bet entry", timeout=30)
        session.keys("1", "0", "Return")
        session.wait_for(lambda picture: shows(picture, [(22, 71, "P = PLAY", 4, 7)]), "the accepted bet")
        session.keys("p")
        session.wait_for(lambda picture: not shows(picture, ANY_RESULTS), "the spin", timeout=30)
    print(f"no win in {PLAYS_FOR_A_WIN} plays")


def milliseconds(values):
    return f"median {1000 * statistics.median(values):.2f} ms, max {1000 * max(values):.2f} ms ({len(values)})"


def screen_size(text):
    """WxH as (W, H)."""
    width, _, height = text.partition("x")
    try:
        return int(width), int(height)
    except ValueError:
        raise argparse.ArgumentTypeError(f"not WxH: {text!r}") from None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--idle-seconds", type=float, default=10)
    parser.add_argument("--keys", type=int, default=40, help="keys to time from the key to the picture")
    parser.add_argument("--winner", metavar="FILE", help="save the cabinet after a win as this PNG")
    parser.add_argument("--render-driver", metavar="NAME",
                        help="SDL's renderer to use (SDL_RENDER_DRIVER): opengl, software, ...; "
                             "on Xvfb SDL picks OpenGL, drawn by Mesa on the processor")
    parser.add_argument("--look", choices=LOOKS, default="vga", help="the monitor the window shows the picture on")
    parser.add_argument("--screen", metavar="WxH", type=screen_size, default=SCREEN_SIZE,
                        help="the virtual display's size, which the window opens at the largest whole scale "
                             f"of 720 x 540 to fit (default {SCREEN_SIZE[0]}x{SCREEN_SIZE[1]}: 720 x 540; "
                             "1600x1200: 1440 x 1080)")
    options = parser.parse_args()
    with (tempfile.TemporaryDirectory(prefix="zandorix-measure-") as folder,
          VirtualDisplay(options.screen) as screen):
        log = os.path.join(folder, "presents.log")
        presents = Presents(log)
        extra_env = {"LD_PRELOAD": build_present_log(folder), "ZANDORIX_PRESENT_LOG": log}
        if options.render_driver:
            extra_env["SDL_RENDER_DRIVER"] = options.render_driver
        with LookedWindowSession(screen, options.look, extra_env) as session:
            session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
            time.sleep(1)
            cpu, rate = over(session, presents, options.idle_seconds)
            print(f"idle at the title: CPU {cpu:.2f} %, {rate:.2f} frames a second")

            session.keys("S", "space", "A", "space", "space", "y")
            session.wait_for(lambda picture: shows(picture, [BET_PANEL]), "the bet entry", timeout=30)
            time.sleep(1)
            cpu, rate = over(session, presents, options.idle_seconds)
            print(f"idle at the bet entry (the cursor blinks): CPU {cpu:.2f} %, {rate:.2f} frames a second")

            session.focus()
            keyboard = Keyboard(screen.name)
            try:
                times = key_to_picture(session, presents, keyboard, options.keys)
                print("key to picture at the bet entry:", milliseconds(times))
            finally:
                keyboard.close()

            session.keys("BackSpace", "BackSpace", "1", "0", "Return")
            session.wait_for(lambda picture: shows(picture, [(22, 71, "P = PLAY", 4, 7)]), "the accepted bet")
            start, cpu_start = time.monotonic(), cpu_seconds(session.process.pid)
            session.keys("p")
            session.wait_for(lambda picture: shows(picture, RESULTS), "the results", timeout=60)
            elapsed = time.monotonic() - start
            cpu = cpu_seconds(session.process.pid) - cpu_start
            frames = presents.since(start)
            print(f"the lever and the spin: {elapsed:.2f} s, CPU {100 * cpu / elapsed:.2f} %, "
                  f"{len(frames) / elapsed:.1f} frames a second")
            drawn = [frame for frame in frames if frame[0] > 0]
            print("a frame of the spin, drawn and shown:", milliseconds([end - start for start, _, _, end in drawn]))
            print("  of which the upload and present:", milliseconds([end - upload for _, upload, _, end in drawn]))
            if options.winner:
                play_until_a_win(session, os.path.abspath(options.winner))


if __name__ == "__main__":
    main()

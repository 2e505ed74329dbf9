#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""`zandorix --window` on a virtual X display: the picture in the window
against the VGA palette, the cells of the screens and the renderer's own PNG
of Print Screen; keys typed into the window; closing it; no display at all."""

import os
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_session import (CELL_HEIGHT, CELL_WIDTH, PROGRAM, VGA, VGA_BYTES, Font,  # noqa: E402
                            VirtualDisplay, WindowSession, blink_differences, cell_of, picture_from_window,
                            picture_place, shows_text, wait_until)

FONT = Font()

# (row, column, text, foreground, background) from the title screen's table.
TITLE_CELLS = [
    (1, 1, " ", 0, 0),
    (2, 2, "╔══", 8, 7),
    (2, 79, "╗", 8, 7),
    (3, 2, "║ ", 8, 7),
    (23, 2, "╚", 8, 7),
    (5, 10, "╔═", 15, 4),
    (12, 71, "║", 15, 4),
    (6, 72, "░", 8, 0),
    (20, 11, "░░", 8, 0),
    (18, 31, "V E R S I O N    1 . O", 0, 4),
    (21, 26, "(CAPS LOCK MUST BE TURNED ON NOW)", 0, 7),
    (22, 17, "S ", 0, 7),
    (22, 19, "=", 4, 7),
    (22, 45, "=", 4, 7),
    (25, 80, " ", 0, 0),
]
LIMIT_CELLS = [
    (2, 2, "╔", 8, 4),
    (4, 10, "╔", 15, 0),
    (6, 28, "S E T    T H E    L I M I T", 15, 0),
    (13, 19, "A", 15, 0),
    (13, 21, "  =  $15,000", 7, 0),
]
WRONG_LIMIT = (22, 20, "YOUR SELECTION MUST EITHER BE:  A, B, OR C", 15, 4)
CABINET_CELLS = [
    (2, 11, "╔═", 15, 0),
    (3, 16, "                 Z A N D O R I X", 0, 7),
    (4, 16, "╔═", 15, 0),
    (14, 14, "   ", 11, 0),
    (14, 17, "MATCH", 10, 0),
    (14, 23, "+", 12, 0),
    (14, 45, "$1000", 12, 0),
    (15, 25, "-ANY-", 14, 0),
    (18, 11, "╠", 15, 0),
    (23, 11, "╚", 15, 0),
    (7, 72, "██████", 0, 7),
    (8, 74, "██", 8, 7),
    (18, 73, " ", 0, 7),
]
WELCOME = (20, 25, "     WHEN YOU START A GAME     ", 0, 7)
QUESTION = (22, 25, "     Y = YES        N = NO     ", 4, 7)
BET_PANEL = (20, 25, "  IT IS TIME TO MAKE YOUR BET  ", 0, 7)
ENTRY = (22, 44)
KEY_PROMPT = [(22, 72, "HIT ANY", 0, 7), (23, 72, "* KEY *", 0, 7)]


def shows(picture, cells, blinking=False):
    return all(shows_text(picture, row, column, text, fg, bg, FONT, blinking) for row, column, text, fg, bg in cells)


def cursor_lines(picture, row, column):
    """The scan lines of a blank cell drawn in another colour than its
    background (grey): where the cursor mark stands."""
    cell = cell_of(picture, row, column)
    grey = VGA[7].to_bytes(3, "big")
    line_bytes = CELL_WIDTH * 3
    return [line for line in range(CELL_HEIGHT)
            if cell[line * line_bytes:(line + 1) * line_bytes] != grey * CELL_WIDTH]


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.display = VirtualDisplay()
        self.addCleanup(self.display.close)

    def start(self, *args):
        session = WindowSession(self.display, *args)
        self.addCleanup(session.close)
        return session

    def check_window(self, session, cells, blinking=()):
        """The whole window: black outside the picture, every pixel inside one
        of the sixteen colours, the cells as the screen's table gives them, and
        the same picture as the one Print Screen saves (up to blinking)."""
        shot = session.window_shot()
        left, top, width, height = picture_place(shot.width, shot.height)
        self.assertLessEqual(shot.colours_in(left, top, width, height), VGA_BYTES, "colours outside the palette")
        black = {VGA[0].to_bytes(3, "big")}
        for bar in ((0, 0, shot.width, top), (0, top + height, shot.width, shot.height - top - height),
                    (0, 0, left, shot.height), (left + width, 0, shot.width - left - width, shot.height)):
            if bar[2] > 0 and bar[3] > 0:
                self.assertEqual(shot.colours_in(*bar), black, f"the letterbox {bar}")
        picture = picture_from_window(shot, (left, top, width, height))
        for row, column, text, fg, bg in cells:
            with self.subTest(row=row, column=column, text=text):
                self.assertTrue(shows_text(picture, row, column, text, fg, bg, FONT, (row, column) in blinking))
        _, saved = session.print_screen()
        self.assertEqual((saved.width, saved.height), (720, 400))
        self.assertEqual(blink_differences(picture, saved), [])
        return picture


class TitleInTheWindow(WindowTest):
    def test_the_title_and_print_screen(self):
        session = self.start()
        session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
        self.assertEqual(session.geometry()[2:], (720, 540))
        picture = self.check_window(session, TITLE_CELLS)
        # Nothing on the title blinks, so the saved picture is the very one shown.
        _, saved = session.print_screen()
        self.assertEqual(saved.data, picture.data)
        self.assertEqual(session.saved_pictures(), ["zandorix-001.png", "zandorix-002.png", "zandorix-003.png"])
        # Print Screen never reached the game: a wrong key shows two blinking
        # asterisks beside the reminder, and a lower-case s does.
        asterisk = [(21, 24, "*", 4, 7)]
        self.assertFalse(any(shows(session.picture(), asterisk) for _ in range(6)))
        session.keys("s")
        session.wait_for(lambda picture: shows(picture, asterisk), "the blinking asterisk of a wrong key")
        session.keys("S")
        session.wait_for(lambda picture: not shows(picture, TITLE_CELLS[5:6]), "the title to go")

    def test_the_sizes_of_the_window(self):
        # Whole-number scales where they fit, letterboxed black; the 4:3 shape
        # at any size.
        session = self.start()
        session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
        for width, height in ((1000, 700), (1280, 1024), (600, 500), (720, 300)):
            with self.subTest(width=width, height=height):
                self.display.run("xdotool", "windowsize", "--sync", session.window, str(width), str(height))
                wait_until(lambda: session.geometry()[2:] == (width, height), 10, "the new size")
                session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title at the new size")
                self.check_window(session, TITLE_CELLS)


class KeysInTheWindow(WindowTest):
    def test_from_the_title_to_the_reels(self):
        session = self.start()
        session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
        # Caps Lock on, as the title asks: s and a come as S and A.
        session.keys("Caps_Lock", "s", "space")
        session.wait_for(lambda picture: shows(picture, LIMIT_CELLS), "the limit selection")
        session.keys("Caps_Lock", "a")
        session.wait_for(lambda picture: shows(picture, [WRONG_LIMIT]), "the answer to a lower-case a")
        # Typed ahead while the cabinet is drawn and its tones sound: the two
        # messages of the welcome panel are dismissed and the answer is yes.
        session.keys("Caps_Lock", "a", "space", "space", "y")
        session.wait_for(lambda picture: shows(picture, [BET_PANEL]), "the bet entry", timeout=30)
        self.check_window(session, CABINET_CELLS + [BET_PANEL])
        # The cursor mark: an underline in overwrite mode, the lower half in
        # insert mode, blinking.
        session.wait_for(lambda picture: cursor_lines(picture, *ENTRY) == [13, 14], "the underline cursor")
        # 150, Home, 2 over the 1, End, Backspace the 0, Left, Insert, 0
        # before the 5: 205, and End puts the cursor on the blank after it.
        session.keys("1", "5", "0", "Home", "2", "End", "BackSpace", "Left", "Insert", "0", "End")
        session.wait_for(lambda picture: shows(picture, [(*ENTRY, "205", 4, 7)]), "the edited bet 205")
        session.wait_for(lambda picture: cursor_lines(picture, 22, 47) == list(range(8, 16)),
                         "the lower-half cursor of insert mode")
        session.keys("Return")
        session.wait_for(lambda picture: shows(picture, [(22, 38, "$ 205", 4, 7), (22, 71, "P = PLAY", 4, 7)]),
                         "the accepted bet")
        session.keys("p")
        reels = session.wait_for(lambda picture: shows(picture, KEY_PROMPT, blinking=True), "the results",
                                 timeout=60)
        self.assertFalse(shows(reels, [(22, 71, "P = PLAY", 4, 7)]))
        self.check_window(session, [(20, 25, "  YOUR BANKROLL WAS:  $ 5,000", 0, 7)] + KEY_PROMPT,
                          blinking={(22, 72), (23, 72)})


def wav_is_whole(path):
    """A RIFF WAVE file whose sizes agree with its length: its writer finished."""
    with open(path, "rb") as wav:
        data = wav.read()
    return (len(data) >= 44 and data[:4] == b"RIFF" and struct.unpack("<I", data[4:8])[0] == len(data) - 8
            and data[36:40] == b"data" and struct.unpack("<I", data[40:44])[0] == len(data) - 44)


class ClosingTheWindow(WindowTest):
    # Where the window is closed: the keys that lead there, and what shows it.
    PLACES = {
        "title": ((), TITLE_CELLS),
        "spin": (("S", "space", "A", "space", "space", "y", "1", "0", "Return", "p"), None),
    }

    def test_closing_ends_the_game_at_once(self):
        for name, (keys, cells) in self.PLACES.items():
            with self.subTest(place=name):
                wav = os.path.join(tempfile.mkdtemp(prefix="zandorix-close-"), "sound.wav")
                self.addCleanup(lambda: subprocess.run(["rm", "-rf", os.path.dirname(wav)]))
                session = WindowSession(self.display, ("--mute", "--record", wav))
                try:
                    session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
                    if keys:
                        session.keys(*keys)
                        session.wait_for(lambda picture: not shows(picture, [(22, 71, "P = PLAY", 4, 7)]) and
                                         shows(picture, [(20, 25, "      YOUR CURRENT BET IS      ", 0, 7)]),
                                         "the lever pulled", timeout=30)
                    asked = time.monotonic()
                    session.close_window()
                    status = session.wait_for_exit(timeout=5)
                    self.assertLess(time.monotonic() - asked, 2.0)
                    self.assertEqual(status, 0)
                    self.assertTrue(wav_is_whole(wav))
                finally:
                    session.close()


class NoDisplay(unittest.TestCase):
    def test_a_clear_message_and_status_2(self):
        for name, display in (("unset", None), ("no server", ":987")):
            with self.subTest(display=name):
                env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
                if display:
                    env["DISPLAY"] = display
                with tempfile.TemporaryDirectory() as folder:
                    result = subprocess.run([PROGRAM, "--window", "--mute", "--record", "sound.wav"],
                                            cwd=folder, env=env,
                                            stdin=subprocess.DEVNULL, capture_output=True, timeout=20)
                    self.assertEqual(result.returncode, 2)
                    self.assertEqual(result.stdout, b"")
                    message = result.stderr.decode()
                    self.assertIn("zandorix", message)
                    self.assertIn("display", message.lower())
                    self.assertLess(len(message.splitlines()), 4, message)
                    self.assertEqual(os.listdir(folder), [])


if __name__ == "__main__":
    unittest.main()

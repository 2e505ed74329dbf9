#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The cast (--cast) of a game played in the terminal: read strictly, played
into a terminal emulator and through asciinema, it shows what the game
showed; the replay rendered as a cast and as a GIF in each look; the
refusals of the option."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import types
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cast_screen import asciinema_cat, asciinema_play_in_tmux, moments, read_cast, screen_at, screen_of  # noqa: E402
from monitor_looks import LOOKS, monochrome_palette, near  # noqa: E402
from terminal_session import PROGRAM, VGA_IN_256, TerminalSession, cells, picture_differences, screen_name  # noqa: E402
from test_screen import TITLE_CELLS, wait_for_title  # noqa: E402
from window_session import VGA  # noqa: E402

# The short game: the title, the notice, the limit, the welcome, one bet of
# $10 played, a second bet, Q, and the farewell.
KEYS = [("title", "S"), ("shareware notice", " "), ("limit selection", "A"), ("welcome, first", " "),
        ("welcome, second", " "), ("welcome, ready", "Y"), ("bet entry", "10\r"), ("play or quit", "P"),
        ("results", " "), ("bet entry", "10\r"), ("play or quit", "Q"), ("farewell", " ")]
# What the game shows in the farewell, from its screen's table.
FAREWELL_TEXT = (22, 28, "HIT ANY KEY TO RETURN TO DOS")


def play_short_game(session, timeout=60.0):
    """Answers each screen of KEYS with its key, once the screen is drawn
    whole and has stood a moment; the cells the terminal showed at each."""
    shown = []
    deadline = time.monotonic() + timeout
    for name, key in KEYS:
        session.wait_for(lambda: screen_name(session) == name, timeout=max(0.0, deadline - time.monotonic()),
                         what=f"the {name}")
        session.pump(0.3)
        shown.append((name, cells(session.screen)))
        session.send(key)
    return shown


def check_title_cells(test, screen):
    for row, column, glyph, foreground, background in TITLE_CELLS:
        with test.subTest(row=row, column=column):
            cell = screen.cell(row, column)
            test.assertEqual(cell.data, glyph)
            test.assertEqual(cell.bg, VGA_IN_256[background])
            if foreground is not None:
                test.assertEqual(cell.fg, VGA_IN_256[foreground])


# The short game, played once for the module: live in an 80 x 25
# xterm-256color with --cast, its replay kept with --save-replay.
SHORT_GAME = types.SimpleNamespace()


def setUpModule():
    SHORT_GAME.directory = tempfile.TemporaryDirectory()
    SHORT_GAME.cast_path = os.path.join(SHORT_GAME.directory.name, "play.cast")
    SHORT_GAME.replay_path = os.path.join(SHORT_GAME.directory.name, "play.zrp")
    with TerminalSession(args=("--mute", "--cast", SHORT_GAME.cast_path,
                               "--save-replay", SHORT_GAME.replay_path)) as session:
        wait_for_title(session)
        SHORT_GAME.shown = play_short_game(session)
        SHORT_GAME.status = session.wait_for_exit()
        SHORT_GAME.final = cells(session.screen)


def tearDownModule():
    SHORT_GAME.directory.cleanup()


class LiveCast(unittest.TestCase):
    """One short game played in an 80 x 25 xterm-256color with --cast."""

    @classmethod
    def setUpClass(cls):
        cls.shown, cls.status, cls.final = SHORT_GAME.shown, SHORT_GAME.status, SHORT_GAME.final
        cls.path = SHORT_GAME.cast_path
        cls.cast = read_cast(cls.path)

    def test_the_game_ends_well_with_a_cast_of_an_80_by_25_xterm(self):
        self.assertEqual(self.status, 0)
        header = self.cast.header
        self.assertEqual((header["width"], header["height"]), (80, 25))
        self.assertEqual(header["env"], {"TERM": "xterm-256color"})
        self.assertLess(abs(header["timestamp"] - time.time()), 300)
        # The terminal taken over first, given back last.
        self.assertTrue(self.cast.events[0].text.startswith("\x1b[?1049h"))
        self.assertTrue(self.cast.events[-1].text.endswith("\x1b[?1049l\x1b[23;0;0t"))
        print(f"cast of a short game: {os.path.getsize(self.path)} bytes, {len(self.cast.events)} events, "
              f"{self.cast.events[-1].seconds:.1f} s", file=sys.stderr)

    def test_its_title_shows_the_words_and_colours_of_the_game(self):
        last_title = None
        for seconds, screen in moments(self.cast):
            if screen_name(screen) == "title":
                last_title = seconds
        self.assertIsNotNone(last_title, "the cast never shows the title")
        check_title_cells(self, screen_at(self.cast, last_title))

    def test_every_screen_the_game_showed_is_a_moment_of_the_cast(self):
        seen = [cells(screen.screen) for _, screen in moments(self.cast)]
        for name, shown in self.shown:
            with self.subTest(screen=name):
                self.assertIn(shown, seen)

    def test_its_end_is_the_farewell_the_terminal_showed(self):
        final = screen_at(self.cast)
        row, column, text = FAREWELL_TEXT
        self.assertEqual(final.text(row, column, len(text)), text)
        self.assertEqual(cells(final.screen), self.final)

    def test_asciinema_cat_gives_the_same_end(self):
        status, output, errors = asciinema_cat(self.path)
        self.assertEqual(status, 0, errors)
        self.assertEqual(cells(screen_of(output).screen), self.final)

    def test_asciinema_play_shows_the_same_end_in_tmux(self):
        status, pane = asciinema_play_in_tmux(self.path)
        self.assertEqual(status, 0)
        final = screen_at(self.cast)
        self.assertEqual(pane.screen.display, final.screen.display)
        self.assertEqual(picture_differences(cells(pane.screen), cells(final.screen), set()), [])


class AnyTerminal(unittest.TestCase):
    def test_the_cast_is_the_xterms_picture_whatever_the_terminal(self):
        # A larger terminal with no colours: the cast is still the 80 x 25
        # xterm's, in its 256 colours, the screen at its top left.
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "vt100.cast")
            with TerminalSession(args=("--mute", "--cast", path), rows=31, columns=100, term="vt100") as session:
                wait_for_title(session, 3, 10)
                session.send("\x03")
                self.assertEqual(session.wait_for_exit(), 130)
            cast = read_cast(path)
        self.assertEqual(cast.size, (25, 80))
        self.assertEqual(screen_name(screen_at(cast)), "title")
        check_title_cells(self, screen_at(cast))
        self.assertTrue(cast.events[-1].text.endswith("\x1b[?1049l\x1b[23;0;0t"))


class ReplayRendered(unittest.TestCase):
    """The short game played live, kept as a replay, then rendered with no
    terminal at all: its cast shows what the terminal showed, and its GIF
    lasts as long as the game."""

    @classmethod
    def setUpClass(cls):
        cls.shown, cls.status, cls.final = SHORT_GAME.shown, SHORT_GAME.status, SHORT_GAME.final
        cls.replay = SHORT_GAME.replay_path
        cls.directory = tempfile.TemporaryDirectory()
        cls.cast_path = os.path.join(cls.directory.name, "replayed.cast")
        cls.gif_path = os.path.join(cls.directory.name, "replayed.gif")
        # No terminal: the standard streams are files, and no TERM is set.
        cls.rendered = subprocess.run(
            [PROGRAM, "--replay", cls.replay, "--cast", cls.cast_path, "--gif", cls.gif_path],
            stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=60,
            env={key: value for key, value in os.environ.items() if key not in ("TERM", "DISPLAY")})
        cls.cast = read_cast(cls.cast_path)

    @classmethod
    def tearDownClass(cls):
        cls.directory.cleanup()

    def test_it_ends_as_the_game_did(self):
        # Up to the blink (see below).
        anywhere = set(self.final)
        self.assertEqual(self.status, 0)
        self.assertEqual((self.rendered.returncode, self.rendered.stdout, self.rendered.stderr), (0, "", ""))
        self.assertEqual(picture_differences(cells(screen_at(self.cast).screen), self.final, anywhere), [])
        status, output, _ = asciinema_cat(self.cast_path)
        self.assertEqual(status, 0)
        self.assertEqual(picture_differences(cells(screen_of(output).screen), self.final, anywhere), [])

    def test_every_screen_the_game_showed_is_a_moment_of_its_cast(self):
        # Up to the blink: a live play that stalled a moment (a loaded
        # machine) blinks off the game's time from then on; the capture
        # never stalls.
        seen = [cells(screen.screen) for _, screen in moments(self.cast)]
        anywhere = set(self.final)
        for name, shown in self.shown:
            with self.subTest(screen=name):
                nearest = min(seen, key=lambda moment: len(picture_differences(moment, shown, anywhere)))
                self.assertEqual(picture_differences(nearest, shown, anywhere)[:6], [])

    def test_its_gif_lasts_as_long_as_the_game(self):
        delays = subprocess.run(["identify", "-format", "%T %w %h\n", self.gif_path], capture_output=True,
                                text=True, check=True, timeout=60).stdout.split("\n")
        frames = [line.split() for line in delays if line]
        self.assertGreater(len(frames), 50)
        self.assertEqual({(w, h) for _, w, h in frames if (w, h) != ("1", "1")} >= {("720", "540")}, True)
        length = sum(int(delay) for delay, _, _ in frames) / 100
        game = self.cast.events[-1].seconds
        self.assertLess(abs(length - game), 0.02 * game, f"the GIF lasts {length} s, the game {game} s")


class SteadyReplayRendered(unittest.TestCase):
    def test_a_steady_gif_and_cast(self):
        """Rendered with --steady: the GIF holds no frame for the blink, so
        fewer than the blinking one's, and the cast's cursor is steady."""
        with tempfile.TemporaryDirectory() as directory:
            counts = {}
            for steady in (False, True):
                gif = os.path.join(directory, f"{steady}.gif")
                cast = os.path.join(directory, f"{steady}.cast")
                subprocess.run([PROGRAM, "--replay", SHORT_GAME.replay_path, "--gif", gif, "--cast", cast]
                               + (["--steady"] if steady else []), stdin=subprocess.DEVNULL, check=True,
                               capture_output=True, timeout=60)
                frames = subprocess.run(["identify", "-format", "%T\n", gif], capture_output=True, text=True,
                                        check=True, timeout=60).stdout.split()
                counts[steady] = len(frames)
                text = "".join(event.text for event in read_cast(cast).events)
                self.assertEqual(("\x1b[4 q" in text, "\x1b[3 q" in text), (steady, not steady))
            self.assertLess(counts[True], counts[False])


def gif_colour_table(path):
    """The global colour table of a GIF, as 0xRRGGBB numbers."""
    with open(path, "rb") as gif:
        data = gif.read()
    if data[:6] != b"GIF89a":
        raise ValueError(f"{path} is not a GIF89a")
    flags = data[10]
    if not flags & 0x80:
        return []
    count = 2 ** ((flags & 7) + 1)
    return [int.from_bytes(data[13 + 3 * i:16 + 3 * i], "big") for i in range(count)]


class LookedReplayRendered(unittest.TestCase):
    def test_a_gif_in_each_look(self):
        """--look: a monochrome GIF's colours are its phosphor's sixteen, the
        VGA's the VGA's; the CRT's many, between them. Every look holds its
        frames as long."""
        with tempfile.TemporaryDirectory() as directory:
            frames = {}
            for look in LOOKS:
                with self.subTest(look=look):
                    gif = os.path.join(directory, f"{look}.gif")
                    rendered = subprocess.run([PROGRAM, "--replay", SHORT_GAME.replay_path, "--gif", gif,
                                               f"--look={look}"], stdin=subprocess.DEVNULL, capture_output=True,
                                              text=True, timeout=60)
                    self.assertEqual((rendered.returncode, rendered.stderr), (0, ""))
                    table = gif_colour_table(gif)
                    if look == "vga":
                        self.assertEqual(table, list(VGA))
                    elif look == "crt":
                        self.assertGreater(len(set(table)), 16)
                    else:
                        self.assertEqual(len(table), 16)
                        palette = monochrome_palette(look)
                        self.assertTrue(all(near(a, b) for a, b in zip(table, palette)),
                                        [f"{colour:06x}" for colour in table])
                    frames[look] = subprocess.run(["identify", "-format", "%T\n", gif], capture_output=True,
                                                  text=True, check=True, timeout=60).stdout
            self.assertEqual(len(set(frames.values())), 1, "the looks' GIFs differ in their frames' times")


class CastCutShort(unittest.TestCase):
    def test_a_killed_game_leaves_a_cast_good_to_its_last_event(self):
        for fatal in (signal.SIGKILL, signal.SIGTERM):
            with self.subTest(signal=fatal.name), tempfile.TemporaryDirectory() as directory:
                path = os.path.join(directory, "cut.cast")
                with TerminalSession(args=("--mute", "--cast", path)) as session:
                    wait_for_title(session)
                    session.pump(0.3)
                    shown = cells(session.screen)
                    session.process.send_signal(fatal)
                    self.assertEqual(session.wait_for_exit(), -fatal)
                cast = read_cast(path)
                self.assertEqual(cells(screen_at(cast).screen), shown)
                self.assertNotIn("\x1b[?1049l", cast.output())


class Refusals(unittest.TestCase):
    def test_a_cast_that_cannot_be_written_is_refused_before_the_terminal_is_taken(self):
        with TerminalSession(args=("--mute", "--cast", "/nonexistent/play.cast")) as session:
            self.assertEqual(session.wait_for_exit(), 2)
            self.assertIn(b"zandorix: cannot write the cast to '/nonexistent/play.cast': No such file or directory",
                          session.output)
            self.assertNotIn(b"\x1b[?1049h", session.output)

    def test_the_cast_is_the_terminals_and_cannot_go_with_the_window(self):
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "play.cast")
            for args in (["--window", "--cast", path], [f"--cast={path}", "-w"], ["-c", path, "--window"]):
                with self.subTest(args=args):
                    result = subprocess.run([PROGRAM, *args], capture_output=True, text=True, timeout=10,
                                            stdin=subprocess.DEVNULL)
                    self.assertEqual(result.returncode, 2)
                    self.assertIn("--cast keeps what the terminal shows: it cannot go with --window", result.stderr)
                    self.assertFalse(os.path.exists(path))

    def test_cast_needs_a_file(self):
        result = subprocess.run([PROGRAM, "--cast"], capture_output=True, text=True, timeout=10,
                                stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 2)
        self.assertIn("option '--cast' needs an argument", result.stderr)


if __name__ == "__main__":
    unittest.main()

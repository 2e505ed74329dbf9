#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The title screen as a terminal shows it: glyphs, colours, blink, size."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_session import PROGRAM, VGA_IN_256, TerminalSession, TmuxSession  # noqa: E402

# (row, column, glyph, foreground, background) from the title screen's
# table; None for a foreground that a blank cell does not show.
TITLE_CELLS = [
    (1, 1, " ", None, 0),
    (1, 80, " ", None, 0),
    (2, 2, "╔", 8, 7),
    (2, 40, "═", 8, 7),
    (2, 79, "╗", 8, 7),
    (3, 2, "║", 8, 7),
    (3, 3, " ", None, 7),
    (23, 2, "╚", 8, 7),
    (23, 79, "╝", 8, 7),
    (5, 10, "╔", 15, 4),
    (12, 71, "║", 15, 4),
    (6, 11, " ", None, 4),
    (6, 72, "░", 8, 0),
    (20, 11, "░", 8, 0),
    (20, 72, "░", 8, 0),
    (18, 31, "V", 0, 4),
    (18, 52, "O", 0, 4),
    (21, 26, "(", 0, 7),
    (22, 17, "S", 0, 7),
    (22, 19, "=", 4, 7),
    (22, 45, "=", 4, 7),
    (24, 1, " ", None, 0),
    (25, 80, " ", None, 0),
]


def wait_for_title(session, row_offset=0, column_offset=0):
    # Up to the last cell the title draws, its second "=": the drawing may be
    # shown in more than one picture.
    session.wait_for(lambda: session.text(22 + row_offset, 17 + column_offset, 50) ==
                     "S = TO SELECT A GAME      I = TO READ INSTRUCTIONS", what="the title screen")


class TitleScreen(unittest.TestCase):
    def check_cells(self, session, row_offset=0, column_offset=0):
        for row, column, glyph, foreground, background in TITLE_CELLS:
            if row + row_offset > session.screen.lines:
                continue
            with self.subTest(row=row, column=column):
                cell = session.cell(row + row_offset, column + column_offset)
                self.assertEqual(cell.data, glyph)
                self.assertEqual(cell.bg, VGA_IN_256[background])
                if foreground is not None:
                    self.assertEqual(cell.fg, VGA_IN_256[foreground])

    def test_truecolor_reaches_a_terminal_that_reads_semicolon_rgb(self):
        # pyte, like many terminals that set COLORTERM=truecolor, reads only
        # the semicolon form of the RGB controls: a colon form would show as
        # stray text over the screen.
        vga = {0: (0, 0, 0), 4: (0xAA, 0, 0), 7: (0xAA, 0xAA, 0xAA), 8: (0x55, 0x55, 0x55),
               15: (0xFF, 0xFF, 0xFF)}
        with TerminalSession(extra_env={"COLORTERM": "truecolor"}) as session:
            wait_for_title(session)
            session.pump(0.3)
            self.assertEqual(session.text(21, 26, 33), "(CAPS LOCK MUST BE TURNED ON NOW)")
            for row, column, glyph, foreground, background in TITLE_CELLS:
                with self.subTest(row=row, column=column):
                    cell = session.cell(row, column)
                    self.assertEqual(cell.data, glyph)
                    for shown, colour in ((cell.bg, background), (cell.fg, foreground)):
                        if colour is None:
                            continue
                        self.assertEqual(shown, "%02x%02x%02x" % vga[colour])

    def test_glyphs_and_colours_of_the_title(self):
        with TerminalSession() as session:
            wait_for_title(session)
            self.check_cells(session)

    def test_a_wrong_key_blinks_its_asterisks(self):
        with TerminalSession() as session:
            wait_for_title(session)
            session.send("s")
            seen = set()
            # Blinking red on grey: shown and hidden in turn, always on grey.
            session.wait_for(lambda: seen.add(session.cell(21, 24).data) or {"*", " "} <= seen,
                             timeout=3, what="the asterisk to blink")
            cell = session.cell(21, 24)
            self.assertEqual(cell.bg, VGA_IN_256[7])
            session.wait_for(lambda: session.cell(21, 24).data == "*", timeout=2, what="the asterisk")
            self.assertEqual(session.cell(21, 24).fg, VGA_IN_256[4])

    def test_a_larger_terminal_shows_the_screen_centred_on_black(self):
        with TerminalSession(rows=31, columns=100) as session:
            wait_for_title(session, 3, 10)
            self.check_cells(session, 3, 10)
            for row, column in ((1, 1), (31, 100), (15, 5), (15, 95)):
                self.assertEqual(session.cell(row, column).bg, VGA_IN_256[0])

    def test_twenty_four_rows_show_rows_1_to_24(self):
        with TerminalSession(rows=24) as session:
            wait_for_title(session)
            self.check_cells(session)

    def test_a_small_terminal_gets_a_notice_and_holds_the_game(self):
        with TerminalSession(rows=20, columns=60) as session:
            shown = lambda: "\n".join(session.screen.display)  # noqa: E731
            session.wait_for(lambda: "80 x 25" in shown() and "60 x 20" in shown(), what="the size notice")
            # The key waits for a large enough terminal; then the game takes it.
            session.send("S")
            session.resize(25, 80)
            session.wait_for(lambda: "S H A R E W A R E" in shown(), what="the shareware notice")


class InTmux(unittest.TestCase):
    """tmux as the terminal: its own terminfo entry and direct colour."""

    def run_title(self, extra_env):
        env = " ".join(f"{key}={value}" for key, value in extra_env.items())
        with TmuxSession(f"env LANG=C.UTF-8 {env} {PROGRAM} --mute") as tmux:
            rows = tmux.wait_for(lambda rows: any("TO SELECT A GAME" in row for row in rows), "the title",
                                 escapes=True)
            return "\n".join(rows)

    def test_truecolor_gives_the_exact_vga_palette(self):
        screen = self.run_title({"COLORTERM": "truecolor"})
        # Dark grey 555555 on light grey AAAAAA: the title's outer frame.
        self.assertIn("\x1b[38;2;85;85;85m\x1b[48;2;170;170;170m╔", screen)
        self.assertIn("48;2;170;0;0m", screen)  # the red panel

    def test_256_colours_use_the_cube_and_the_grey_ramp(self):
        screen = self.run_title({})
        self.assertIn("\x1b[38;5;240m\x1b[48;5;248m╔", screen)
        self.assertIn("48;5;124m", screen)


if __name__ == "__main__":
    unittest.main()

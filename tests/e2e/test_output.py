#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""What the terminal is sent over a whole game: never a control that moves or
blanks lines, and, fed to a terminal a few bytes at a time, never a cell that
shows anything but its look before or after the picture being drawn."""

import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from recorded_play import FORBIDDEN, record, replay, whole_game  # noqa: E402
from terminal_session import TerminalSession  # noqa: E402

ENTER = b"\x1b[?1049h"
LEAVE = b"\x1b[?1049l"

# The colour depths, each with its own controls: 256 colours, 24-bit colour
# through the borrowed direct-colour entry, and eight colours with bold.
TERMINALS = {
    "256 colours": ("xterm-256color", {}),
    "24-bit colour": ("xterm-256color", {"COLORTERM": "truecolor"}),
    "8 colours": ("xterm", {}),
}


class WholeGameOutput(unittest.TestCase):
    def test_every_picture_goes_straight_from_the_last(self):
        for name, (term, env) in TERMINALS.items():
            with self.subTest(terminal=name):
                presents, output = record(whole_game, env, term)
                self.assertIn(ENTER, output)
                game = output[output.index(ENTER) + len(ENTER):output.rindex(LEAVE)]
                forbidden = sorted({match.group() for match in FORBIDDEN.finditer(game)})
                self.assertEqual(forbidden, [], "controls that move or blank lines")
                changed_cells = 0
                for index, changed, third in replay(presents):
                    changed_cells += changed
                    self.assertEqual(third[:3], [], f"cells of no picture while drawing picture {index}")
                self.assertGreater(changed_cells, 2000, "the game's pictures were not seen")

    def test_a_resize_and_a_stop_redraw_without_moving_lines(self):
        with TerminalSession(rows=20, columns=60) as session:
            shown = lambda: "\n".join(session.screen.display)  # noqa: E731
            session.wait_for(lambda: "60 x 20" in shown(), what="the size notice")
            session.resize(31, 100)
            session.wait_for_text(25, 27, "S = TO SELECT A GAME")
            since = len(session.output)
            session.process.send_signal(signal.SIGTSTP)
            session.wait_for(lambda: LEAVE in session.output[since:], what="the terminal given back")
            session.process.send_signal(signal.SIGCONT)
            session.wait_for(lambda: ENTER in session.output[since:], what="the terminal taken again")
            session.send("S")
            session.wait_for(lambda: "S H A R E W A R E" in shown(), what="the shareware notice")
            session.process.terminate()
            session.wait_for_exit()
            game = bytes(session.output[session.output.index(ENTER):session.output.rindex(LEAVE)])
            self.assertEqual(sorted({match.group() for match in FORBIDDEN.finditer(game)}), [])


class OlderTerminals(unittest.TestCase):
    def test_padding_in_the_controls_never_reaches_the_screen(self):
        # vt100's controls carry delays such as $<5>, which are not text.
        with TerminalSession(term="vt100") as session:
            session.wait_for_text(22, 17, "S = TO SELECT A GAME")
            session.process.terminate()  # the terminal given back too
            session.wait_for_exit()
            self.assertNotIn(b"$<", session.output)
            # Without colours the light panels show in reverse.
            self.assertTrue(session.cell(2, 2).reverse)

    def test_a_terminal_that_cannot_place_its_cursor_is_refused(self):
        with TerminalSession(term="dumb") as session:
            self.assertEqual(session.wait_for_exit(), 2)
            self.assertIn(b'the terminal type "dumb" cannot place its cursor', session.output)


if __name__ == "__main__":
    unittest.main()

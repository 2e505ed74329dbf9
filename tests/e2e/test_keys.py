#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The special keys, as each terminal sends them, through the bet's line entry."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from terminal_session import PROGRAM, TerminalSession, TmuxSession, go_to_bet_entry  # noqa: E402

# The sequences each terminal sends for the editing keys.
TERMINALS = {
    "xterm-256color": {
        "home": "\x1b[H", "end": "\x1b[F", "left": "\x1b[D", "ctrl_left": "\x1b[1;5D", "ctrl_right": "\x1b[1;5C",
        "delete": "\x1b[3~", "insert": "\x1b[2~", "backspace": "\x7f", "f1": "\x1bOP", "page_up": "\x1b[5~",
        "up": "\x1b[A",
    },
    "screen": {
        "home": "\x1b[1~", "end": "\x1b[4~", "left": "\x1bOD", "ctrl_left": "\x1b[1;5D", "ctrl_right": "\x1b[1;5C",
        "delete": "\x1b[3~", "insert": "\x1b[2~", "backspace": "\x08", "f1": "\x1bOP", "page_up": "\x1b[5~",
        "up": "\x1bOA",
    },
    # rxvt's forms, from an xterm-256color terminal entry: they are decoded
    # whatever the entry says.
    "rxvt keys": {
        "home": "\x1b[7~", "end": "\x1b[8~", "left": "\x1b[D", "ctrl_left": "\x1bOd", "ctrl_right": "\x1bOc",
        "delete": "\x1b[3~", "insert": "\x1b[2~", "backspace": "\x7f", "f1": "\x1b[11~", "page_up": "\x1b[5~",
        "up": "\x1b[A",
    },
}

# 1 2 3 4 5, Home, 9 over the 1, End, 6, Ctrl+Left to the start, 7 over the 9:
# the line reads 723456. Then Ctrl+Right to the end, Left twice, Delete the 5,
# Insert mode, 8, Backspace it; F1 is ignored, PgUp and Up beep: 72346.
# Each half fits the 15 keys of the type-ahead buffer.
FIRST_EDITS = ["1", "2", "3", "4", "5", "home", "9", "end", "6", "ctrl_left", "7"]
LINE_AFTER_FIRST_EDITS = "723456"
EDITS = ["ctrl_right", "left", "left", "delete", "insert", "8", "backspace", "f1", "page_up", "up"]
LINE_AFTER_EDITS = "72346 "
TOO_MUCH = "  EXCEEDED ALL AVAILABLE CASH  "


class LineEntryKeys(unittest.TestCase):
    def test_editing_keys_of_each_terminal(self):
        for name, keys in TERMINALS.items():
            term = name if " " not in name else "xterm-256color"
            with self.subTest(terminal=name), TerminalSession(term=term) as session:
                go_to_bet_entry(session)
                for key in FIRST_EDITS:
                    session.send(keys.get(key, key))
                session.wait_for_text(22, 44, LINE_AFTER_FIRST_EDITS)
                bells_before = session.output.count(b"\x07")
                for key in EDITS:
                    session.send(keys.get(key, key))
                session.wait_for_text(22, 44, LINE_AFTER_EDITS)
                session.wait_for(lambda: session.output.count(b"\x07") >= bells_before + 2, what="two bells")
                session.send("\r")
                session.wait_for_text(21, 25, TOO_MUCH)

    def test_the_cursor_mark_follows_the_entry_mode(self):
        with TerminalSession() as session:
            since = len(session.output)
            go_to_bet_entry(session)
            session.wait_for(lambda: b"\x1b[3 q" in session.output[since:], what="the underline of overwrite mode")
            since = len(session.output)
            session.send("\x1b[2~")
            session.wait_for(lambda: b"\x1b[1 q" in session.output[since:], what="the block of insert mode")
            session.send("\r")
            session.wait_for(lambda: session.screen.cursor.hidden, what="the cursor to hide after Enter")

    def test_a_steady_screen_gives_the_cursor_its_steady_shapes(self):
        with TerminalSession(args=("--mute", "--steady")) as session:
            since = len(session.output)
            go_to_bet_entry(session)
            session.wait_for(lambda: b"\x1b[4 q" in session.output[since:], what="the steady underline")
            session.send("\x1b[2~")
            session.wait_for(lambda: b"\x1b[2 q" in session.output[since:], what="the steady block of insert mode")
            self.assertNotIn(b"\x1b[3 q", session.output[since:])
            self.assertNotIn(b"\x1b[1 q", session.output[since:])

    def test_the_sixteenth_waiting_key_is_lost(self):
        with TerminalSession() as session:
            go_to_bet_entry(session)
            session.send("1234567890ABCDEFGHIJ")  # in one burst, faster than the game takes them
            session.wait_for_text(22, 44, "1234567890ABCDE ")

    def test_escape_alone_tab_and_ctrl_c(self):
        with TerminalSession() as session:
            go_to_bet_entry(session)
            session.send("55")
            session.wait_for_text(22, 44, "55")
            # Esc on its own, told from a sequence by the escape delay: the line is erased.
            session.send("\x1b")
            session.wait_for_text(22, 44, "  ")
            session.send("\t1")
            session.wait_for_text(22, 44, " " * 8 + "1")
            session.send("\x03")
            self.assertEqual(session.wait_for_exit(), 130)
            after_restore = session.output[session.output.rindex(b"\x1b[?1049l"):]
            self.assertIn(b"*Break*", after_restore)
            self.assertEqual(session.modes(), session.initial_modes)


class LineEntryKeysInTmux(unittest.TestCase):
    """tmux sends the keys in its own forms for its own terminal entry."""

    def test_editing_keys(self):
        tmux_keys = {"home": "Home", "end": "End", "left": "Left", "ctrl_left": "C-Left", "ctrl_right": "C-Right",
                     "delete": "DC", "insert": "IC", "backspace": "BSpace", "f1": "F1", "page_up": "PPage",
                     "up": "Up"}
        with TmuxSession(f"env LANG=C.UTF-8 {PROGRAM} --mute") as tmux:
            tmux.wait_for(lambda rows: len(rows) > 21 and "TO SELECT A GAME" in rows[21], "the title")
            tmux.run("send-keys", "S", "Space", "A", "Space", "Space", "Y")
            tmux.wait_for(lambda rows: len(rows) > 21 and "HIT ENTER KEY:" in rows[21], "the bet entry")
            tmux.run("send-keys", *[tmux_keys.get(key, key) for key in FIRST_EDITS])
            tmux.wait_for(lambda rows: rows[21][43:49] == LINE_AFTER_FIRST_EDITS, "the first edits")
            tmux.run("send-keys", *[tmux_keys.get(key, key) for key in EDITS])
            tmux.wait_for(lambda rows: rows[21][43:49] == LINE_AFTER_EDITS, "the edited line")
            tmux.run("send-keys", "Enter")
            tmux.wait_for(lambda rows: rows[20][24:55] == TOO_MUCH, "the refusal")


if __name__ == "__main__":
    unittest.main()

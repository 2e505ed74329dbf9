#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Replays of real games in a pseudo-terminal: a game saved and played back
sounds the same, sample for sample, and ends on the same screen; a game
killed leaves a replay that plays back and then goes on live; a bad replay is
refused before anything is drawn."""

import os
import signal
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from recorded_play import play_once  # noqa: E402
from terminal_session import TerminalSession, go_to_bet_entry  # noqa: E402


def cells(session):
    """Every cell of the screen: its character, colours and attributes (all
    that pyte keeps of them)."""
    return [[tuple(session.screen.buffer[row][column]) for column in range(session.screen.columns)]
            for row in range(session.screen.lines)]


def quit_from_bet_entry(session):
    """A bet, then Q at "P = PLAY, Q = QUIT": the farewell, and any key."""
    session.send("100\r")
    session.wait_for_text(22, 71, "P = PLAY")
    session.send("Q")
    session.wait_for(lambda: "RETURN TO DOS" in "".join(session.screen.display), what="the farewell", timeout=15)


class Replays(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def test_a_saved_game_plays_back_the_same(self):
        with TerminalSession(args=("--mute", "--record=" + self.path("played.wav"),
                                   "--save-replay=" + self.path("game.zrp"))) as played:
            go_to_bet_entry(played)
            play_once(played)
            quit_from_bet_entry(played)
            farewell = cells(played)
            # Long enough for the replay's farewell to be seen in each blink.
            played.pump(1.5)
            played.send(" ")
            self.assertEqual(played.wait_for_exit(), 0)
        # Keys typed while it plays are not the game's: they change nothing.
        with TerminalSession(args=("--mute", "--record=" + self.path("replayed.wav"),
                                   "--replay=" + self.path("game.zrp"))) as replayed:
            replayed.wait_for_text(22, 17, "S = TO SELECT A GAME")
            replayed.send("QIxx\r")
            replayed.wait_for(lambda: cells(replayed) == farewell, what="the game's farewell", timeout=30)
            self.assertEqual(replayed.wait_for_exit(timeout=10), 0)
        with open(self.path("played.wav"), "rb") as a, open(self.path("replayed.wav"), "rb") as b:
            played_wav, replayed_wav = a.read(), b.read()
        self.assertGreater(len(played_wav), 48_000 * 2 * 5, "the play sounded for seconds")
        self.assertTrue(played_wav == replayed_wav, "the replay's WAV differs from the game's")

    def test_a_killed_game_leaves_a_replay_that_resumes_it(self):
        with TerminalSession(args=("--mute", "--save-replay=" + self.path("cut.zrp"))) as played:
            go_to_bet_entry(played)
            play_once(played)
            bet_entry = cells(played)
            played.process.send_signal(signal.SIGKILL)
            played.process.wait(5)
        with open(self.path("cut.zrp"), "rb") as replay:
            self.assertTrue(replay.read().endswith(b"\n"), "the last record is whole")
        # Played back into a new file, then on live to the game's end.
        with TerminalSession(args=("--mute", "--replay=" + self.path("cut.zrp"),
                                   "--save-replay=" + self.path("whole.zrp"))) as resumed:
            resumed.wait_for(lambda: cells(resumed) == bet_entry, what="the bet entry the game was killed at",
                             timeout=30)
            quit_from_bet_entry(resumed)
            farewell = cells(resumed)
            resumed.send(" ")
            self.assertEqual(resumed.wait_for_exit(), 0)
        # The whole game, played back alone, needs no key.
        with TerminalSession(args=("--mute", "--replay=" + self.path("whole.zrp"))) as replayed:
            replayed.wait_for(lambda: replayed.process.poll() is not None or cells(replayed) == farewell,
                              what="the farewell", timeout=40)
            self.assertEqual(replayed.wait_for_exit(timeout=10), 0)

    def test_ctrl_c_ends_a_replay_as_it_ends_a_game(self):
        replay = self.path("bet.zrp")
        with open(replay, "w") as file:
            file.write("zandorix-replay 1\nkey 70052 83 0\nkey 198162 32 0\nkey 344692 65 0\n")
        with TerminalSession(args=("--mute", "--replay=" + replay)) as session:
            session.wait_for_text(22, 17, "S = TO SELECT A GAME")
            session.send("\x03")
            self.assertEqual(session.wait_for_exit(), 130)
            self.assertTrue(session.terminal_given_back())

    def test_a_bad_replay_is_refused_before_anything_is_drawn(self):
        header = "zandorix-replay 1\n"
        cases = (
            ("missing", None, "cannot read the replay: No such file or directory"),
            ("empty", b"", "the file is empty, not a replay"),
            ("random bytes", bytes(range(256)) * 4,
             'line 1: not a zandorix replay: its first line is "??????????", not "zandorix-replay 1"'),
            ("spoilt in the middle", (header + "key 70052 83 0\nkey 19#162 32 0\nkey 344692 65 0\n").encode(),
             "line 3: the key's time and codes must be whole numbers (codes 0 to 255)"),
            ("newer version", b"zandorix-replay 7\nkey 70052 83 0\n",
             "line 1: a replay of format version 7, newer than this zandorix plays (1)"),
            ("a key earlier than the one before", (header + "key 70052 83 0\nkey 70051 32 0\n").encode(),
             "line 3: its game time 70051 is earlier than the line before's (70052)"),
        )
        for name, contents, fault in cases:
            with self.subTest(name):
                path = self.path(name.replace(" ", "_") + ".zrp")
                if contents is not None:
                    with open(path, "wb") as file:
                        file.write(contents)
                with TerminalSession(args=("--mute", "--replay=" + path)) as session:
                    self.assertEqual(session.wait_for_exit(), 2)
                    written = bytes(session.output).decode("utf-8", "replace").replace("\r\n", "\n")
                    separator = ": " if fault.startswith("cannot") or fault.startswith("the file") else ", "
                    self.assertEqual(written, f"zandorix: {path}{separator}{fault}\n")


if __name__ == "__main__":
    unittest.main()

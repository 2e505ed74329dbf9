#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The real program under abuse: bursts of random bytes at every kind of
screen, a random client that types, pastes and resizes, and the terminal
closing at any moment. Every random test prints its seed; ZANDORIX_SEED
repeats a run, ZANDORIX_ABUSE_SECONDS lengthens the random client's."""

import os
import random
import signal
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sound_analysis import wav_is_complete  # noqa: E402
from terminal_session import (KEY_FOR_SCREEN, TerminalSession, fresh_picture, go_to_bet_entry,  # noqa: E402
                              picture_differences, picture_text, play_to_the_end, screen_name, settled_picture)
from waits import Timeout  # noqa: E402

BURST_BYTES = 10_000
BREAK_STATUS = 130


def seed_for(test):
    seed = int(os.environ.get("ZANDORIX_SEED", random.SystemRandom().randrange(1 << 32)))
    print(f"{test}: seed {seed}", file=sys.stderr)
    return seed


def wait_for_title(session):
    session.wait_for_text(22, 17, "S = TO SELECT A GAME")


def then(go_first, keys, screen):
    """The way to `screen`: `go_first`, then `keys` typed ahead."""
    def go(session):
        go_first(session)
        session.send(keys)
        session.wait_for(lambda: screen_name(session) == screen, timeout=30, what=f"the {screen}")
    return go


go_to_notice = then(wait_for_title, "S", "shareware notice")
go_to_instructions = then(wait_for_title, "I ", "instructions")
go_to_limit_selection = then(wait_for_title, "S ", "limit selection")
go_to_welcome = then(wait_for_title, "S A", "welcome, first")
go_to_farewell = then(wait_for_title, "S A  N", "farewell")
go_to_play_or_quit = then(go_to_bet_entry, "100\r", "play or quit")
go_to_results = then(go_to_play_or_quit, "P", "results")


# Each screen and the way to it.
BURST_SCREENS = (
    ("title", wait_for_title),
    ("notice", go_to_notice),
    ("instructions", go_to_instructions),
    ("limit", go_to_limit_selection),
    ("welcome", go_to_welcome),
    ("bet_entry", go_to_bet_entry),
    ("play_or_quit", go_to_play_or_quit),
    ("results", go_to_results),
    ("farewell", go_to_farewell),
)
# Ctrl+C ends the game at its first byte: the bursts go without it, so that
# all their bytes reach the game.
CTRL_C = b"\x03"


class RandomBursts(unittest.TestCase):
    def assert_ended_in_order(self, session, status):
        """The end of the game, the terminal's modes as they were."""
        if status == -signal.SIGQUIT and b"\x1b[?1049l" in session.output:
            # A burst's Ctrl+\ written in the instant between the
            # game giving the terminal back and the burst seeing it was the
            # terminal's signal to a program already on its way out.
            self.assertEqual(session.modes(), session.initial_modes, "the stty state is not the one from before")
            return
        self.assertEqual(status, 0, "the program ended otherwise than the game ends")
        self.assertEqual(session.modes(), session.initial_modes, "the stty state is not the one from before")

    def test_ten_thousand_random_bytes_at_each_screen(self):
        seed = seed_for("random bursts")
        for index, (name, go_to_screen) in enumerate(BURST_SCREENS):
            burst = random.Random(seed + index).randbytes(BURST_BYTES).replace(CTRL_C, b"")
            with self.subTest(screen=name), TerminalSession() as session:
                go_to_screen(session)
                session.send_burst(burst)
                # Whatever the bytes did, the game goes on to its end with
                # the proper keys (or the bytes ended it already).
                status = play_to_the_end(session)
                self.assert_ended_in_order(session, status)


# Keys a player might press: the editing and function keys in their common
# forms, Esc alone, control keys; Ctrl+C is among them.
SPECIAL_KEYS = ("\x1b[A", "\x1b[B", "\x1b[C", "\x1b[D", "\x1bOA", "\x1b[H", "\x1b[F", "\x1b[1~", "\x1b[4~",
                "\x1b[2~", "\x1b[3~", "\x1b[5~", "\x1b[6~", "\x1b[1;5D", "\x1b[1;5C", "\x1bOP", "\x1b[15~",
                "\x1b[24~", "\x1b", "\t", "\r", "\x7f", "\x08", "\x03", "\x15", "\x1a", "\x13", "\x11", "\x1c",
                "\xc3\xa9", "\xe2\x96\x91", "\xe2\x82\xac")


class RandomClient:
    """Types, pastes and resizes at random; every so often it comes back to
    80 x 25 and checks the picture against one drawn anew."""

    def __init__(self, test, chance):
        self.test = test
        self.chance = chance
        self.checks = 0
        self.inconclusive = 0
        self.games = 0

    def key(self, session):
        name = screen_name(session)
        roll = self.chance.random()
        if name is not None and roll < 0.3:
            return KEY_FOR_SCREEN[name].encode()
        if roll < 0.6:
            return self.chance.choice(SPECIAL_KEYS).encode("latin-1")
        return bytes([self.chance.randrange(0x20, 0x7F)])

    def paste(self):
        if self.chance.random() < 0.5:
            text = "".join(self.chance.choice("0123456789 PQYNSA\r\x1b[~;") for _ in range(self.chance.randrange(1, 200)))
            return b"\x1b[200~" + text.encode() + b"\x1b[201~"
        return self.chance.randbytes(self.chance.randrange(1, 400))

    def act(self, session):
        roll = self.chance.random()
        if roll < 0.45:
            session.send_burst(self.key(session), timeout=10)
        elif roll < 0.55:
            session.send_burst(self.paste(), timeout=10)
        elif roll < 0.8:
            size = (self.chance.randint(1, 100), self.chance.randint(1, 300))
            if self.chance.random() < 0.3:
                size = self.chance.choice([(1, 1), (24, 80), (25, 79), (24, 79), (100, 300), (25, 80)])
            session.resize(*size)
        session.pump(self.chance.random() * 0.15)

    def check_picture(self, session):
        session.resize(25, 80)
        shown = settled_picture(session)
        if shown is None:
            return
        try:
            expected = fresh_picture(session)
        except Timeout:
            if session.process.poll() is not None:
                return  # a Ctrl+C typed just before ended the game: there is nothing to draw anew
            raise
        if expected.name != shown.name:
            # Keys still waiting (behind the title's wrong-key tones, say)
            # took the game on before the picture was drawn anew.
            self.inconclusive += 1
            return
        differences = picture_differences(shown.cells, expected.cells, shown.blinking | expected.blinking)
        self.test.assertEqual(differences[:8], [], f"the picture of the {shown.name} after the resizes is not the "
                              f"one drawn anew ({len(differences)} cells differ: (row, column), shown, drawn anew):\n"
                              + picture_text(shown.cells) + "\ndrawn anew:\n" + picture_text(expected.cells))
        self.test.assertEqual(shown.cursor, expected.cursor, f"the cursor of the {shown.name} after the resizes")
        self.checks += 1

    def run(self, seconds, actions_between_checks=30):
        """Plays games for `seconds`, and on until a picture has been
        checked (at most as long again)."""
        deadline = time.monotonic() + seconds
        last_deadline = deadline + seconds
        while time.monotonic() < deadline or (self.checks == 0 and time.monotonic() < last_deadline):
            with TerminalSession() as session:
                self.games += 1
                # Until the game has the terminal, Ctrl+C and Ctrl+\ are the terminal's own signals.
                wait_for_title(session)
                while session.process.poll() is None and (time.monotonic() < deadline or self.checks == 0) \
                        and time.monotonic() < last_deadline:
                    for _ in range(actions_between_checks):
                        if session.process.poll() is not None:
                            break
                        self.act(session)
                    if session.process.poll() is None:
                        self.check_picture(session)
                if session.process.poll() is None:
                    status = play_to_the_end(session)
                else:
                    status = session.wait_for_exit()
                # Ctrl+C at any wait, or the farewell's key; or a Ctrl+\ of
                # the same paste after Ctrl+C, which reaches the terminal as
                # its signal once the game has given the terminal back.
                if not (status == -signal.SIGQUIT and b"\x1b[?1049l" in session.output):
                    self.test.assertIn(status, (0, BREAK_STATUS), "the program ended otherwise than the game ends")
                self.test.assertEqual(session.modes(), session.initial_modes)


class RandomClients(unittest.TestCase):
    def test_keys_pastes_and_resizes_at_random(self):
        seed = seed_for("random client")
        client = RandomClient(self, random.Random(seed))
        client.run(float(os.environ.get("ZANDORIX_ABUSE_SECONDS", "30")))
        print(f"random client: {client.games} games, {client.checks} pictures checked, {client.inconclusive} "
              "moved on before they were drawn anew", file=sys.stderr)
        self.assertGreater(client.checks, 0)


class HugeTerminals(unittest.TestCase):
    """Sizes beyond what the drawing library counts (32,768 cells a side and
    more) are drawn in a part of the terminal; the game goes on."""

    def test_starting_in_and_resizing_to_a_huge_terminal(self):
        for start, resized in (((25, 80), (40000, 80)), ((25, 80), (25, 65535)), ((40000, 80), (25, 80)),
                               ((25, 40000), (25, 80))):
            with self.subTest(start=start, resized=resized), TerminalSession(rows=start[0], columns=start[1]) as session:
                # pyte keeps 80 x 25 of it: the title is only read back at that size.
                session.screen.resize(25, 80)
                session.pump(1.0)
                session.resize(*resized)
                session.pump(0.3)
                session.resize(25, 80)
                session.wait_for(lambda: session.process.poll() is not None or screen_name(session) == "title",
                                 what="the title back at 80 x 25")
                self.assertIsNone(session.process.poll(), "the program ended")
                session.send("S")
                session.wait_for(lambda: screen_name(session) == "shareware notice", what="the notice")


def processes_in_session(session_id):
    """The processes of a session, by /proc: the game's own session."""
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue  # gone meanwhile
            if int(fields[3]) == session_id and fields[0] != "Z":
                found.append(int(entry))
    return found


def start_a_play(session):
    go_to_bet_entry(session)
    session.send("100\rP")


def too_small(session):
    wait_for_title(session)
    session.resize(10, 40)
    session.send("S")


def during_a_burst(session):
    wait_for_title(session)
    session.send_burst(random.Random(7).randbytes(2000).replace(CTRL_C, b""))


# Moments at which the terminal closes: how the game gets there, and for how
# long (seconds, drawn at random) it goes on before the hang-up.
HANG_UP_MOMENTS = (
    ("starting", lambda session: None, 0.3),
    ("title", wait_for_title, 0.5),
    ("notice_tones", lambda session: (wait_for_title(session), session.send("S")), 0.6),
    ("welcome", go_to_welcome, 1.0),
    ("bet_entry", go_to_bet_entry, 0.3),
    ("spinning_reels", start_a_play, 3.0),
    ("results", go_to_results, 0.5),
    ("terminal_too_small", too_small, 0.3),
    ("keys_pouring_in", during_a_burst, 0.1),
    ("farewell", go_to_farewell, 0.3),
    ("terminal_not_reading", lambda session: (wait_for_title(session), session.fill_the_terminal()), 0),
)


class HangUps(unittest.TestCase):
    def hang_up(self, session, chance, go_to_moment, longest_delay):
        go_to_moment(session)
        if longest_delay > 0:
            session.pump(chance.random() * longest_delay)
        os.close(session.master)
        session.master = None
        # By SIGHUP, or by the end of input if the read sees it first.
        deadline = time.monotonic() + 5
        while session.process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.01)
        self.assertIsNotNone(session.process.poll(), "the program goes on after the terminal closed")
        self.assertIn(session.process.returncode, (-signal.SIGHUP, 1))
        self.assertEqual(processes_in_session(session.process.pid), [], "processes were left behind")

    def test_the_terminal_closing_at_any_moment(self):
        seed = seed_for("hang-ups")
        chance = random.Random(seed)
        for name, go_to_moment, longest_delay in HANG_UP_MOMENTS:
            with self.subTest(moment=name), TerminalSession() as session:
                self.hang_up(session, chance, go_to_moment, longest_delay)

    def test_with_sound_and_a_recording_the_recording_is_complete(self):
        seed = seed_for("hang-ups with sound")
        chance = random.Random(seed)
        for name, go_to_moment, longest_delay in HANG_UP_MOMENTS[1:7]:
            with self.subTest(moment=name), tempfile.TemporaryDirectory() as directory:
                path = os.path.join(directory, "game.wav")
                with TerminalSession(args=("--record", path)) as session:
                    self.hang_up(session, chance, go_to_moment, longest_delay)
                self.assertTrue(wav_is_complete(path), "the recording's header does not match its length")

    def test_a_separate_input_terminal_keeps_its_modes(self):
        with TerminalSession(separate_input=True) as session:
            input_modes = termios.tcgetattr(session.input_master)
            wait_for_title(session)
            os.close(session.master)
            session.master = None
            self.assertIn(session.process.wait(timeout=5), (-signal.SIGHUP, 1))
            self.assertEqual(termios.tcgetattr(session.input_master), input_modes)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Every way out gives the terminal back as it was; the options and the
refusals of the command line."""

import os
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sound_analysis import has_sounded, wav_is_complete  # noqa: E402
from terminal_session import PROGRAM, TerminalSession  # noqa: E402

# What xterm-256color's entry gives back: the normal screen, the cursor shown
# in the terminal's own shape, the colours reset.
NORMAL_SCREEN = b"\x1b[?1049l"
ALTERNATE_SCREEN = b"\x1b[?1049h"
CURSOR_SHOWN = b"\x1b[?25h"
OWN_CURSOR_SHAPE = b"\x1b[0 q"
COLOURS_RESET = b"\x1b[39;49m"


def process_state(pid):
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()[0]


def wait_for_title(session):
    session.wait_for_text(22, 17, "S = TO SELECT A GAME")


class Restore(unittest.TestCase):
    def assert_restored(self, session, since):
        restored = bytes(session.output[since:])
        for sequence in (NORMAL_SCREEN, CURSOR_SHOWN, OWN_CURSOR_SHAPE, COLOURS_RESET):
            self.assertIn(sequence, restored)
        self.assertEqual(session.modes(), session.initial_modes, "the stty state is not the one from before")

    def test_fatal_signals_restore_and_end_by_the_signal(self):
        for signal_number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGQUIT, signal.SIGABRT,
                              signal.SIGSEGV):
            with self.subTest(signal=signal_number.name), TerminalSession() as session:
                wait_for_title(session)
                since = len(session.output)
                session.process.send_signal(signal_number)
                # The parent sees the real cause: the signal, not an exit status.
                self.assertEqual(session.wait_for_exit(), -signal_number)
                self.assert_restored(session, since)

    def test_a_terminal_that_stopped_reading_does_not_hold_a_kill(self):
        with TerminalSession() as session:
            wait_for_title(session)
            session.fill_the_terminal()
            session.process.send_signal(signal.SIGTERM)
            self.assertEqual(session.process.wait(timeout=5), -signal.SIGTERM)
            self.assertEqual(session.modes(), session.initial_modes, "the stty state is not the one from before")

    def test_a_stop_gives_the_terminal_back_and_continuing_takes_it_again(self):
        with TerminalSession() as session:
            wait_for_title(session)
            since = len(session.output)
            session.process.send_signal(signal.SIGTSTP)
            session.wait_for(lambda: NORMAL_SCREEN in session.output[since:], what="the restore on SIGTSTP")
            restored_at = since + session.output[since:].index(NORMAL_SCREEN)
            # Stopped, unless the kernel drops the stop (an orphaned process group).
            session.wait_for(lambda: process_state(session.process.pid) == "T" or
                             ALTERNATE_SCREEN in session.output[restored_at:], what="the stop")
            session.process.send_signal(signal.SIGCONT)
            session.wait_for(lambda: ALTERNATE_SCREEN in session.output[restored_at:], what="the game's screen again")
            self.assertNotIn(b"\x1b]104", session.output, "the terminal's palette was reset")
            session.send("S")
            session.wait_for(lambda: "S H A R E W A R E" in "".join(session.screen.display), what="the notice")

    def test_input_closing_ends_the_game_with_the_display_restored(self):
        with TerminalSession(separate_input=True) as session:
            wait_for_title(session)
            since = len(session.output)
            os.close(session.input_master)
            session.input_master = None
            self.assertEqual(session.wait_for_exit(timeout=5), 1)
            self.assert_restored(session, since)
            self.assertIn(b"the terminal has gone away", session.output[since:])

    def test_the_terminal_hanging_up_ends_the_game_at_once(self):
        with TerminalSession() as session:
            wait_for_title(session)
            os.close(session.master)
            os.close(session.slave)
            session.master = session.slave = None
            # By SIGHUP, or by the end of input if the read sees it first.
            self.assertIn(session.process.wait(timeout=5), (-signal.SIGHUP, 1))

    def test_ctrl_c_at_the_title_ends_the_game_with_the_recording_whole(self):
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "game.wav")
            with TerminalSession(args=("--mute", "--record", path)) as session:
                wait_for_title(session)
                session.send("x")  # a key the title does not take: the reminder and its ring
                session.wait_for(lambda: has_sounded(path), what="the ring in the recording")
                since = len(session.output)
                session.send("\x03")
                self.assertEqual(session.wait_for_exit(timeout=5), 130)
                self.assert_restored(session, since)
                self.assertNotIn(b"*Break*", session.output, "the bet entry's answer, at the title")
            self.assertTrue(wav_is_complete(path), "the recording's header does not match its length")

    def test_the_farewell_ends_with_status_0(self):
        with TerminalSession() as session:
            wait_for_title(session)
            session.send("S A  N")
            session.wait_for_text(22, 28, "HIT ANY KEY TO RETURN TO DOS", timeout=20)
            since = len(session.output)
            session.send(" ")
            self.assertEqual(session.wait_for_exit(), 0)
            self.assert_restored(session, since)

    def test_runs_silently_without_mute_and_without_a_sound_device(self):
        with TerminalSession(args=()) as session:
            wait_for_title(session)
            session.send("S")
            session.wait_for(lambda: "S H A R E W A R E" in "".join(session.screen.display), what="the notice")


class Sound(unittest.TestCase):
    def test_record_writes_the_sound_to_a_wav_file(self):
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, "game.wav")
            with TerminalSession(args=("--mute", "--record", path)) as session:
                wait_for_title(session)
                session.send("S A  N")  # the notice's and the welcome's tones, then the farewell
                session.wait_for_text(22, 28, "HIT ANY KEY TO RETURN TO DOS", timeout=20)
                session.send(" ")
                self.assertEqual(session.wait_for_exit(), 0)
            with open(path, "rb") as recording:
                header = recording.read(12)
            self.assertEqual(header[:4], b"RIFF")
            self.assertEqual(header[8:12], b"WAVE")
            self.assertGreater(os.path.getsize(path), 44)

    def test_a_recording_that_cannot_be_written_is_refused(self):
        with TerminalSession(args=("--mute", "--record", "/nonexistent/game.wav")) as session:
            self.assertEqual(session.wait_for_exit(), 2)
            self.assertIn(b"zandorix: cannot record the sound to '/nonexistent/game.wav'", session.output)
            self.assertNotIn(ALTERNATE_SCREEN, session.output)


class CommandLine(unittest.TestCase):
    def run_program(self, *args, **kwargs):
        return subprocess.run([PROGRAM, *args], capture_output=True, text=True, timeout=10, **kwargs)

    def test_help_and_version(self):
        version = f"zandorix {os.environ['ZANDORIX_VERSION']}\n"
        for option, expected in (("--help", "Usage: zandorix"), ("-h", "Usage: zandorix"),
                                 ("--version", version), ("-V", version)):
            with self.subTest(option=option):
                result = self.run_program(option)
                self.assertEqual(result.returncode, 0)
                self.assertIn(expected, result.stdout)
        # The looks, each by its name.
        usage = self.run_program("--help").stdout
        self.assertIn("--look=NAME", usage)
        for look in ("vga", "crt", "green", "amber", "white"):
            self.assertIn(look, usage)

    def test_bad_command_lines_exit_2(self):
        for args, message in ((["--bogus"], "unknown option '--bogus'"), (["-x"], "unknown option '-x'"),
                              (["--record"], "needs an argument"), (["extra"], "unexpected argument 'extra'"),
                              (["--speak", "--replay=a.zrp", "--gif=a.gif"], "--speak cannot go with"),
                              (["--window", "--look=sepia"],
                               'no look named "sepia": the looks are vga, crt, green, amber, white'),
                              (["--look=Green", "--replay=a.zrp", "--gif=a.gif"], 'no look named "Green"'),
                              (["--window", "--look="], 'no look named ""'),
                              (["--window", "--look"], "option '--look' needs an argument"),
                              (["--look=green"], "--look is how the window or the GIF shows the picture"),
                              (["--look=vga", "--replay=a.zrp", "--cast=a.cast"], "it needs --window, or --gif")):
            with self.subTest(args=args):
                result = self.run_program(*args)
                self.assertEqual(result.returncode, 2)
                self.assertIn(message, result.stderr)
                self.assertIn("--help", result.stderr)

    def test_not_a_terminal_exits_2(self):
        result = self.run_program("--mute", stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 2)
        self.assertIn("must be a terminal", result.stderr)
        self.assertEqual(len(result.stderr.strip().splitlines()), 1)

    def test_an_unknown_terminal_type_is_refused_clearly(self):
        for term, message in (("bogus-term", b'"bogus-term" is not known'), ("", b"TERM is not set")):
            with self.subTest(term=term), TerminalSession(term=term) as session:
                self.assertEqual(session.wait_for_exit(), 2)
                self.assertIn(message, session.output)
                self.assertEqual(session.modes(), session.initial_modes)

    def test_a_locale_without_utf8_is_refused_clearly(self):
        with TerminalSession(extra_env={"LANG": "C", "LC_ALL": "C"}) as session:
            self.assertEqual(session.wait_for_exit(), 2)
            self.assertIn(b"UTF-8", session.output)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The game read aloud (--speak) through a real speech service: a private
speech-dispatcher with the espeak-ng module, speaking into a private
PulseAudio's null sink. A game is played from the title to the farewell by
the keys alone, in the terminal and in the window, each key given once the
screen it answers has been spoken; at each screen the text the service says
it spoke is held to the screen's words, and speech must be heard on the
sink after it, for as long as its words take. In the window Ctrl+F12 turns
the speech on without --speak. Without a service, one line says so and the
game plays on.

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/test_speech.py [-v]
"""

import os
import statistics
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sound_server import PulseAudio  # noqa: E402
from speech_service import SinkListener, SpeechService  # noqa: E402
from terminal_session import TerminalSession, screen_name  # noqa: E402
from waits import Timeout  # noqa: E402
from window_session import VirtualDisplay, WindowSession  # noqa: E402

# From a reading handed to the service to its first sound on the sink, at
# most (espeak-ng starts within a few tens of milliseconds).
HEARD_WITHIN_SECONDS = 5
# A refused key is answered with nothing spoken: this long is waited for it.
SILENCE_SECONDS = 2
# The window shows its title and waits for its key within this.
TITLE_SECONDS = 5
# A reading is heard out before the next key (which would cut it short): the
# sink this long quiet ends it. The service speaks at its fastest.
QUIET_SECONDS = 0.6
READING_SECONDS = 40
# Speech heard for each word spoken, at the least (espeak-ng at its fastest
# speaks about 0.15 s a word).
HEARD_SECONDS_PER_WORD = 0.05
TITLE = "VERSION 1.O\n(CAPS LOCK MUST BE TURNED ON NOW)\nS = TO SELECT A GAME I = TO READ INSTRUCTIONS"


def words_check(*lines, first=None):
    """A check of one reading: the lines all in it, and `first` its start."""
    def check(text):
        missing = [line for line in lines if line not in text.split("\n")]
        if missing:
            return f"{missing} not among the lines spoken"
        if first is not None and not text.startswith(first):
            return f"not read first: {first!r}"
        return None
    return check


# The game from the title to the farewell: the key (an X key name; the
# terminal's bytes beside it), the terminal's screen that it brings, and
# what the service must then speak (None: nothing, for a refused key).
PLAY = (
    (None, None, "title", words_check(*TITLE.split("\n"), first=TITLE)),
    ("S", "S", "shareware notice", words_check("(HIT ANY KEY)")),
    ("space", " ", "limit selection",
     words_check("SET THE LIMIT", "TO BREAK THE BANK", "A = $15,000 - IF YOU ARE SLIGHTLY LUCKY")),
    # A key the limit does not take: the rule it shows (after its tone) is
    # spoken; the same key again shows nothing new, and nothing is spoken.
    ("Z", "Z", "limit selection", words_check("* YOUR SELECTION MUST EITHER BE: A, B, OR C *")),
    ("Z", "Z", "limit selection", None),
    ("A", "A", "welcome, first", words_check(first="WHEN YOU START A GAME")),
    ("space", " ", "welcome, second", words_check(first="PLEASE LIMIT YOUR BETS FROM")),
    ("space", " ", "welcome, ready", words_check("Y = YES N = NO")),
    ("Y", "Y", "bet entry", words_check("IT IS TIME TO MAKE YOUR BET", first="IT IS TIME TO MAKE YOUR BET")),
    # The line entry's digits, each as it is typed.
    ("1", "1", "bet entry", words_check("1")),
    ("0", "0", "bet entry", words_check("0")),
    ("Return", "\r", "play or quit", words_check("P = PLAY")),
    # The results before the rest of the cabinet.
    ("P", "P", "results", words_check(first="YOUR BANKROLL WAS:")),
    ("space", " ", "bet entry", words_check(first="IT IS TIME TO MAKE YOUR BET")),
    ("1", "1", "bet entry", words_check("1")),
    ("0", "0", "bet entry", words_check("0")),
    ("Return", "\r", "play or quit", words_check("P = PLAY")),
    ("Q", "Q", "farewell", words_check("(HIT ANY KEY TO RETURN TO DOS)")),
)


def report(front_end, delays):
    print(f"\n{front_end}: from a reading taken by the service to its first speech heard, median "
          f"{1000 * statistics.median(delays):.0f} ms, longest {1000 * max(delays):.0f} ms "
          f"({len(delays)} readings: {', '.join(f'{1000 * delay:.0f}' for delay in delays)})", file=sys.stderr)


class Speech:
    """A play heard through the private service: `press(x_key, bytes)` and
    `shown(name)` are the front-end's."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="zandorix-speech-")
        self.addCleanup(self.folder.cleanup)
        self.sound = PulseAudio(self.folder.name)
        self.addCleanup(self.sound.close)
        self.service = SpeechService(self.folder.name, self.sound)
        self.addCleanup(self.service.close)
        self.ear = SinkListener(self.sound)
        self.addCleanup(self.ear.close)

    def spoken_after(self, count, timeout=20):
        """The readings spoken beyond the first `count`, once there is one."""
        deadline = time.monotonic() + timeout
        while len(self.service.spoken()) <= count:
            if time.monotonic() > deadline:
                raise Timeout(f"nothing spoken after reading {count}; the service's last:\n"
                              + self.service.log()[-2000:])
            self.idle(0.05)
        self.idle(0.2)  # a reading whose log is still being written
        return self.service.spoken()[count:]

    def play(self):
        """Plays PLAY, holding each reading to its screen; the moments from
        each screen shown to its first sound heard."""
        delays = []
        from_screen = []
        answered_in = 0
        for x_key, typed, screen, check in PLAY:
            count = len(self.service.spoken())
            sent = time.monotonic()
            if x_key is not None:
                self.press(x_key, typed)
            shown = self.shown(screen, typed)
            if check is None:
                # As long as the last answer took, and then some.
                self.idle(answered_in + SILENCE_SECONDS)
                self.assertEqual(self.service.spoken()[count:], [], f"spoken at a refused key on the {screen}")
                continue
            readings = self.spoken_after(count)
            answered_in = time.monotonic() - sent
            self.assertEqual(len(readings), 1, f"the {screen}: {readings}")
            failure = check(readings[0])
            self.assertIsNone(failure, f"the {screen}: {failure} in {readings[0]!r}")
            self.hold_to_screen(readings[0])
            # From the reading taken by the service (the game's wait for a
            # key, but for a write to a local socket) to its first sound.
            queued = self.service.queued_at()[count]
            heard = self.ear.heard_after(queued)
            deadline = time.monotonic() + HEARD_WITHIN_SECONDS
            while heard is None and time.monotonic() < deadline:
                self.idle(0.05)
                heard = self.ear.heard_after(queued)
            self.assertIsNotNone(heard, f"no speech heard on the sink at the {screen}")
            delays.append(heard - queued)
            if shown is not None and typed is not None and typed.isdigit():
                from_screen.append(heard - shown)
            ended = self.heard_out(queued)
            words = len(readings[0].split())
            self.assertGreaterEqual(self.ear.loud_seconds(queued, ended + 0.1), HEARD_SECONDS_PER_WORD * words,
                                    f"too little speech heard for the {words} words of the {screen}")
        return delays, from_screen

    def heard_out(self, since):
        """Until the sink has been quiet a while after speech: the moment of
        its last sound."""
        deadline = time.monotonic() + READING_SECONDS
        while True:
            last = self.ear.last_loud(since)
            if last is not None and time.time() - last >= QUIET_SECONDS:
                return last
            if time.monotonic() > deadline:
                raise Timeout(f"the speech did not end in {READING_SECONDS} s")
            self.idle(0.05)

    def read_again(self, readings_before):
        """F12 reads the whole of the last screen again."""
        count = len(self.service.spoken())
        self.press("F12", "\x1b[24~")
        return self.spoken_after(count)

    def hold_to_screen(self, reading):
        """The front-end's own check of a reading against what it shows."""


class TerminalSpeech(Speech, unittest.TestCase):
    def setUp(self):
        super().setUp()
        self.session = TerminalSession(args=("--mute", "--speak"), extra_env=self.service.env)
        self.addCleanup(self.session.close)

    def idle(self, seconds):
        self.session.pump(seconds)

    def press(self, x_key, typed):
        self.session.send(typed)

    def shown(self, screen, typed):
        """Until the terminal shows `screen`: the moment it did, or that of
        the line entry's echo of a digit."""
        echo = self.session.screen.display[21] if typed is not None and typed.isdigit() else None
        self.session.wait_for(lambda: screen_name(self.session) == screen and self.session.screen.display[21] != echo,
                              timeout=30, what=f"the {screen}")
        return time.time()

    def hold_to_screen(self, reading):
        # The first line spoken is on the screen, and nearly every word
        # (a spelt-out heading's letters joined); the reels' names are
        # words where the terminal shows their pictures.
        # Blinking stars may be off in the picture.
        shown = " ".join(self.session.screen.display).replace("*", "")
        letters = shown.replace(" ", "")
        reading = reading.replace("*", "")
        first = reading.split("\n")[0].replace(" ", "")
        self.assertIn(first, letters, "the first line spoken is not on the screen")
        words = reading.split()
        missing = [word for word in words if word not in shown and word not in letters]
        self.assertLessEqual(len(missing), len(words) // 5, f"{missing} spoken, not on the screen:\n{shown}")

    def test_a_game_read_aloud_from_the_title_to_the_farewell(self):
        delays, from_echo = self.play()
        before = self.service.spoken()[-1]
        again = self.read_again(len(self.service.spoken()))
        self.assertEqual(again, [before], "F12 reads the whole farewell again")
        self.session.send(" ")
        self.assertEqual(self.session.wait_for_exit(timeout=20), 0)
        report("terminal", delays)
        print(f"terminal: from a digit's echo shown to its first speech heard, median "
              f"{1000 * statistics.median(from_echo):.0f} ms, longest {1000 * max(from_echo):.0f} ms "
              f"({len(from_echo)} digits)", file=sys.stderr)


class WindowSpeech(Speech, unittest.TestCase):
    def setUp(self):
        super().setUp()
        self.display = VirtualDisplay()
        self.addCleanup(self.display.close)
        self.session = WindowSession(self.display, ("--mute", "--speak"), extra_env=self.service.env)
        self.addCleanup(self.session.close)

    def idle(self, seconds):
        time.sleep(seconds)

    def press(self, x_key, typed):
        self.session.keys(x_key)

    def shown(self, screen, typed):
        """The window's screens are told apart by what is spoken alone."""
        return None

    def test_a_game_read_aloud_from_the_title_to_the_farewell(self):
        report("window", self.play()[0])
        before = self.service.spoken()[-1]
        self.assertEqual(self.read_again(len(self.service.spoken())), [before], "F12 reads the farewell again")
        # Ctrl+F12 turns the speech off (silenced), then on: the whole screen.
        count = len(self.service.spoken())
        self.session.keys("ctrl+F12")
        self.idle(SILENCE_SECONDS)
        self.assertEqual(self.service.spoken()[count:], [])
        self.session.keys("ctrl+F12")
        self.assertEqual(self.spoken_after(count), [before])
        self.session.keys("space")
        self.assertEqual(self.session.wait_for_exit(timeout=20), 0)


class WindowSpeechTurnedOn(Speech, unittest.TestCase):
    """A player started from the desktop's menu, with no --speak: Ctrl+F12
    turns the speech on."""

    def setUp(self):
        super().setUp()
        self.display = VirtualDisplay()
        self.addCleanup(self.display.close)
        self.session = WindowSession(self.display, ("--mute",), extra_env=self.service.env)
        self.addCleanup(self.session.close)

    def test_ctrl_f12_turns_the_speech_on(self):
        # The title waits for its key by then, unread.
        time.sleep(TITLE_SECONDS)
        self.assertEqual(self.service.spoken(), [], "spoken before the speech was turned on")
        self.session.keys("ctrl+F12")
        self.assertEqual(self.spoken_after(0), [TITLE])
        self.heard_out(self.service.queued_at()[0])
        self.session.keys("S")
        self.assertIn("(HIT ANY KEY)", self.spoken_after(1)[0].split("\n"))

    def idle(self, seconds):
        time.sleep(seconds)


class NoService(unittest.TestCase):
    """With nothing at the service's address, one line says so before the
    terminal is taken, and the game plays on."""

    def test_the_game_plays_on_silent_of_speech(self):
        with tempfile.TemporaryDirectory(prefix="zandorix-speech-") as folder:
            env = {"SPEECHD_ADDRESS": f"unix_socket:{os.path.join(folder, 'nothing.sock')}"}
            with TerminalSession(args=("--mute", "--speak"), extra_env=env) as session:
                session.wait_for_text(22, 17, "S = TO SELECT A GAME", timeout=20)
                session.send("S")
                session.wait_for(lambda: screen_name(session) == "shareware notice", timeout=30)
                said = bytes(session.output[:session.output.find(b"\x1b")]).decode(errors="replace")
                self.assertEqual(said.strip(), "zandorix: no speech service (speech-dispatcher): playing on "
                                 "without speech")


if __name__ == "__main__":
    unittest.main()

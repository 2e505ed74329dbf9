#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The sound as a player hears it: a play through a real sound server
(PulseAudio, and PipeWire through pipewire-pulse, each started privately
with a null sink whose monitor is recorded), held against the game's own
recording (--record) of the same run. Every tone is heard whole (the same
bursts, each as long) and at the game's pace, in the terminal and in the
window, on an idle machine and with half its cores busy.

    ZANDORIX=build/release/zandorix /usr/bin/python3 tests/e2e/test_heard_sound.py [PulseAudioHeard|PipeWireHeard]
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from frozen_play import build_frozen_clock, click_span, frozen_clock_env, play_in_terminal, play_in_window  # noqa: E402
from sound_analysis import read_wav, sounding_stretches  # noqa: E402
from sound_server import RATE, PipeWire, PulseAudio  # noqa: E402
from terminal_session import TerminalSession  # noqa: E402
from waits import settle  # noqa: E402
from window_session import VirtualDisplay, WindowSession  # noqa: E402

# A burst heard may differ this much in length from the one recorded: the
# server's mixing may blur a tone's edges (PipeWire's by up to 0.6 ms).
LENGTH_TOLERANCE_SECONDS = 0.004
# The pace heard against the recording's: the server's clock is the sink's,
# and its latency may change a little within a play.
PACE_TOLERANCE = 0.003
# After the program ends, what it played is still on its way through the
# server.
SERVER_DRAIN_SECONDS = 0.5
# The lost play's tune goes on after its results show, as the bet's call
# and the farewell's do after theirs; each is let end before the next key,
# which would cut it, and before the program ends, which would close the
# device on its last tones (the recording has them whole).
TUNE_SECONDS = 2.5
# From the play's keys typed ahead at the title to its results (5.7 s).
PLAY_SECONDS = 6.5
CALL_SECONDS = 1


def busy_cores():
    """Half the processor's cores kept busy, as a loaded machine has them."""
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"], stdin=subprocess.DEVNULL)
            for _ in range(max(os.cpu_count() // 2, 1))]


def played_in_terminal(wav_path, env):
    with TerminalSession(args=("--record", wav_path), extra_env=env) as session:
        lost = play_in_terminal(session)
        settle(session, TUNE_SECONDS)
        # The next bet and Q for the farewell, each sound let end before the
        # next key.
        session.send(" ")
        session.wait_for_text(20, 25, "  IT IS TIME TO MAKE YOUR BET  ", timeout=20)
        settle(session, CALL_SECONDS)
        session.send("10\r")
        session.wait_for_text(22, 71, "P = PLAY")
        session.send("Q")
        session.wait_for_text(22, 28, "HIT ANY KEY TO RETURN TO DOS", timeout=20)
        settle(session, CALL_SECONDS)
        session.send(" ")
        return lost, session.wait_for_exit(timeout=20)


def played_in_window(display):
    def play(wav_path, env):
        with WindowSession(display, ("--record", wav_path), extra_env=env) as session:
            # The screenshots that look for the results would hold the
            # program's presents up, and its tones with them: none until the
            # play and its tune are over.
            lost = play_in_window(session, quiet_seconds=PLAY_SECONDS + TUNE_SECONDS)
            session.close_window()
            return lost, session.wait_for_exit(timeout=20)
    return play


def heard_pace(heard, recorded):
    """The lever to the third stop heard against recorded, in words."""
    try:
        heard_span, recorded_span = click_span(heard, RATE), click_span(recorded, RATE)
    except AssertionError as error:
        return str(error)
    return (f"the lever to the third stop heard in {heard_span:.4f} s, recorded in {recorded_span:.4f} s "
            f"({100 * (heard_span / recorded_span - 1):+.3f} %)")


def described(found, rate):
    """Bursts as (start, length) in ms, the start from the first burst's."""
    if not found:
        return "none"
    origin = found[0][0]
    return ", ".join(f"{1000 * (first - origin) / rate:.1f}+{1000 * (end - first) / rate:.1f}"
                     for first, end in found)


def later(heard, recorded, rate):
    """How much later each burst starts heard than recorded, in ms, against
    the first: where the heard time drifts from the game's."""
    if len(heard) != len(recorded) or not heard:
        return "-"
    return ", ".join(f"{1000 * ((h - heard[0][0]) - (r - recorded[0][0])) / rate:+.1f}"
                     for (h, _), (r, _) in zip(heard, recorded)) + " ms"


class Heard:
    """A play through the server of `server_class` against its recording."""

    server_class = None

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="zandorix-heard-")
        try:
            cls.frozen = frozen_clock_env(build_frozen_clock(cls.folder.name))
            cls.display = VirtualDisplay()
            try:
                cls.server = cls.server_class(cls.folder.name)
            except BaseException:
                cls.display.close()
                raise
        except BaseException:
            cls.folder.cleanup()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.server.close()
        cls.display.close()
        cls.folder.cleanup()

    def heard_and_recorded(self, play):
        """(samples heard, samples recorded) of one play."""
        heard_path, wav_path = (os.path.join(self.folder.name, name) for name in ("heard.wav", "play.wav"))
        for path in (heard_path, wav_path):
            if os.path.exists(path):
                os.remove(path)
        with self.server.record(heard_path) as recording:
            lost, status = play(wav_path, {**self.frozen, **self.server.env})
            time.sleep(SERVER_DRAIN_SECONDS)
            heard = recording.stop()
        self.assertEqual(status, 0)
        self.assertTrue(lost, "the play was won: the clock was not frozen")
        recorded, rate = read_wav(wav_path)
        self.assertEqual(rate, RATE)
        return heard, recorded

    def check_heard_whole(self, case, heard, recorded):
        heard_bursts, recorded_bursts = sounding_stretches(heard), sounding_stretches(recorded)
        pace = heard_pace(heard, recorded)
        figures = (f"\n  heard ({len(heard_bursts)}):    {described(heard_bursts, RATE)}"
                   f"\n  recorded ({len(recorded_bursts)}): {described(recorded_bursts, RATE)}"
                   "\n  (start+length in ms from the first burst)"
                   f"\n  each heard later than recorded: {later(heard_bursts, recorded_bursts, RATE)}"
                   f"\n  pace: {pace}")
        print(f"{self.server.name}, {case}:{figures}", file=sys.stderr)
        self.assertEqual(len(heard_bursts), len(recorded_bursts), f"not the bursts recorded:{figures}")
        for (heard_first, heard_end), (first, end) in zip(heard_bursts, recorded_bursts):
            self.assertAlmostEqual((heard_end - heard_first) / RATE, (end - first) / RATE,
                                   delta=LENGTH_TOLERANCE_SECONDS, msg=f"a burst not as long as recorded:{figures}")
        heard_span, recorded_span = click_span(heard, RATE), click_span(recorded, RATE)
        self.assertAlmostEqual(heard_span, recorded_span, delta=PACE_TOLERANCE * recorded_span,
                               msg=f"not the recording's pace:{figures}")

    def test_a_play_heard_as_recorded(self):
        for front_end, play in (("terminal", played_in_terminal), ("window", played_in_window(self.display))):
            for load in ("idle", "half the cores busy"):
                with self.subTest(front_end=front_end, load=load):
                    busy = busy_cores() if load != "idle" else []
                    try:
                        heard, recorded = self.heard_and_recorded(play)
                    finally:
                        for process in busy:
                            process.kill()
                            process.wait()
                    self.check_heard_whole(f"{front_end}, {load}", heard, recorded)


class PulseAudioHeard(Heard, unittest.TestCase):
    server_class = PulseAudio


class PipeWireHeard(Heard, unittest.TestCase):
    server_class = PipeWire


if __name__ == "__main__":
    unittest.main()

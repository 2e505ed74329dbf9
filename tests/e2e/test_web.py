#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The web page in headless Chromium: its picture pixel for pixel against the
renderer's own PNG of the same screen, in the sixteen VGA colours and
letterboxed in black at two sizes; the keys of a whole game, read back cell
by cell; Ctrl+C in the bet entry; the first tones scheduled in their places;
and no request to any other host.

    ZANDORIX_PAGE=build/web/page ZANDORIX_SCREEN_PICTURE=build/release/tests/e2e/screen_picture \\
        /usr/bin/python3 tests/e2e/test_web.py
"""

import os
import sys
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_pictures import CABINET_KEYS, TITLE_KEYS, vga_colour  # noqa: E402
from page_sound import (CYCLES_PER_PERIOD, SAMPLE_RATE_HZ, STOP_DIVISOR, TIMER_HZ, sample_at_period,  # noqa: E402
                        sample_of_period)
from page_test_case import PageTest  # noqa: E402
from screen_cells import (BET_PANEL, CABINET_CELLS, ENTRY, LOWER_HALF, RESULTS, SHAREWARE, TITLE_CELLS,  # noqa: E402
                          UNDERLINE, entry_shows, shows)
from waits import wait_until  # noqa: E402
from window_session import PICTURE_HEIGHT, PICTURE_WIDTH, Image, picture_from_window, picture_plan  # noqa: E402


class PictureOfThePage(PageTest):
    # 720 x 540 shows the picture at the base size; 1600 x 1200 at twice it,
    # letterboxed left and right and above and below.
    SIZES = ((720, 540), (1600, 1200))

    def test_the_title(self):
        self.check_pixels(TITLE_KEYS, "the title", self.SIZES)

    def test_the_cabinet_at_the_bet(self):
        self.check_pixels(CABINET_KEYS, "the cabinet at the bet entry", self.SIZES)


FAREWELL = [(18, 30, "ZANDORIX  -  VERSION 1.0", 0, 4), (22, 28, "HIT ANY KEY TO RETURN TO DOS", 4, 7),
            (9, 12, "▓▓▓▓▓▓▓", 15, 4)]
# The page loaded again and showing its first picture, not yet ended.
NEW_GAME = "typeof ZandorixPage === 'object' && ZandorixPage.ended === undefined && !!ZandorixPage.firstPictureMs"
BLANK_PROMPT = [(22, 72, "       ", 0, 7), (23, 72, "       ", 0, 7)]


def undimmed(shot, opacity):
    """A shot of the picture dimmed to `opacity` over black, as the page's
    end shows it, back in the VGA colours: each channel of the palette is 0,
    0x55, 0xAA or 0xFF, so each dimmed channel is taken to the nearest."""
    levels = (0, 0x55, 0xAA, 0xFF)
    table = bytes(min(levels, key=lambda level: abs(level * opacity - value)) for value in range(256))
    return Image(shot.width, shot.height, shot.data.translate(table))


class KeysOnThePage(PageTest):
    def wait_for_entry(self, text, cursor_column, cursor_lines, what):
        session = self.session

        def showing(shot):
            picture = picture_from_window(shot, picture_plan(shot.width, shot.height)[0])
            return entry_shows(picture, text, cursor_column, cursor_lines)
        session.wait_for_shot(showing, what)

    def wait_for_end(self):
        return self.session.wait_for_script("ZandorixPage.ended", "the page's end")

    def end_state(self):
        """The page's end as the player reads it: the words shown, the
        opacity of the game's last picture behind them, and that picture."""
        end = self.session.evaluate(
            "({shown: !document.getElementById('end').hidden,"
            " text: document.getElementById('end').innerText,"
            " opacity: Number(getComputedStyle(document.getElementById('screen')).opacity)})")
        # The words stand over the picture: out of the way for its shot.
        self.session.evaluate("document.getElementById('end').style.visibility = 'hidden'")
        shot = undimmed(self.session.screenshot(), end["opacity"])
        self.session.evaluate("document.getElementById('end').style.visibility = ''")
        end["picture"] = picture_from_window(shot, picture_plan(shot.width, shot.height)[0])
        return end

    def test_a_whole_game(self):
        self.open()
        self.bet_entry()
        self.wait_for_entry("", 44, UNDERLINE, "the empty entry")
        # 500, two Backspaces: 5; Left and Home to its start; Delete: empty;
        # Insert, 2 and 5; Left, Insert, 0 before the 5: 205, the cursor on
        # the 5 in insert mode.
        steps = [
            (("5", "0", "0"), "500", 47, UNDERLINE),
            (("Backspace", "Backspace"), "5", 45, UNDERLINE),
            (("Left", "Home"), "5", 44, UNDERLINE),
            (("Delete",), "", 44, UNDERLINE),
            (("Insert", "2", "5"), "25", 46, LOWER_HALF),
            (("Left", "Insert", "0"), "205", 46, LOWER_HALF),
        ]
        for keys, text, column, lines in steps:
            self.session.keys(*keys)
            self.wait_for_entry(text, column, lines, f"{text!r} in the entry after {' '.join(keys)}")
        self.session.keys("Enter")
        accepted = [(20, 25, "      YOUR CURRENT BET IS      ", 0, 7), (22, 38, "$ 205 ", 4, 7),
                    (22, 71, "P = PLAY", 4, 7), (23, 71, "Q = QUIT", 0, 7)]
        self.wait_for_cells(accepted, "the accepted bet")
        self.type_keys("P")
        self.wait_for_cells(RESULTS, "the results", timeout=60)
        self.type_keys(" ")
        self.wait_for_cells([BET_PANEL] + BLANK_PROMPT, "the next bet entry")
        self.session.keys("1", "0", "Enter")
        self.wait_for_cells([(22, 38, "$ 10 ", 4, 7), (22, 71, "P = PLAY", 4, 7)], "the second bet")
        self.type_keys("Q")
        self.wait_for_cells(FAREWELL, "the farewell")
        self.assertIsNone(self.session.evaluate("ZandorixPage.ended || null"))
        self.type_keys(" ")
        self.wait_for_end()
        end = self.end_state()
        self.assertTrue(end["shown"])
        self.assertIn("The game is over.", end["text"])
        self.assertIn("to play again", end["text"])
        # Behind the words, the game's last screen: the farewell's clear to
        # light grey.
        self.assertLess(end["opacity"], 1)
        self.assertEqual(end["picture"].colours_in(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT),
                         {vga_colour(7).to_bytes(3, "big")})
        # A key pressed once the page has said so starts a new game.
        self.type_keys(" ")
        self.session.wait_for_script(NEW_GAME, "the page loaded again")
        self.wait_for_cells(TITLE_CELLS, "the title of a new game")

    def test_ctrl_c_in_the_bet_entry(self):
        self.open()
        self.bet_entry()
        self.session.keys("1", "2")
        self.wait_for_entry("12", 46, UNDERLINE, "12 in the entry")
        self.session.keys("Ctrl+c")
        self.assertEqual(self.wait_for_end(), "*Break*")
        end = self.end_state()
        self.assertTrue(end["shown"])
        self.assertIn("*Break*", end["text"])
        self.assertIn("to play again", end["text"])
        # Behind the words, the screen as the break left it: the line and
        # *Break* just after it, no farewell.
        self.assertTrue(shows(end["picture"], [(*ENTRY, "12*Break*", 4, 7)] + CABINET_CELLS))
        # A click starts a new game.
        self.session.click(360, 270)
        self.session.wait_for_script(NEW_GAME, "the page loaded again")
        self.wait_for_cells(TITLE_CELLS, "the title of a new game")


# The shareware notice's two notes: 790 Hz, the PC timer's 1,193,180 Hz
# divided by the whole part of 1,193,180 / 790, each for one clock tick,
# which the tone player sounds for 33 of its periods of 2,048 timer cycles.
NOTE_DIVISOR = 1_193_180 // 790
NOTE_PERIODS = 33
SOUND_STATE = "JSON.parse(JSON.stringify(window.zandorixSound || null))"


class SoundOfThePage(PageTest):
    def test_the_first_notes_in_their_places(self):
        session = self.open()
        self.wait_for_cells(TITLE_CELLS, "the title")
        before = session.evaluate(SOUND_STATE)
        self.assertIsNotNone(before, "the page has no sound")
        # Until the first key the browser lets nothing sound.
        self.assertNotEqual(before["state"], "running")
        self.assertEqual(before["chunks"], [])
        self.type_keys("S")

        def notes_scheduled():
            sound = session.evaluate(SOUND_STATE)
            notes = [tone for tone in sound["tones"] if tone["divisor"] == NOTE_DIVISOR]
            if len(notes) < 2 or sound["anchor"] is None:
                return None
            end = sample_at_period(notes[1]["startPeriod"] + notes[1]["periods"])
            return sound if any(c["startSample"] + c["length"] >= end for c in sound["chunks"]) else None
        sound = wait_until(notes_scheduled, 20, "the shareware notice's two notes scheduled", every=0.05)
        self.assertEqual(sound["state"], "running")
        first, second = [tone for tone in sound["tones"] if tone["divisor"] == NOTE_DIVISOR][:2]
        self.assertEqual((first["periods"], second["periods"]), (NOTE_PERIODS, NOTE_PERIODS))
        # One voice: the second note starts when the first has ended, or
        # after the pause between them.
        self.assertGreaterEqual(second["startPeriod"], first["startPeriod"] + NOTE_PERIODS)
        # Every chunk plays at its anchor plus its first sample's time, and
        # the chunks of the notes share one anchor, so each note sounds at
        # its game time's place on the audio clock, none shifted.
        for chunk in sound["chunks"]:
            self.assertAlmostEqual(chunk["when"], chunk["anchor"] + chunk["startSample"] / SAMPLE_RATE_HZ,
                                   places=6, msg=chunk)
        # Both notes lie whole within the scheduled chunks.
        covered = sorted((c["startSample"], c["startSample"] + c["length"]) for c in sound["chunks"])
        for note in (first, second):
            begin = sample_at_period(note["startPeriod"])
            end = sample_at_period(note["startPeriod"] + note["periods"])
            reached = begin
            for start, stop in covered:
                if start <= reached < stop:
                    reached = stop
            self.assertGreaterEqual(reached, end, f"the note {note} is not all scheduled: {covered}")
        notes_begin = sample_at_period(first["startPeriod"])
        notes_end = sample_at_period(second["startPeriod"] + second["periods"])
        anchors = {c["anchor"] for c in sound["chunks"]
                   if c["startSample"] < notes_end and c["startSample"] + c["length"] > notes_begin}
        self.assertEqual(len(anchors), 1, anchors)


# The reel stops' clicks: 13,000 Hz for two clock ticks (66 periods). The
# headless host's virtual time has them 356 tone periods apart (0.611 s),
# one more or less with the faces drawn.
STOP_SPACING_PERIODS = 356
STOP_SECONDS = 3


class StallOfThePage(PageTest):
    """The page stalled for three seconds after the first reel has stopped:
    frozen by the browser (its audio clock stops with it), or its thread held
    by a script (its audio clock runs on). The game's time goes on from where
    it stopped, so the stops keep their spacing in game time; the sound
    follows it, anchored afresh where the audio clock ran on, so the clicks
    after the stall keep their spacing on the audio clock too, each heard
    whole, none laid over another."""

    STALLS = {
        "frozen": lambda session: (
            session.devtools.call("Page.setWebLifecycleState", state="frozen"),
            time.sleep(STOP_SECONDS),
            session.devtools.call("Page.setWebLifecycleState", state="active"),
            # Back in front, as a player's page comes back: a hidden page's
            # timers would be held to one a second.
            session.devtools.call("Emulation.setFocusEmulationEnabled", enabled=True)),
        "busy": lambda session: session.evaluate(
            f"(() => {{ const t = performance.now(); while (performance.now() - t < {STOP_SECONDS * 1000}) {{}} }})()"),
    }
    # The audio clock's gain over the game's from the first stop to the
    # second: none where it stopped with the page, the stall where it ran on
    # (its own thread runs on while a script holds the page's, but for runs
    # where Chromium's headless audio, with no device, is held as well).
    AUDIO_GAINS_SECONDS = {"frozen": (0.0,), "busy": (0.0, STOP_SECONDS)}
    # How far the audio clock's span may be from its gain: a frozen page's
    # clock stands as long as the audio clock, so its stops keep their
    # spacing but for one step of the audio clock's reading (10.7 ms in
    # headless Chromium), by which the sound may set its anchor right in a
    # silence; a busy page's audio clock may or may not have run on in the
    # browser's own audio thread.
    SPACING_ERROR_SECONDS = {"frozen": lambda gain: 0.012, "busy": lambda gain: 0.05 + 0.05 * gain}

    def test_the_stops_keep_their_spacing(self):
        for stall in self.STALLS:
            with self.subTest(stall=stall):
                self.open()
                self.bet_entry()
                self.session.keys("1", "0", "Enter")
                self.wait_for_cells([(22, 71, "P = PLAY", 4, 7)], "the accepted bet")
                self.type_keys("P")
                self.session.wait_for_script(f"zandorixSound.tones.some(t => t.divisor === {STOP_DIVISOR})",
                                             "the first reel's stop", timeout=30)
                started = time.monotonic()
                self.STALLS[stall](self.session)
                sound = self.session.wait_for_script(
                    f"""(() => {{
                        const s = window.zandorixSound;
                        const stops = s.tones.filter(t => t.divisor === {STOP_DIVISOR});
                        if (stops.length < 3) return null;
                        const end = (stops[2].startPeriod + stops[2].periods) * {CYCLES_PER_PERIOD * SAMPLE_RATE_HZ}
                                    / {TIMER_HZ};
                        if (!s.chunks.some(c => c.startSample + c.length >= end - 48)) return null;
                        return JSON.parse(JSON.stringify({{stops, chunks: s.chunks}}));
                    }})()""", "the third reel's stop heard", timeout=30)
                self.assertGreater(time.monotonic() - started, STOP_SECONDS, "the page did not stall")
                self.check_stops(sound, self.AUDIO_GAINS_SECONDS[stall], self.SPACING_ERROR_SECONDS[stall])
                self.session.close()

    def check_stops(self, sound, audio_gains, spacing_error):
        stops, chunks = sound["stops"], sorted(sound["chunks"], key=lambda chunk: chunk["when"])
        places = []
        for stop in stops[:3]:
            begin = sample_of_period(stop["startPeriod"])
            end = sample_of_period(stop["startPeriod"] + stop["periods"])
            holding = [c for c in chunks if c["startSample"] <= begin + 1 < c["startSample"] + c["length"]]
            self.assertEqual(len(holding), 1, f"the click {stop} in {len(holding)} chunks")
            chunk = holding[0]
            places.append(chunk["when"] + (begin - chunk["startSample"]) / SAMPLE_RATE_HZ)
            reached = begin + 1
            for c in sorted(chunks, key=lambda c: c["startSample"]):
                if c["startSample"] <= reached < c["startSample"] + c["length"] + 1:
                    reached = max(reached, c["startSample"] + c["length"])
            self.assertGreaterEqual(reached, end - 1, f"the click {stop} is cut")
        for before, after in zip(stops, stops[1:3]):
            self.assertLessEqual(abs(after["startPeriod"] - before["startPeriod"] - STOP_SPACING_PERIODS), 1,
                                 f"the stops in game time: {stops}")
        for before in range(2):
            game = (stops[before + 1]["startPeriod"] - stops[before]["startPeriod"]) * CYCLES_PER_PERIOD / TIMER_HZ
            audio = places[before + 1] - places[before]
            gains = audio_gains if before == 0 else (0.0,)
            self.assertTrue(any(abs(audio - game - gain) <= spacing_error(gain) for gain in gains),
                            f"stop {before + 1} to stop {before + 2}: {audio:.4f} s on the audio clock, {game:.4f} s "
                            f"of game time, not more by any of {gains} s: {places}")
        for before, after in zip(chunks, chunks[1:]):
            self.assertLessEqual(before["when"] + before["length"] / SAMPLE_RATE_HZ, after["when"] + 1e-6,
                                 f"the chunks {before} and {after} overlap")


# Counts the sound's chunks started on the audio context.
COUNT_STARTS = """
window.zandorixStarts = 0;
const start = AudioBufferSourceNode.prototype.start;
AudioBufferSourceNode.prototype.start = function (...rest) { ++window.zandorixStarts; return start.apply(this, rest); };
"""


class ShippedSoundOfThePage(PageTest):
    def test_plays_without_the_tests_hooks(self):
        session = self.open(test_hooks=False, before_load=COUNT_STARTS)
        self.wait_for_cells(TITLE_CELLS, "the title")
        self.type_keys("S")
        self.wait_for_cells(SHAREWARE, "the shareware notice")
        session.wait_for_script("window.zandorixStarts >= 1", "the notice's notes played")
        # The page kept nothing for the tests: no tones handed over, no
        # samples copied.
        self.assertEqual(session.evaluate("[typeof window.zandorixSound, ZandorixAudio.hooked]"), ["undefined", False])


SOUND_BUTTON = "(() => { const b = document.getElementById('sound'); const r = b.getBoundingClientRect(); " \
    "return {text: b.textContent, shown: !b.hidden && r.width > 0, focused: document.activeElement === b, " \
    "x: r.left + r.width / 2, y: r.top + r.height / 2, bottom: r.bottom, muted: window.zandorixSound.muted}; })()"


class SoundButtonOfThePage(PageTest):
    def test_mute_is_remembered_and_keeps_the_keys_for_the_game(self):
        # A tab with room above the picture at the base size for the
        # switches, which are then in the black there.
        session = self.open(720, 600, sound_button=True)
        self.wait_for_cells(TITLE_CELLS, "the title")
        button = session.evaluate(SOUND_BUTTON)
        self.assertTrue(button["shown"], button)
        self.assertLessEqual(button["bottom"], 30, button)
        self.assertEqual((button["text"], button["muted"]), ("SOUND ON", False))
        session.click(button["x"], button["y"])
        button = session.evaluate(SOUND_BUTTON)
        self.assertEqual((button["text"], button["muted"], button["focused"]), ("SOUND OFF", True, False))
        # The click took no key from the game: S still selects a game.
        self.type_keys("S")
        self.wait_for_cells(SHAREWARE, "the shareware notice after the button's click")
        # The next visit starts muted.
        session.load()
        self.wait_for_cells(TITLE_CELLS, "the title after a reload")
        button = session.evaluate(SOUND_BUTTON)
        self.assertEqual((button["text"], button["muted"]), ("SOUND OFF", True))
        session.click(button["x"], button["y"])
        self.assertEqual(session.evaluate(SOUND_BUTTON)["text"], "SOUND ON")


# The canvas's pixels, as the page last drew them.
CANVAS = "document.getElementById('screen').toDataURL()"
STEADY_BUTTON = "(() => { const b = document.getElementById('steady'); const r = b.getBoundingClientRect(); " \
    "return {pressed: b.getAttribute('aria-pressed'), x: r.left + r.width / 2, y: r.top + r.height / 2}; })()"


# The title's reminder, its asterisks blinking, in their shown phase.
CAPS_LOCK_REMINDER = [(21, 24, "*", 4, 7), (21, 60, "*", 4, 7), (21, 26, "(CAPS LOCK MUST BE TURNED ON NOW)", 0, 7)]


class SteadyOfThePage(PageTest):
    def remind_of_caps_lock(self):
        """The title, and its reminder brought up by a key it does not take."""
        self.wait_for_cells(TITLE_CELLS, "the title")
        self.type_keys("x")
        self.wait_for_cells(CAPS_LOCK_REMINDER, "the reminder")

    def pictures_over(self, seconds=1.2):
        """The distinct pictures of the canvas over `seconds` (five turns of
        the blink), captured every 40 ms or so."""
        pictures = set()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            pictures.add(self.session.evaluate(CANVAS))
            time.sleep(0.04)
        return pictures

    def steady_after_load(self, session):
        """The page loaded again, at the reminder: whether STEADY is
        pressed ("true" or "false"), and the distinct pictures shown."""
        session.load()
        self.remind_of_caps_lock()
        return session.evaluate(STEADY_BUTTON)["pressed"], len(self.pictures_over())

    def click_steady(self, session):
        button = session.evaluate(STEADY_BUTTON)
        session.click(button["x"], button["y"])

    def test_steady_stops_the_blink_and_is_remembered(self):
        session = self.open(720, 600, sound_button=True)
        self.remind_of_caps_lock()
        self.assertEqual(session.evaluate(STEADY_BUTTON)["pressed"], "false")
        # The reminder's blinking asterisks come and go...
        self.assertGreaterEqual(len(self.pictures_over()), 2)
        self.click_steady(session)
        self.assertEqual(session.evaluate(STEADY_BUTTON)["pressed"], "true")
        # ... and with STEADY stay, shown: one picture for every capture.
        pictures = self.pictures_over()
        self.assertEqual(len(pictures), 1)
        self.wait_for_cells(CAPS_LOCK_REMINDER, "the reminder shown steady")
        # The click took no key from the game: S still selects a game.
        self.type_keys("S")
        self.wait_for_cells(SHAREWARE, "the shareware notice after STEADY's click")
        # The next visit is steady from its first picture.
        self.assertEqual(self.steady_after_load(session), ("true", 1))
        # Turned off in play, the blink comes back at once.
        self.click_steady(session)
        self.assertGreaterEqual(len(self.pictures_over()), 2)

    def test_steady_by_default_where_the_player_prefers_reduced_motion(self):
        session = self.open(720, 600, sound_button=True)
        session.devtools.call("Emulation.setEmulatedMedia",
                              features=[{"name": "prefers-reduced-motion", "value": "reduce"}])
        self.assertEqual(self.steady_after_load(session), ("true", 1))
        # The player's own choice outlasts the preference.
        self.click_steady(session)
        pressed, pictures = self.steady_after_load(session)
        self.assertEqual(pressed, "false")
        self.assertGreaterEqual(pictures, 2)


# The browser's speech synthesis, recorded rather than heard: the texts
# asked for, and each cancel as "<cancel>".
RECORD_SPEECH = """
window.zandorixSpoken = [];
window.addEventListener('DOMContentLoaded', () => {
  speechSynthesis.speak = (utterance) => window.zandorixSpoken.push(utterance.text);
  speechSynthesis.cancel = () => window.zandorixSpoken.push('<cancel>');
});
"""
SPEAK_BUTTON = STEADY_BUTTON.replace("'steady'", "'speak'")
TITLE_WORDS = "VERSION 1.O\n(CAPS LOCK MUST BE TURNED ON NOW)\nS = TO SELECT A GAME I = TO READ INSTRUCTIONS"
BET_WORDS = "IT IS TIME TO MAKE YOUR BET\nEVEN DOLLARS $10 TO $500\nHIT ENTER KEY:"


class SpeakOfThePage(PageTest):
    def session_picture(self):
        shot = self.session.screenshot()
        return picture_from_window(shot, picture_plan(shot.width, shot.height)[0])

    def spoken(self, count, what):
        """The next `count` speeches asked for, each cutting short the one
        before; then none more for a while."""
        said = self.session.wait_for_script(
            f"window.zandorixSpoken.length >= {2 * count} && window.zandorixSpoken.splice(0)", what)
        time.sleep(0.3)
        said += self.session.evaluate("window.zandorixSpoken.splice(0)")
        self.assertEqual(said[0::2], ["<cancel>"] * count, said)
        return said[1::2]

    def test_speaks_what_is_new_at_each_wait_and_is_remembered(self):
        session = self.open(720, 600, sound_button=True, before_load=RECORD_SPEECH)
        self.wait_for_cells(TITLE_CELLS, "the title")
        self.assertEqual(session.evaluate(SPEAK_BUTTON)["pressed"], "false")
        time.sleep(0.3)
        self.assertEqual(session.evaluate("window.zandorixSpoken"), [], "spoken with SPEAK off")
        # Turned on: the whole screen, at once.
        button = session.evaluate(SPEAK_BUTTON)
        session.click(button["x"], button["y"])
        self.assertEqual(session.evaluate(SPEAK_BUTTON)["pressed"], "true")
        self.assertEqual(self.spoken(1, "the title spoken"), [TITLE_WORDS])
        # Each new screen whole; the cabinet's panel, once the cabinet has
        # been heard, alone.
        self.type_keys("S")
        self.assertEqual(self.spoken(1, "the shareware notice")[0].splitlines()[0], "OBRELYNT SHAREWARE")
        self.type_keys(" ")
        self.assertIn("A = $15,000 - IF YOU ARE SLIGHTLY LUCKY", self.spoken(1, "the limit")[0])
        self.type_keys("A")
        self.assertIn("BAR BAR BAR", self.spoken(1, "the cabinet and the welcome")[0])
        self.type_keys(" ")
        self.assertEqual(self.spoken(1, "the betting limits"),
                         ["PLEASE LIMIT YOUR BETS FROM\n$10 TO $500\nIN EVEN DOLLAR AMOUNTS ONLY"])
        self.type_keys(" ")
        self.assertEqual(self.spoken(1, "the question"), ["ARE YOU READY TO PLAY\nTHE ZANDORIX?\nY = YES N = NO"])
        # A refused key re-reads nothing.
        self.type_keys("z")
        time.sleep(0.5)
        self.assertEqual(session.evaluate("window.zandorixSpoken"), [], "spoken for a refused key")
        self.type_keys("Y")
        self.assertEqual(self.spoken(1, "the bet entry"), [BET_WORDS])
        # The digits as typed; one taken away, the line as it is left.
        self.type_keys("2")
        self.assertEqual(self.spoken(1, "the first digit"), ["2"])
        self.type_keys("5")
        self.assertEqual(self.spoken(1, "the second digit"), ["5"])
        self.type_keys("0")
        self.assertEqual(self.spoken(1, "the third digit"), ["0"])
        session.key("Backspace")
        self.assertEqual(self.spoken(1, "the digit taken away"), ["HIT ENTER KEY: 25"])
        # F2 reads the whole screen again, and the game never sees it.
        session.key("F2")
        again = self.spoken(1, "the screen read again")[0]
        self.assertTrue(again.startswith(BET_WORDS + " 25\nZANDORIX\n"), again)
        session.key("Enter")
        self.assertEqual(self.spoken(1, "the accepted bet"), ["YOUR CURRENT BET IS\n$ 25\nP = PLAY\nQ = QUIT"])
        self.type_keys("P")
        self.wait_for_cells(RESULTS, "the results", timeout=60)
        self.assertIn("YOUR BANKROLL WAS: $ 5,000", self.spoken(1, "the results")[0])
        # The next visit speaks from its first screen.
        session.load()
        self.wait_for_cells(TITLE_CELLS, "the title after a reload")
        self.assertEqual(session.evaluate(SPEAK_BUTTON)["pressed"], "true")
        self.assertEqual(self.spoken(1, "the title after a reload"), [TITLE_WORDS])
        # F2 is the page's while SPEAK is on: the game, whose title takes any
        # other key for a wrong one and reminds of Caps Lock, never sees it.
        session.key("F2")
        self.assertEqual(self.spoken(1, "the title read again"), [TITLE_WORDS])
        self.assertFalse(any(shows(self.session_picture(), CAPS_LOCK_REMINDER[:1]) for _ in range(4)))
        # Turned off: silence at once, and F2 is the game's again.
        button = session.evaluate(SPEAK_BUTTON)
        session.click(button["x"], button["y"])
        self.assertEqual(session.evaluate("window.zandorixSpoken.splice(0)"), ["<cancel>"])
        session.key("F2")
        self.wait_for_cells(CAPS_LOCK_REMINDER, "the reminder of a key the title does not take")
        self.assertEqual(session.evaluate("window.zandorixSpoken"), [])


class RequestsOfThePage(PageTest):
    def test_only_this_host(self):
        session = self.open()
        self.wait_for_cells(TITLE_CELLS, "the title")
        self.type_keys("S")
        self.wait_for_cells(SHAREWARE, "the shareware notice")
        urls = session.requested_urls()
        self.assertTrue(any(url.endswith("/zandorix.wasm") for url in urls), urls)
        hosts = {urllib.parse.urlsplit(url).hostname for url in urls if not url.startswith("data:")}
        self.assertEqual(hosts, {"127.0.0.1"}, urls)

if __name__ == "__main__":
    unittest.main()

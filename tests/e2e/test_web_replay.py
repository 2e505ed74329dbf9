#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Replays in the web page, against the native program in a terminal: a
replay made by hand from the game's own flow (its keys a second apart, the
clock's three readings at the reels' stops) opened as the page's link,
played to the same screen as the native program's --replay shows, cell for
cell, with the same sound, as its --record has it, at the same pace on the
page's audio clock; then played on live, saved by SAVE REPLAY, shared by
SHARE and opened from the link in a fresh tab, and played by the native
program, to the same screens again."""

import base64
import os
import re
import shutil
import sys
import tempfile
import time
import unittest
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
os.environ.setdefault("ZANDORIX", os.path.abspath("build/release/zandorix"))
from frozen_play import FROZEN_AT, LEVER_DIVISOR, PLAY_KEYS, REEL_STOP_DIVISOR, click_span  # noqa: E402
from measure_web_sound import PLAY_SOUND, lever_to_stop  # noqa: E402
from page_pictures import PAGE  # noqa: E402
from page_sound import SAMPLE_RATE_HZ, TIMER_HZ  # noqa: E402
from screen_cells import FONT  # noqa: E402
from sound_analysis import read_wav, sounding_runs  # noqa: E402
from terminal_session import VGA_IN_256, TerminalSession, cells  # noqa: E402
from waits import wait_until  # noqa: E402
from web_session import WebSession  # noqa: E402
from window_session import CELL_HEIGHT, CELL_WIDTH, VGA, picture_from_window, picture_plan  # noqa: E402

# The lever's first click to the third reel's stop on the page's audio
# clock against the native recording's: within 0.3 %.
PACE_TOLERANCE = 0.003
# Room above the picture at its base size for the page's switches, so that
# the picture is shown whole at its base size.
TAB = (720, 600)

STATE = """(() => ({
  replayStart: !document.getElementById('replay-start').hidden,
  replaying: ZandorixPage.replayPlays === true,
  status: document.getElementById('status').hidden ? '' : document.getElementById('status').textContent,
  words: document.getElementById('words').innerText,
  address: window.location.href,
  badReplay: ZandorixPage.badReplay || null,
}))()"""


def replay_of_the_play():
    """The play of frozen_play (its keys, its clock frozen at FROZEN_AT) as
    a replay: each key a second of game time after the one before, and the
    three reels' readings of the clock after the last."""
    lines = ["zandorix-replay 1"]
    for index, key in enumerate(PLAY_KEYS):
        lines.append(f"key {(index + 1) * TIMER_HZ} {ord(key)} 0")
    lines += [f"clock {(len(PLAY_KEYS) + 1) * TIMER_HZ} {FROZEN_AT}.00"] * 3
    return "\n".join(lines) + "\n"


def link_text(text):
    return base64.urlsafe_b64encode(text.encode()).decode().rstrip("=")


def text_of_link(link):
    fragment = link.split("#", 1)[1]
    assert fragment.startswith("replay="), link
    encoded = fragment[len("replay="):]
    return base64.urlsafe_b64decode(encoded + "=" * (-len(encoded) % 4)).decode()


RECORD = re.compile(r"(key \d+ \d+ \d+|refused \d+|clock \d+ \d\d:\d\d:\d\d\.\d\d)\n")


def check_format(text):
    """A replay's text as its format has it: its header, then records one a
    line, none earlier than the one before."""
    lines = text.splitlines(keepends=True)
    assert lines[0] == "zandorix-replay 1\n", lines[:1]
    times = []
    for line in lines[1:]:
        assert RECORD.fullmatch(line), line
        times.append(int(line.split()[1]))
    assert times == sorted(times), times


# The native terminal's colours as the VGA's numbers.
VGA_OF_256 = {value: number for number, value in VGA_IN_256.items()}


def cell_picture(character, foreground, background):
    """The 9 x 16 pixels the VGA draws for a character that a terminal shows
    (its Unicode for the code page 437 glyph), the ninth column as the
    line-drawing codes have it."""
    font = next(font for font in FONT.fonts if ord(character) in font.by_unicode)
    try:
        code = character.encode("cp437")[0]
    except UnicodeEncodeError:
        code = 0  # a picture of a control code (a heart, a note): no line drawing
    fg, bg = VGA[foreground].to_bytes(3, "big"), VGA[background].to_bytes(3, "big")
    pixels = []
    for line in font.glyphs[font.by_unicode[ord(character)]]:
        bits = [bool(line & (0x80 >> x)) for x in range(8)]
        bits.append(bits[7] if 192 <= code <= 223 else False)
        pixels.extend(fg if bit else bg for bit in bits)
    return b"".join(pixels)


def native_differences(pictures, native):
    """The cells of the native terminal's screen (terminal_session.cells)
    that no picture of the page shows: each cell must be in one of them (a
    blinking cell in its shown phase), a blank as its background alone."""
    differences = []
    for (row, column), (character, fg, bg, _) in sorted(native.items()):
        background = VGA_OF_256.get(bg, 0)
        foreground = VGA_OF_256.get(fg, background) if character != " " else background
        expected = cell_picture(character, foreground, background)
        left, top = column * CELL_WIDTH, row * CELL_HEIGHT
        if not any(picture.crop(left, top, CELL_WIDTH, CELL_HEIGHT).data == expected for picture in pictures):
            differences.append((row + 1, column + 1, character, fg, bg))
    return differences


def page_pictures(session, count=6, every=0.2):
    """Pictures of the page's screen over a second or so, through its blink."""
    pictures = []
    for _ in range(count):
        shot = session.screenshot()
        pictures.append(picture_from_window(shot, picture_plan(shot.width, shot.height)[0]))
        time.sleep(every)
    return pictures


def page_samples(sound):
    """The page's chunks laid out on its sample timeline (48 kHz from game
    time 0), from the first kept; silence where none was scheduled."""
    first = min(chunk["startSample"] for chunk in sound["chunks"])
    end = max(chunk["startSample"] + chunk["length"] for chunk in sound["chunks"])
    samples = [0] * (end - first)
    for chunk in sound["chunks"]:
        start = chunk["startSample"] - first
        samples[start:start + chunk["length"]] = chunk["samples"]
    return samples


def write_wav(path, samples, rate):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(int(value).to_bytes(2, "little", signed=True) for value in samples))


def the_play(runs):
    """The runs of a recording from the lever's first click to the third
    reel's stop: the lever's clicks, the reels' spin and their stops."""
    def at(divisor):
        hertz = TIMER_HZ / divisor
        return [index for index, (heard, _) in enumerate(runs) if abs(heard - hertz) < 0.01 * hertz]
    first = at(LEVER_DIVISOR)[0]
    last = [index for index in at(REEL_STOP_DIVISOR) if index > first][2]
    return runs[first:last + 1]


class ReplayOfThePage(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="zandorix-replay-")
        self.sessions = []

    def tearDown(self):
        for session in self.sessions:
            session.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def open(self, fragment=""):
        session = WebSession(PAGE, *TAB, page="index.html" + fragment)
        self.sessions.append(session)
        # What a browser asks its player for: the clipboard, for SHARE's link.
        session.devtools.call("Browser.grantPermissions", origin=session.server.origin,
                              permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        return session

    def state(self, session):
        return session.evaluate(STATE)

    def wait_for_words(self, session, words, what, timeout=60):
        """The page's state once its screen's words hold `words`."""
        return wait_until(lambda: (lambda state: state if words in state["words"] else None)(self.state(session)),
                          timeout, what)

    def start_replay(self, session):
        """The link's replay waits for a key (which lets the page sound), then
        plays, its status saying so."""
        wait_until(lambda: self.state(session)["replayStart"], 20, "the replay's start offered")
        self.assertNotIn("#", self.state(session)["address"], "the replay left in the address")
        session.key(" ")
        state = wait_until(lambda: (lambda s: s if s["replaying"] else None)(self.state(session)), 20,
                           "the replay playing")
        self.assertEqual(state["status"], "REPLAY")

    def native_screen(self, replay_path, bankroll_was, record_path=None):
        """The native program's screen once the replay has run out and it
        waits at the results of the play from `bankroll_was`, its cells; its
        recording finished."""
        args = ["--mute", f"--replay={replay_path}"] + (["--record", record_path] if record_path else [])
        with TerminalSession(args=tuple(args)) as terminal:
            terminal.wait_for_text(20, 25, f"  YOUR BANKROLL WAS:  $ {bankroll_was}", timeout=90)
            terminal.wait_for_text(22, 72, "HIT ANY", timeout=20)
            terminal.pump(0.5)
            screen = cells(terminal.screen)
            # On live: the next bet entry, and Q at it for the farewell.
            terminal.send(" ")
            terminal.wait_for_text(20, 25, "  IT IS TIME TO MAKE YOUR BET  ", timeout=20)
            terminal.send("10\rQ")
            terminal.wait_for_text(22, 28, "HIT ANY KEY TO RETURN TO DOS", timeout=20)
            terminal.send(" ")
            self.assertEqual(terminal.wait_for_exit(timeout=20), 0)
        return screen

    def check_same_screen(self, session, native, what):
        pictures = page_pictures(session)
        differences = native_differences(pictures, native)
        self.assertEqual(differences, [], f"{what}: cells the page does not show as the native program does; "
                                          f"the screenshot is {session.keep_shot('replay')}")

    def test_a_native_replay_plays_in_the_page_and_the_page_s_in_the_native_program(self):
        replay = replay_of_the_play()
        replay_path = os.path.join(self.folder, "play.txt")
        with open(replay_path, "w") as out:
            out.write(replay)
        native_wav = os.path.join(self.folder, "native.wav")
        native = self.native_screen(replay_path, "5,000", native_wav)

        # The page plays it from its link to the results of the lost play,
        # its sound heard from the lever on.
        session = self.open("#replay=" + link_text(replay))
        self.start_replay(session)
        # The play's tones and chunks, and the chunks' samples.
        sound = session.wait_for_script(PLAY_SOUND.replace("chunks: s.chunks",
                                                           "chunks: s.chunks.map((c, i) => Object.assign("
                                                           "{samples: Array.from(s.samples(i))}, c))"),
                                        "the third reel's stop heard", timeout=60)
        session.wait_for_script("!ZandorixPage.replayPlays", "the replay run out", timeout=20)
        results = self.wait_for_words(session, "YOUR NEW BANKROLL", "the play's results")
        self.assertIn("YOUR NEW BANKROLL: $ 4,900", results["words"], "not the lost play of $100")
        self.assertEqual(results["status"], "")
        self.check_same_screen(session, native, "the replay's results")

        # Its sound: the native recording's, burst for burst, at its pace.
        page_wav = os.path.join(self.folder, "page.wav")
        write_wav(page_wav, page_samples(sound), SAMPLE_RATE_HZ)
        page_runs, native_runs = the_play(sounding_runs(page_wav)), the_play(sounding_runs(native_wav))
        self.assertEqual(len(page_runs), len(native_runs), f"page {page_runs}\nnative {native_runs}")
        for (page_hz, page_periods), (native_hz, native_periods) in zip(page_runs, native_runs):
            self.assertAlmostEqual(page_hz, native_hz, delta=0.005 * native_hz, msg=(page_runs, native_runs))
            self.assertAlmostEqual(page_periods, native_periods, delta=1.5, msg=(page_runs, native_runs))
        audio, game = lever_to_stop(sound)
        native_span = click_span(*read_wav(native_wav))
        print(f"\nthe lever's first click to the third stop's: {audio:.6f} s on the page's audio clock, "
              f"{game:.6f} s of its game time, {native_span:.6f} s in the native recording "
              f"(the page {100 * (audio / native_span - 1):+.4f} % from it)", file=sys.stderr)
        self.assertAlmostEqual(audio, native_span, delta=PACE_TOLERANCE * native_span)

        # Played on live, then saved: the link's replay first, the live game
        # after it.
        session.keys(" ")
        self.wait_for_words(session, "IT IS TIME TO MAKE YOUR BET", "the next bet entry")
        session.keys("1", "0", "Enter", "P")
        self.wait_for_words(session, "YOUR BANKROLL WAS: $ 4,900", "the live play's results")
        saved_path, saved = self.save(session)
        self.assertTrue(saved.startswith(replay), saved)
        check_format(saved)
        live = saved[len(replay):]
        self.assertEqual([line.split()[0] for line in live.splitlines()], ["key"] * 5 + ["clock"] * 3, live)
        shown = page_pictures(session)

        # Shared: the link holds the same file, and a fresh tab plays it to
        # the same screen.
        link = self.share(session)
        self.assertEqual(text_of_link(link), saved)
        fresh = self.open("#" + link.split("#", 1)[1])
        self.start_replay(fresh)
        fresh.wait_for_script("!ZandorixPage.replayPlays", "the shared replay run out", timeout=90)
        self.assertEqual(self.wait_for_words(fresh, "YOUR BANKROLL WAS: $ 4,900", "the shared replay's results")
                         ["words"], self.state(session)["words"])
        fresh_pictures = page_pictures(fresh)
        self.assertTrue(any(a.data == b.data for a in shown for b in fresh_pictures),
                        f"the shared replay's screen is not the page's: {fresh.keep_shot('shared')}")

        # And the native program plays the page's replay to the same screen.
        self.check_same_screen(session, self.native_screen(saved_path, "4,900"),
                               "the page's replay in the native program")

        # The fresh tab plays on to the game's end, where the page offers its
        # replay again: the shared one's records, then the fresh tab's own.
        fresh.keys(" ")
        self.wait_for_words(fresh, "IT IS TIME TO MAKE YOUR BET", "the bet entry after the shared replay")
        fresh.keys("1", "0", "Enter", "Q")
        self.wait_for_words(fresh, "HIT ANY KEY TO RETURN TO DOS", "the farewell")
        fresh.key(" ")
        fresh.wait_for_script("ZandorixPage.ended", "the page's end")
        _, ending = self.save(fresh, "end-save")
        self.assertTrue(ending.startswith(saved), ending)
        self.assertEqual([" ".join(line.split()[::2]) for line in ending[len(saved):].splitlines()],
                         [f"key {ord(key)}" for key in " 10\rQ "], ending)

    def save(self, session, button="save-replay"):
        """The download of the page's button that saves its replay,
        zandorix-replay.txt: its path and its text."""
        downloads = tempfile.mkdtemp(prefix="downloads-", dir=self.folder)
        session.devtools.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=downloads)
        box = session.evaluate(f"(() => {{ const r = document.getElementById('{button}').getBoundingClientRect();"
                               " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
        session.click(*box)
        path = os.path.join(downloads, "zandorix-replay.txt")
        wait_until(lambda: os.listdir(downloads) == ["zandorix-replay.txt"], 20, "the replay's download")
        self.assertEqual(self.state(session)["status"], "REPLAY SAVED")
        with open(path) as saved:
            return path, saved.read()

    def share(self, session):
        """SHARE's link, as the clipboard has it."""
        session.devtools.call("Emulation.setFocusEmulationEnabled", enabled=True)
        self.assertIsNone(session.evaluate("navigator.share || null"), "this browser shares through its system")
        session.evaluate("document.getElementById('share').click()")
        session.wait_for_script("document.getElementById('status').textContent === 'LINK COPIED'",
                                "the link copied")
        link = session.evaluate("navigator.clipboard.readText()")
        self.assertTrue(link.startswith(session.server.origin + "/index.html#replay="), link)
        return link

    def test_a_bad_link_says_why_and_a_key_starts_a_fresh_game(self):
        replay = replay_of_the_play().replace("clock", "clack", 1)
        session = self.open("#replay=" + link_text(replay))
        state = wait_until(lambda: (lambda s: s if s["badReplay"] else None)(self.state(session)), 20,
                           "the link's replay refused")
        self.assertEqual(state["badReplay"], f"the link's replay, line {len(PLAY_KEYS) + 2}: not a record of a "
                         f"replay: \"clack {(len(PLAY_KEYS) + 1) * TIMER_HZ} {FROZEN_AT}.00\"")
        shown = session.evaluate("document.getElementById('end').innerText")
        self.assertIn("This link's replay cannot be played.", shown)
        self.assertIn(state["badReplay"], shown)
        self.assertNotIn("#", state["address"])
        session.key(" ")
        session.wait_for_script("typeof ZandorixPage !== 'undefined' && ZandorixPage.firstPictureMs > 0",
                                "a fresh game's first picture")
        self.assertFalse(self.state(session)["replaying"])


if __name__ == "__main__":
    unittest.main()

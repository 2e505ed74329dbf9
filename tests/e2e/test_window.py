#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""`zandorix --window` on a virtual X display: the picture in the window
against the VGA palette, the cells of the screens and the renderer's own PNG
of Print Screen; the monitors' looks; keys typed into the window; closing it,
Ctrl+C in it, its X server gone; no display at all."""

import itertools
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_cells import (BET_PANEL, CABINET_CELLS, ENTRY, FONT, LIMIT_CELLS, LOWER_HALF, RESULTS,  # noqa: E402
                          TITLE_CELLS, UNDERLINE, WRONG_LIMIT, shows, shows_cursor)
from monitor_looks import LOOKS, as_vga, colours_of, lightness, look_shown, monochrome_palette  # noqa: E402
from sound_analysis import has_sounded, wav_is_complete  # noqa: E402
from waits import wait_until  # noqa: E402
from window_session import (PROGRAM, VGA, VGA_BYTES, VirtualDisplay, WindowSession, blink_differences,  # noqa: E402
                            picture_from_window, picture_plan, shows_text)


def lit_area(shot):
    """The smallest rectangle that holds every pixel of a shot that is not
    black: (left, top, width, height)."""
    black = b"\0\0\0"
    row_bytes = shot.width * 3
    rows = [y for y in range(shot.height) if shot.data[y * row_bytes:(y + 1) * row_bytes].strip(b"\0")]
    if not rows:
        return None
    columns = [x for x in range(shot.width)
               if any(shot.data[(y * shot.width + x) * 3:(y * shot.width + x) * 3 + 3] != black
                      for y in (rows[0], (rows[0] + rows[-1]) // 2, rows[-1]))]
    return columns[0], rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.display = VirtualDisplay()
        self.addCleanup(self.display.close)

    def start(self, *args):
        session = WindowSession(self.display, *args)
        self.addCleanup(session.close)
        return session

    def check_window(self, session, cells, blinking=()):
        """The whole window: black outside the picture, every pixel inside one
        of the sixteen colours, the cells as the screen's table gives them, and
        the same picture as the one Print Screen saves (up to blinking)."""
        shot = session.window_shot()
        left, top, width, height = picture_plan(shot.width, shot.height)[0]
        self.assertLessEqual(shot.colours_in(left, top, width, height), VGA_BYTES, "colours outside the palette")
        black = {VGA[0].to_bytes(3, "big")}
        for bar in ((0, 0, shot.width, top), (0, top + height, shot.width, shot.height - top - height),
                    (0, 0, left, shot.height), (left + width, 0, shot.width - left - width, shot.height)):
            if bar[2] > 0 and bar[3] > 0:
                self.assertEqual(shot.colours_in(*bar), black, f"the letterbox {bar}")
        picture = picture_from_window(shot, (left, top, width, height))
        for row, column, text, fg, bg in cells:
            with self.subTest(row=row, column=column, text=text):
                self.assertTrue(shows_text(picture, row, column, text, fg, bg, FONT, (row, column) in blinking))
        _, saved = session.print_screen()
        self.assertEqual((saved.width, saved.height), (720, 400))
        self.assertEqual(blink_differences(picture, saved), [])
        return picture


class TitleInTheWindow(WindowTest):
    def test_the_title_and_print_screen(self):
        session = self.start()
        session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
        self.assertEqual(session.geometry()[2:], (720, 540))
        picture = self.check_window(session, TITLE_CELLS)
        # Nothing on the title blinks, so the saved picture is the very one shown.
        _, saved = session.print_screen()
        self.assertEqual(saved.data, picture.data)
        self.assertEqual(session.saved_pictures(), ["zandorix-001.png", "zandorix-002.png"])
        # Print Screen never reached the game: a wrong key shows two blinking
        # asterisks beside the reminder, and a lower-case s does.
        asterisk = [(21, 24, "*", 4, 7)]
        self.assertFalse(any(shows(session.picture(), asterisk) for _ in range(6)))
        session.keys("s")
        session.wait_for(lambda picture: shows(picture, asterisk), "the blinking asterisk of a wrong key")
        session.keys("S")
        session.wait_for(lambda picture: not shows(picture, TITLE_CELLS[5:6]), "the title to go")

    def test_the_sizes_of_the_window(self):
        # Whole-number scales where they fill the window, letterboxed black;
        # elsewhere the 4:3 shape as large as it goes, smoothed from a
        # whole-number prescale (sharp-bilinear). The cabinet's screen is grey
        # to its edges, so the picture's place shows.
        session = self.start()
        session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
        session.keys("S", "space", "A", "space", "space", "y")
        session.wait_for(lambda picture: shows(picture, [BET_PANEL]), "the bet entry", timeout=30)
        self.display.run("xdotool", "windowmove", "--sync", session.window, "0", "0")
        for width, height, whole_scale in ((1000, 700, False), (1280, 1024, False), (1000, 540, True),
                                           (846, 635, True), (1200, 900, False), (600, 500, False),
                                           (720, 300, False)):
            with self.subTest(width=width, height=height):
                self.display.run("xdotool", "windowsize", "--sync", session.window, str(width), str(height))
                wait_until(lambda: session.geometry()[2:] == (width, height), 10, "the new size")
                place, whole = picture_plan(width, height)
                self.assertEqual(whole, whole_scale)
                wait_until(lambda: lit_area(session.window_shot()) == place, 10, f"the picture at {place}")
                if whole:
                    self.check_window(session, CABINET_CELLS + [BET_PANEL])
                else:
                    # Smoothed: colours between the sixteen where cells meet.
                    self.assertGreater(session.window_shot().colours_in(*place) - VGA_BYTES, set())


class SteadyInTheWindow(WindowTest):
    def test_blinking_asterisks_shown_steadily(self):
        # The title's reminder of Caps Lock, its asterisks blinking but for
        # --steady: every picture over five turns of the blink the same, the
        # asterisks shown.
        session = self.start(("--mute", "--steady"))
        session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
        session.keys("s")
        asterisks = [(21, 24, "*", 4, 7), (21, 60, "*", 4, 7)]
        first = session.wait_for(lambda picture: shows(picture, asterisks), "the asterisks shown")
        pictures = set()
        end = time.monotonic() + 1.2
        while time.monotonic() < end:
            pictures.add(session.picture().data)
            time.sleep(0.05)
        self.assertEqual(pictures, {first.data})


def title_in_look(look):
    """Whether a picture shows the title in `look`: its cells exactly, in the
    VGA's colours or, on a monochrome monitor, in the phosphor's."""
    if look == "vga":
        return lambda picture: shows(picture, TITLE_CELLS)
    palette = monochrome_palette(look)
    return lambda picture: (back := as_vga(picture, palette)) is not None and shows(back, TITLE_CELLS)


def wait_for_the_crt_title(session):
    """Waits for the title in a window of the CRT look, read from the VGA
    picture Print Screen saves, once the window shows a picture at all."""
    wait_until(lambda: look_shown(session.window_shot()) == "crt", 20, "a picture in the crt look")
    wait_until(lambda: shows(session.print_screen()[1], TITLE_CELLS), 20, "the title")


def dimmer(a, b):
    """Whether colour `a` is darker than `b`: less light in its channels."""
    return sum(a.to_bytes(3, "big")) < sum(b.to_bytes(3, "big"))


class LooksInTheWindow(WindowTest):
    def test_each_look_on_the_title_and_print_screen_exact(self):
        # Whatever the look, Print Screen saves the exact VGA picture.
        for look in LOOKS:
            with self.subTest(look=look):
                session = WindowSession(self.display, ("--mute", f"--look={look}"))
                try:
                    if look == "vga":
                        session.wait_for(title_in_look(look), "the title")
                        self.check_window(session, TITLE_CELLS)
                        continue
                    if look == "crt":
                        wait_for_the_crt_title(session)
                        shot = session.window_shot()
                        self.assertEqual(look_shown(shot), "crt")
                        _, saved = session.print_screen()
                        self.assertLessEqual(colours_of(saved), set(VGA))
                        self.assertTrue(shows(saved, TITLE_CELLS))
                        continue
                    picture = session.wait_for(title_in_look(look), f"the title on the {look} monitor")
                    shot = session.window_shot()
                    # The whole window one hue, the letterbox black.
                    self.assertEqual(look_shown(shot), look)
                    palette = monochrome_palette(look)
                    back = as_vga(picture, palette)
                    # The red panel and the grey field at their brightnesses,
                    # clearly apart, and the rest pixel for pixel the VGA's.
                    shown = colours_of(picture)
                    self.assertIn(palette[4], shown)
                    self.assertIn(palette[7], shown)
                    self.assertGreater(abs(lightness(palette[7]) - lightness(palette[4])), 100 / 15 - 0.5)
                    _, saved = session.print_screen()
                    self.assertEqual((saved.width, saved.height), (720, 400))
                    self.assertTrue(saved.data == back.data, "Print Screen's picture is not the VGA's")
                finally:
                    session.close()

    def test_the_crt_scanlines_and_glow(self):
        # At two rows a scan line (an 800-row picture) each line's lower row
        # is darker than its upper one, wherever it is lit; the middle of a
        # line keeps its colour; light spills into a black pixel beside a lit
        # one, and no farther.
        session = self.start(("--mute", "--look=crt"))
        wait_for_the_crt_title(session)
        self.display.run("xdotool", "windowmove", "--sync", session.window, "0", "0")
        self.display.run("xdotool", "windowsize", "--sync", session.window, "1067", "800")
        wait_until(lambda: session.geometry() == (0, 0, 1067, 800), 10, "the new size")
        (left, top, width, height), whole = picture_plan(1067, 800)
        self.assertEqual((height, whole), (800, False))
        # The title's border at its place in the picture drawn at the new
        # size: grey from the second cell on, black above.
        _, vga = session.print_screen()
        border = top + 2 * 16
        wait_until(lambda: (shot := session.window_shot()).at(left + width // 2, border) != 0 and
                   shot.at(left + width // 2, border - 1) == 0, 10, "the picture at the new size")
        shot = session.window_shot()
        _, again = session.print_screen()
        self.assertEqual(again.data, vga.data, "the title changed under the shot")
        darker, lit_lines, spilt, dark = 0, 0, 0, 0
        for line in range(400):
            upper, lower = top + 2 * line, top + 2 * line + 1
            for x in range(width):
                above, below = shot.at(left + x, upper), shot.at(left + x, lower)
                # (A faint glow may round to the same light in both.)
                if sum(above.to_bytes(3, "big")) > 48:
                    self.assertTrue(dimmer(below, above), f"line {line} at {x}: {below:06x} under {above:06x}")
                    darker += 1
                # The picture's pixel this one shows, where it shows it whole.
                source = x * 720 // width
                if (x + 1) * 720 > (source + 1) * width or x * 720 < source * width:
                    continue
                if 1 <= source < 719 and vga.at(source, line) == vga.at(source - 1, line) == \
                        vga.at(source + 1, line) != 0:
                    # A lit pixel among its like: its own colour at the beam's
                    # middle, near enough.
                    colour = vga.at(source, line)
                    self.assertTrue(all(abs(a - b) <= 24 for a, b in zip(above.to_bytes(3, "big"),
                                                                          colour.to_bytes(3, "big"))),
                                    f"line {line} at {x}: {above:06x} for {colour:06x}")
                    lit_lines += 1
                elif vga.at(source, line) == 0:
                    beside = [vga.at(s, line) for s in (source - 1, source + 1) if 0 <= s < 720]
                    farther = [vga.at(s, line) for s in range(source - 2, source + 3) if 0 <= s < 720]
                    if any(beside):
                        self.assertNotEqual(above, 0, f"no glow at line {line}, {x}")
                        spilt += 1
                    elif not any(farther):
                        self.assertEqual(above, 0, f"light far from any stroke at line {line}, {x}")
                        dark += 1
        self.assertGreater(darker, width * 200)
        self.assertGreater(min(lit_lines, spilt, dark), 100)

    def test_ctrl_f11_steps_through_the_looks_and_the_game_never_sees_it(self):
        session = self.start()
        session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
        for look in ("crt", "green", "amber", "white", "vga"):
            with self.subTest(look=look):
                session.keys("ctrl+F11")
                wait_until(lambda: look_shown(session.window_shot()) == look, 5, f"the {look} look")
                if look != "crt":
                    self.assertTrue(title_in_look(look)(session.picture()))
        # A key the game got would be a wrong key on the title: two blinking
        # asterisks beside the reminder.
        asterisk = [(21, 24, "*", 4, 7)]
        self.assertFalse(any(shows(session.picture(), asterisk) for _ in range(6)))
        self.check_window(session, TITLE_CELLS)


class KeysInTheWindow(WindowTest):
    def test_from_the_title_to_the_reels(self):
        session = self.start()
        session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
        # Caps Lock on, as the title asks: s and a come as S and A.
        session.keys("Caps_Lock", "s", "space")
        session.wait_for(lambda picture: shows(picture, LIMIT_CELLS), "the limit selection")
        session.keys("Caps_Lock", "a")
        session.wait_for(lambda picture: shows(picture, [WRONG_LIMIT]), "the answer to a lower-case a")
        # Typed ahead while the cabinet is drawn and its tones sound: the two
        # messages of the welcome panel are dismissed and the answer is yes.
        session.keys("Caps_Lock", "a", "space", "space", "y")
        session.wait_for(lambda picture: shows(picture, [BET_PANEL]), "the bet entry", timeout=30)
        self.check_window(session, CABINET_CELLS + [BET_PANEL])
        # The cursor mark: an underline in overwrite mode, the lower half in
        # insert mode, blinking, in the foreground of the cell it stands on.
        session.wait_for(lambda picture: shows_cursor(picture, *ENTRY, " ", 0, UNDERLINE), "the underline cursor")
        # 150, Home, 2 over the 1, End, Backspace the 0, Left, Insert, 0
        # before the 5: 205, the cursor on the 5.
        session.keys("1", "5", "0", "Home", "2", "End", "BackSpace", "Left", "Insert", "0")
        session.wait_for(lambda picture: shows(picture, [(*ENTRY, "20", 4, 7)]) and
                         shows_cursor(picture, 22, 46, "5", 4, LOWER_HALF), "the edited bet 205, in insert mode")
        session.keys("Return")
        session.wait_for(lambda picture: shows(picture, [(22, 38, "$ 205", 4, 7), (22, 71, "P = PLAY", 4, 7)]),
                         "the accepted bet")
        session.keys("p")
        reels = session.wait_for(lambda picture: shows(picture, RESULTS), "the results",
                                 timeout=60)
        self.assertFalse(shows(reels, [(22, 71, "P = PLAY", 4, 7)]))
        self.check_window(session, RESULTS, blinking={(22, 72), (23, 72)})


    def test_keys_typed_during_the_spin_wait_in_the_queue(self):
        session = self.start()
        session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
        session.keys("S", "space", "A", "space", "space", "y", "1", "0", "Return")
        session.wait_for(lambda picture: shows(picture, [(22, 71, "P = PLAY", 4, 7)]), "the accepted bet",
                         timeout=30)
        session.keys("p")
        session.wait_for(lambda picture: not shows(picture, [(22, 71, "P = PLAY", 4, 7)]), "the lever pulled")
        # Twenty keys while the reels spin: the PC's type-ahead holds fifteen.
        # The first dismisses the results, the next fourteen are the bet typed.
        session.type("1234567890ABCDEFGHIJ")
        session.wait_for(lambda picture: shows(picture, [(*ENTRY, "234567890ABCDE", 4, 7)]),
                         "the fourteen keys in the bet entry", timeout=60)
        time.sleep(0.5)
        self.assertFalse(shows(session.picture(), [(22, 58, "F", 4, 7)]), "a sixteenth key was kept")


# Where the game is left: the keys that lead there, and whether its tones
# are in the recording by then.
PLACES = {
    "title": ((), False),
    "spin": (("S", "space", "A", "space", "space", "y", "1", "0", "Return", "p"), True),
}


def wait_for_the_lever(session):
    session.wait_for(lambda picture: not shows(picture, [(22, 71, "P = PLAY", 4, 7)]) and
                     shows(picture, [(20, 25, "      YOUR CURRENT BET IS      ", 0, 7)]),
                     "the lever pulled", timeout=30)


def go_to_place(session, keys):
    session.wait_for(lambda picture: shows(picture, TITLE_CELLS), "the title")
    if keys:
        session.keys(*keys)
        wait_for_the_lever(session)


def recording_in_a_folder(test, prefix):
    wav = os.path.join(tempfile.mkdtemp(prefix=prefix), "sound.wav")
    test.addCleanup(lambda: subprocess.run(["rm", "-rf", os.path.dirname(wav)]))
    return wav


class ClosingTheWindow(WindowTest):
    # How, and the status: asked to close as by a close button, or destroyed
    # from outside, when every request SDL still makes on the window fails;
    # Ctrl+C, as in the terminal.
    WAYS = {
        "asked": (WindowSession.close_window, 0),
        "destroyed": (WindowSession.destroy_window, 0),
        "ctrl+c": (lambda session: session.keys("ctrl+c"), 130),
    }

    def test_closing_ends_the_game_at_once(self):
        for (place, (keys, sounded)), (way, (close, expected)) in itertools.product(PLACES.items(),
                                                                                      self.WAYS.items()):
            with self.subTest(place=place, way=way):
                wav = recording_in_a_folder(self, "zandorix-close-")
                session = WindowSession(self.display, ("--mute", "--record", wav))
                try:
                    go_to_place(session, keys)
                    asked = time.monotonic()
                    close(session)
                    # The window goes at once; the program's end may take the
                    # sanitizers' time on top.
                    wait_until(lambda: not session.window_shown(), 5.0, "the window to go", every=0.02)
                    self.assertLess(time.monotonic() - asked, 5.0)
                    status = session.wait_for_exit(timeout=20)
                    errors = session.process.stderr.read().decode(errors="replace")
                    self.assertEqual(status, expected, errors)
                    self.assertTrue(wav_is_complete(wav), f"{os.path.getsize(wav)} bytes")
                    self.assertEqual(has_sounded(wav), sounded, "the tones before the close")
                finally:
                    session.close()


class ReplayInTheWindow(WindowTest):
    """A game played in the window and kept as a replay plays back in the
    window the same, sample for sample; the keys typed meanwhile change
    nothing, and once it has run out the window is the player's again."""

    def play_and_close(self, args, keys, replaying=False):
        wav = recording_in_a_folder(self, "zandorix-replay-")
        session = WindowSession(self.display, ("--mute", "--record", wav, *args))
        try:
            if replaying:
                # Typed at once, and dropped: the replay's keys are the game's.
                session.keys(*keys)
                wait_for_the_lever(session)
            else:
                go_to_place(session, keys)
            # The spin, its stops and the results, with time to spare.
            time.sleep(9)
            session.close_window()
            self.assertEqual(session.wait_for_exit(timeout=20), 0, session.process.stderr.read().decode())
        finally:
            session.close()
        with open(wav, "rb") as recording:
            return recording.read()

    def test_a_game_kept_plays_back_the_same(self):
        replay = os.path.join(tempfile.mkdtemp(prefix="zandorix-replay-"), "game.zrp")
        self.addCleanup(lambda: subprocess.run(["rm", "-rf", os.path.dirname(replay)]))
        keys = PLACES["spin"][0]
        played = self.play_and_close(("--save-replay", replay), keys)
        # The same keys typed again while the replay plays are dropped: had
        # they been taken, the bet typed twice would be refused.
        replayed = self.play_and_close(("--replay", replay), keys, replaying=True)
        self.assertGreater(len(played), 48_000 * 2 * 3)
        self.assertTrue(played == replayed, "the replay's WAV differs from the game's")


class DisplayGone(unittest.TestCase):
    """The X server ends under the window: the game ends as when its terminal
    goes away, with status 1, a message, and the recording completed."""

    def test_the_x_server_ending_ends_the_game_in_order(self):
        for place, (keys, sounded) in PLACES.items():
            with self.subTest(place=place), VirtualDisplay() as display:
                wav = recording_in_a_folder(self, "zandorix-display-")
                quiet_leak_check = ({"LSAN_OPTIONS": os.environ["LSAN_OPTIONS"] + ":print_suppressions=0"}
                                    if "LSAN_OPTIONS" in os.environ else {})
                session = WindowSession(display, ("--mute", "--record", wav), extra_env=quiet_leak_check)
                try:
                    go_to_place(session, keys)
                    display.close()
                    status = session.wait_for_exit(timeout=20)
                    errors = session.process.stderr.read().decode(errors="replace")
                    self.assertEqual(status, 1, errors)
                    self.assertEqual(errors, "zandorix: the display has gone away (the X server's connection is lost)\n")
                    self.assertTrue(wav_is_complete(wav), f"{os.path.getsize(wav)} bytes")
                    self.assertEqual(has_sounded(wav), sounded, "the tones before the display went")
                finally:
                    session.close()


class NoDisplay(unittest.TestCase):
    def test_a_clear_message_and_status_2(self):
        for name, display in (("unset", None), ("no server", ":987")):
            with self.subTest(display=name):
                env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
                if display:
                    env["DISPLAY"] = display
                if "LSAN_OPTIONS" in env:
                    # The leak check's count of the libraries' blocks is not the program's message.
                    env["LSAN_OPTIONS"] += ":print_suppressions=0"
                with tempfile.TemporaryDirectory() as folder:
                    try:
                        result = subprocess.run([PROGRAM, "--window", "--mute", "--record", "sound.wav"],
                                                cwd=folder, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                                                timeout=10)
                    except subprocess.TimeoutExpired:
                        self.fail("no answer within 10 s")
                    self.assertEqual(result.returncode, 2)
                    self.assertEqual(result.stdout, b"")
                    message = result.stderr.decode()
                    self.assertIn("zandorix", message)
                    self.assertIn("display", message.lower())
                    self.assertLess(len(message.splitlines()), 4, message)
                    self.assertEqual(os.listdir(folder), [])


if __name__ == "__main__":
    unittest.main()

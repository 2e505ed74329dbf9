#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The page's looks in headless Chromium: each monitor named by #look=NAME in
the address shows the title as the renderer draws it on that monitor, pixel
for pixel (the VGA's and the monochrome monitors' 720 x 400 picture scaled by
a whole number, the CRT painted at the size it is shown at, and painted again
when the tab changes size, and only then); a monochrome monitor in one hue, the title's red
panel darker than its grey field; the LOOK button stepping through them all,
said for a screen reader and remembered after a reload, the address's look
winning over the remembered one; a look beside a replay's link; and an
unknown name refused, the page's look kept and the looks listed.

    ZANDORIX_PAGE=build/web/page ZANDORIX_SCREEN_PICTURE=build/release/tests/e2e/screen_picture \\
        /usr/bin/python3 tests/e2e/test_web_looks.py
"""

import base64
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_pictures import VGA_COLOURS, Comparison, renderer_pictures, scaled_rows, vga_colour  # noqa: E402
from page_sound import TIMER_HZ  # noqa: E402
from page_test_case import PageTest  # noqa: E402
from waits import Timeout, wait_until  # noqa: E402
from window_session import PICTURE_WIDTH  # noqa: E402

LOOKS = ("vga", "crt", "green", "amber", "white")
MONOCHROME = ("green", "amber", "white")
LOOK_NAMES = ", ".join(LOOKS)

# Where the picture is on the page, in device pixels (one to a CSS pixel
# here): the canvas's place on the page and the picture's on the canvas.
PLACE = """(() => { const r = document.getElementById('screen').getBoundingClientRect();
  const p = ZandorixPage.picturePlace();
  return [Math.round(r.left) + p.x, Math.round(r.top) + p.y, p.width, p.height]; })()"""
LOOK_BUTTON = """(() => { const b = document.getElementById('look'); const r = b.getBoundingClientRect();
  return {text: b.textContent, said: document.getElementById('look-said').textContent,
          x: r.left + r.width / 2, y: r.top + r.height / 2}; })()"""
# Every picture the game hands the page, counted.
COUNT_PRESENTS = """
window.zandorixPresents = 0;
window.addEventListener('DOMContentLoaded', () => {
  const present = ZandorixPage.present;
  ZandorixPage.present = (...picture) => { window.zandorixPresents += 1; present(...picture); };
});
"""
STATUS = "document.getElementById('status').hidden ? '' : document.getElementById('status').textContent"


def crop(shot, place):
    left, top, width, height = place
    return b"".join(shot.data[((top + y) * shot.width + left) * 3:((top + y) * shot.width + left + width) * 3]
                    for y in range(height))


def colours_of(data):
    return {data[i:i + 3] for i in range(0, len(data), 3)}


class LookTest(PageTest):
    def place(self):
        return tuple(self.session.evaluate(PLACE))

    def wait_for_look(self, look, keys="", what=None):
        """Takes screenshots until the picture at its place is the
        renderer's of the screen `keys` lead to on `look`'s monitor, in one
        of its blink phases; the picture's pixels at their place, and the
        place."""
        what = what or f"the screen on the {look} monitor"
        pictures, expected = {}, {}

        def candidates(place):
            if look != "crt":
                if "rows" not in pictures:
                    pictures["rows"] = [scaled_rows(picture, place[2] // PICTURE_WIDTH)
                                        for picture in renderer_pictures(keys, look)]
                return pictures["rows"]
            if place[2:] not in pictures:
                pictures[place[2:]] = [picture.data for picture in renderer_pictures(keys, "crt", place[2:])]
            return pictures[place[2:]]

        def matches(shot):
            place = self.place()
            if place[2] == 0:
                return None
            for candidate in candidates(place):
                if look == "crt":
                    shown = crop(shot, place)
                    expected["why"] = None if shown == candidate else f"the CRT's picture at {place} differs"
                else:
                    self.assertEqual(place[2] % PICTURE_WIDTH, 0, f"a picture not at a whole scale: {place}")
                    expected["why"] = Comparison(shot, place, candidate, place[2] // PICTURE_WIDTH).mismatch
                if expected["why"] is None:
                    return crop(shot, place), place
            return None
        try:
            return self.session.wait_for_shot(matches, what, timeout=30)
        except Timeout as timeout:
            self.fail(f"{timeout}; the last difference: {expected.get('why')}")

    def click_look(self):
        button = self.session.evaluate(LOOK_BUTTON)
        self.session.click(button["x"], button["y"])
        return self.session.evaluate(LOOK_BUTTON)


class LooksFromTheAddress(LookTest):
    def check_monochrome(self, shown, vga):
        """Each VGA colour shown as one colour of a single hue, red darker
        than the light grey."""
        shown_as = {}
        for i in range(0, len(vga), 3):
            shown_as.setdefault(vga[i:i + 3], set()).add(shown[i:i + 3])
        for colour, shades in shown_as.items():
            self.assertEqual(len(shades), 1, f"the VGA's {colour.hex()} shown as {sorted(s.hex() for s in shades)}")
        shades = {colour: next(iter(shade)) for colour, shade in shown_as.items()}
        brightest = max(shades.values(), key=max)
        for colour, shade in shades.items():
            factor = max(shade) / max(brightest)
            self.assertTrue(all(abs(part - factor * full) <= 1.5 for part, full in zip(shade, brightest)),
                            f"{shade.hex()} (the VGA's {colour.hex()}) is not of the hue of {brightest.hex()}")
        red, grey = (vga_colour(number).to_bytes(3, "big") for number in (4, 7))
        self.assertLess(max(shades[red]), max(shades[grey]), "the red panel not darker than the grey field")

    def test_each_look_named_in_the_address(self):
        vga = None
        for look in LOOKS:
            with self.subTest(look=look):
                self.open(720, 540, page=f"index.html#look={look}")
                shown, place = self.wait_for_look(look)
                self.assertEqual(place, (0, 0, 720, 540))
                if look == "vga":
                    vga = shown
                    self.assertLessEqual(colours_of(shown), VGA_COLOURS)
                elif look == "crt":
                    # Its scanlines and glow: shades the VGA never shows.
                    self.assertNotEqual(shown, vga)
                    self.assertTrue(colours_of(shown) - VGA_COLOURS, "the CRT shows only the VGA's colours")
                else:
                    self.check_monochrome(shown, vga)
                self.session.close()

    def test_the_crt_painted_again_at_a_new_size_and_only_then(self):
        session = self.open(720, 540, page="index.html#look=crt", before_load=COUNT_PRESENTS)
        self.assertEqual(self.wait_for_look("crt")[1], (0, 0, 720, 540))
        session.devtools.call("Emulation.setDeviceMetricsOverride", width=1600, height=1200, deviceScaleFactor=1,
                              mobile=False)
        self.assertEqual(self.wait_for_look("crt", what="the CRT painted at twice the size")[1], (80, 60, 1440, 1080))
        # A size no whole scale fills, where the VGA's picture is smoothed:
        # the CRT painted at it all the same, shown as painted.
        session.devtools.call("Emulation.setDeviceMetricsOverride", width=1200, height=900, deviceScaleFactor=1,
                              mobile=False)
        self.assertEqual(self.wait_for_look("crt", what="the CRT painted at 1200 x 900")[1], (0, 0, 1200, 900))
        # The title is still: no picture more while it waits for its key.
        presents = session.evaluate("window.zandorixPresents")
        self.assertGreater(presents, 0)
        time.sleep(1)
        self.assertEqual(session.evaluate("window.zandorixPresents"), presents)

    def test_a_look_beside_a_replays_link(self):
        # The replay: S a second after the start, which leads to the
        # shareware notice.
        replay = f"zandorix-replay 1\nkey {TIMER_HZ} {ord('S')} 0\n"
        link = base64.urlsafe_b64encode(replay.encode()).decode().rstrip("=")
        session = self.open(720, 540, page=f"index.html#replay={link}&look=green")
        session.wait_for_script("!document.getElementById('replay-start').hidden", "the replay's start offered")
        # The replay is taken from the address, the look stays for a reload.
        self.assertTrue(session.evaluate("window.location.href").endswith("/index.html#look=green"))
        session.key(" ")
        self.wait_for_look("green", "S", "the replay's shareware notice on the green monitor")
        self.assertEqual(session.evaluate(LOOK_BUTTON)["text"], "LOOK: GREEN")

    def test_an_unknown_look_is_refused(self):
        for name in ("sepia", "GREEN"):
            with self.subTest(name=name):
                # Room for the switches and what the page says in the black
                # above the picture.
                session = self.open(1100, 600, sound_button=True, page=f"index.html#look={name}")
                self.wait_for_look("vga")
                self.assertEqual(session.evaluate(LOOK_BUTTON)["text"], "LOOK: VGA")
                self.assertEqual(wait_until(lambda: session.evaluate(STATUS), 10, "what the page says"),
                                 f'NO LOOK "{name}": {LOOK_NAMES}')
                session.close()


class LookButtonOfThePage(LookTest):
    def test_steps_through_the_looks_and_is_remembered(self):
        # Room above the picture for the switches and what the page says:
        # the picture at its base size.
        session = self.open(1100, 600, sound_button=True)
        self.wait_for_look("vga")
        self.assertEqual(session.evaluate(LOOK_BUTTON)["text"], "LOOK: VGA")
        for look in LOOKS[1:] + LOOKS[:1]:
            button = self.click_look()
            self.assertEqual((button["text"], button["said"]), (f"LOOK: {look.upper()}",) * 2)
            self.wait_for_look(look, what=f"the title on the {look} monitor after LOOK")
        # The click took no key from the game: S still selects a game.
        for _ in range(2):
            self.click_look()
        self.type_keys("S")
        self.wait_for_look("green", "S", "the shareware notice after LOOK's click")
        # The next visit is on the monitor last chosen...
        session.load()
        self.assertEqual(session.evaluate(LOOK_BUTTON)["text"], "LOOK: GREEN")
        self.wait_for_look("green", what="the title on the remembered monitor")
        # ... but for the one the address names, for that visit. (A query
        # of its own makes each address a new page, not a move within one.)
        session.url += "?1#look=amber"
        session.load()
        self.wait_for_look("amber", what="the title on the address's monitor")
        self.assertEqual(session.evaluate(LOOK_BUTTON)["text"], "LOOK: AMBER")
        # A look the address names that there is none of: the remembered one.
        session.url = session.url.split("?")[0] + "?2#look=sepia"
        session.load()
        self.wait_for_look("green", what="the title on the remembered monitor, the address's refused")
        self.assertIn('NO LOOK "sepia"', wait_until(lambda: session.evaluate(STATUS), 10, "what the page says"))


if __name__ == "__main__":
    unittest.main()

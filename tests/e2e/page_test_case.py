# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The web page's tests' base: a page in its own Chromium, the way from its
title to the bet entry, and its picture held against the renderer's pixel
for pixel at its place."""

import sys
import unittest

from page_pictures import BLACK, PAGE, VGA_COLOURS, Comparison, renderer_pictures, scaled_rows, wait_for_cells
from screen_cells import (BET_PANEL, CABINET_CELLS, LIMIT_CELLS, QUESTION, SECOND_MESSAGE, SHAREWARE, TITLE_CELLS,
                          WELCOME)
from waits import Timeout
from web_session import WebSession
from window_session import PICTURE_WIDTH, picture_plan

WITHOUT_SOUND_BUTTON = """
window.addEventListener('DOMContentLoaded', () => {
  const style = document.createElement('style');
  style.textContent = '#controls { display: none; }';
  document.head.appendChild(style);
});
"""


class PageTest(unittest.TestCase):
    """A page in its own Chromium; a failed test leaves Chromium's last
    screenshot in the temporary folder and names it."""

    def run(self, result=None):
        result = result or self.defaultTestResult()
        problems_before = len(result.failures) + len(result.errors)
        self.session = None
        outcome = super().run(result)
        if len(result.failures) + len(result.errors) > problems_before and self.session is not None:
            print(f"\n{self.id()}: the last screenshot is {self.session.keep_shot('failure')}", file=sys.stderr)
        return outcome

    def open(self, width=720, height=540, sound_button=False, test_hooks=True, before_load="", page="index.html"):
        """The page in a fresh Chromium. The page's switches (the sound,
        the keys, full screen) take a strip of their own where the picture
        fills the tab, which leaves the picture smaller, so the tests of the
        picture take them away; the tests of the switches keep them. `test_hooks`:
        the page keeps the tests' hooks, as the shipped page does not. `page`:
        the page's address in its folder, its fragment with it."""
        script = before_load + ("" if sound_button else WITHOUT_SOUND_BUTTON)
        self.session = WebSession(PAGE, width, height, page=page, before_load=script or None, test_hooks=test_hooks)
        self.addCleanup(self.session.close)
        return self.session

    def type_keys(self, keys):
        """Types each character of `keys` as its key."""
        self.session.keys(*keys)

    def wait_for_cells(self, cells, what, timeout=20):
        return wait_for_cells(self.session, cells, what, timeout)

    def bet_entry(self):
        """From the title to the first bet entry."""
        self.wait_for_cells(TITLE_CELLS, "the title")
        self.type_keys("S")
        self.wait_for_cells(SHAREWARE, "the shareware notice")
        self.type_keys(" ")
        self.wait_for_cells(LIMIT_CELLS, "the limit selection")
        self.type_keys("A")
        self.wait_for_cells(CABINET_CELLS + [WELCOME], "the cabinet and the welcome", timeout=30)
        self.type_keys(" ")
        self.wait_for_cells(SECOND_MESSAGE, "the betting limits")
        self.type_keys(" ")
        self.wait_for_cells([QUESTION], "the question")
        self.type_keys("Y")
        self.wait_for_cells([BET_PANEL], "the bet entry")

    def check_frame(self, shot, place):
        """The picture's pixels all VGA colours and the letterbox all black."""
        left, top, width, height = place
        self.assertLessEqual(shot.colours_in(left, top, width, height), VGA_COLOURS, "colours outside the palette")
        for bar in ((0, 0, shot.width, top), (0, top + height, shot.width, shot.height - top - height),
                    (0, top, left, height), (left + width, top, shot.width - left - width, height)):
            if bar[2] > 0 and bar[3] > 0:
                self.assertEqual(shot.colours_in(*bar), {BLACK}, f"the letterbox {bar}")

    def check_pixels(self, keys, what, sizes):
        """At each viewport size, the page's picture of the screen that `keys`
        lead to is the renderer's, pixel for pixel, at its place."""
        pictures = renderer_pictures(keys)
        for width, height in sizes:
            with self.subTest(viewport=f"{width}x{height}"):
                session = self.open(width, height)
                place, _ = picture_plan(width, height)
                scale = place[2] // PICTURE_WIDTH
                self.assertEqual(place[2], PICTURE_WIDTH * scale, "a viewport of a whole-number scale")
                rows = [scaled_rows(picture, scale) for picture in pictures]
                if keys:
                    self.wait_for_cells(TITLE_CELLS, "the title")
                    self.type_keys(keys)
                found = {}

                def matches(shot):
                    for candidate in rows:
                        comparison = Comparison(shot, place, candidate, scale)
                        if comparison.mismatch is None:
                            found["shot"], found["comparison"] = shot, comparison
                            return True
                    found["why"] = comparison.mismatch
                    return False
                try:
                    session.wait_for_shot(matches, f"{what} as the renderer draws it", timeout=30)
                except Timeout as timeout:
                    self.fail(f"{timeout}; the last difference: {found.get('why')}")
                try:
                    self.check_frame(found["shot"], place)
                except AssertionError as error:
                    raise AssertionError(f"{error}; the screenshot is {session.keep_shot('frame')}") from None
                session.close()

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The web page on a phone and for the keyboard alone, in headless Chromium:
its layouts in portrait and landscape (the picture's scale, the on-screen
keys beside or under it, never over it, each at least 44 x 44); a whole game
by touch alone, heard through the accessibility tree; the keys a desktop
asks for; Tab through every control; the page installable and played with
no network after one visit, a new build taking over at the next load; and
axe-core's WCAG 2.x A and AA rules at the title, the bet entry and the end.

    ZANDORIX_PAGE=build/web/page ZANDORIX_SCREEN_PICTURE=build/release/tests/e2e/screen_picture \\
        /usr/bin/python3 tests/e2e/test_phone.py

axe-core comes from the npm registry once (npm pack, its version pinned)
into .cache/ at the top of the source tree.
"""

import base64
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_pictures import PAGE, Comparison, renderer_pictures, scaled_rows  # noqa: E402
from page_test_case import PageTest  # noqa: E402
from screen_cells import ENTRY, UNDERLINE, entry_shows  # noqa: E402
from waits import wait_until  # noqa: E402
from web_session import WebSession  # noqa: E402
from window_session import picture_from_window, picture_plan  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
AXE_VERSION = "4.10.2"
# The package's npm integrity: the very file these tests were written against.
AXE_INTEGRITY = "sha512-RE3mdQ7P3FRSe7eqCWoeQ/Z9QXrtniSjp1wUjt5nRC3WIpz5rSCve6o3fsZ2aCpJtrZjSZgjwXAoTO5k4tEI0w=="
AXE_CACHE = os.path.join(SOURCE, ".cache", f"axe-core-{AXE_VERSION}")
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"]
SMALLEST_BUTTON_PX = 44
# A phone 390 x 844 CSS pixels at three device pixels each, and turned.
PORTRAIT = {"width": 390, "height": 844, "scale": 3, "mobile": True, "touch": True}
LANDSCAPE = {**PORTRAIT, "width": 844, "height": 390}
LINE_KEYS = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Backspace", "Enter"]

# The page's state for the tests: the keys offered, the words for a screen
# reader, the picture's place on the canvas and the canvas's on the page
# (CSS pixels), and the page's buttons as shown.
STATE = """(() => {
  const screen = document.getElementById('screen');
  const canvas = screen.getBoundingClientRect();
  const shown = (element) => { const r = element.getBoundingClientRect(); return r.width > 0 && r.height > 0; };
  const box = (element) => { const r = element.getBoundingClientRect();
                             return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                                     width: r.width, height: r.height}; };
  return {
    keys: [...document.querySelectorAll('#keys button')].filter(shown).map((b) => b.textContent),
    words: document.getElementById('words').innerText,
    place: ZandorixPage.picturePlace(),
    ratio: window.devicePixelRatio,
    canvas: {left: canvas.left, top: canvas.top, cssWidth: canvas.width, cssHeight: canvas.height,
             width: screen.width, height: screen.height},
    switches: document.getElementById('game').dataset.switches || null,
    viewport: {width: window.innerWidth, height: window.innerHeight},
    buttons: [...document.querySelectorAll('button, #status')].filter(shown)
                 .map((b) => ({name: b.textContent, ...box(b)})),
    ended: ZandorixPage.ended || null,
  };
})()"""


def picture_box(state):
    """The picture's place on the page in CSS pixels, as the canvas's
    pixels are drawn into its box."""
    place, canvas = state["place"], state["canvas"]
    across, down = canvas["cssWidth"] / canvas["width"], canvas["cssHeight"] / canvas["height"]
    left, top = canvas["left"] + place["x"] * across, canvas["top"] + place["y"] * down
    return {"left": left, "top": top, "right": left + place["width"] * across,
            "bottom": top + place["height"] * down}


def overlaps(a, b):
    return a["left"] < b["right"] and b["left"] < a["right"] and a["top"] < b["bottom"] and b["top"] < a["bottom"]


def axe_source():
    """axe-core's script, fetched with npm once into the cache."""
    script = os.path.join(AXE_CACHE, "axe.min.js")
    if not os.path.exists(script):
        os.makedirs(AXE_CACHE, exist_ok=True)
        with tempfile.TemporaryDirectory(prefix="zandorix-axe-") as folder:
            subprocess.run(["npm", "pack", f"axe-core@{AXE_VERSION}", "--pack-destination", folder],
                           check=True, timeout=300, capture_output=True)
            tarball = os.path.join(folder, f"axe-core-{AXE_VERSION}.tgz")
            with open(tarball, "rb") as packed:
                integrity = "sha512-" + base64.b64encode(hashlib.sha512(packed.read()).digest()).decode()
            if integrity != AXE_INTEGRITY:
                raise AssertionError(f"axe-core {AXE_VERSION} from npm is {integrity}, not {AXE_INTEGRITY}")
            with tarfile.open(tarball) as package:
                data = package.extractfile("package/axe.min.js").read()
        with open(script + ".part", "wb") as out:
            out.write(data)
        os.replace(script + ".part", script)
    with open(script, encoding="utf-8") as source:
        return source.read()


def spoken_words(session):
    """The live region's words as the accessibility tree gives them to a
    screen reader, a line a row."""
    nodes = session.devtools.call("Accessibility.getFullAXTree")["nodes"]
    by_id = {node["nodeId"]: node for node in nodes}
    region = next((node for node in nodes
                   if any(prop["name"] == "live" and prop["value"].get("value") == "polite"
                          for prop in node.get("properties", []))), None)
    if region is None:
        return None
    lines = []

    def collect(node):
        if node.get("role", {}).get("value") == "StaticText":
            lines.append(node.get("name", {}).get("value", ""))
            return
        for child in node.get("childIds", []):
            if child in by_id:
                collect(by_id[child])
    collect(region)
    return "\n".join(lines)


def accessible_names(session):
    nodes = session.devtools.call("Accessibility.getFullAXTree")["nodes"]
    return [node.get("name", {}).get("value", "") for node in nodes if not node.get("ignored")]


class PhonePageTest(PageTest):
    def open_phone(self, device, folder=PAGE):
        self.session = WebSession(folder, device["width"], device["height"], scale=device["scale"],
                                  mobile=device["mobile"], touch=device["touch"])
        self.addCleanup(self.session.close)
        self.session.devtools.call("Accessibility.enable")
        return self.session

    def state(self):
        return self.session.evaluate(STATE)

    def wait_for_keys(self, keys, words="", what=""):
        """Waits until the page offers exactly `keys` and its words hold
        `words`; the state."""
        def ready():
            state = self.state()
            return state if sorted(state["keys"]) == sorted(keys) and words in state["words"] else None
        try:
            return wait_until(ready, 30, what or f"the keys {keys} with {words!r}", every=0.05)
        except Exception as error:
            raise AssertionError(f"{error}; the page's state: {self.state()}; "
                                 f"the screenshot is {self.session.keep_shot('phone')}") from None

    def center(self, name):
        """The middle of the button named `name`, in CSS pixels."""
        button = next(b for b in self.state()["buttons"] if b["name"] == name)
        return (button["left"] + button["right"]) / 2, (button["top"] + button["bottom"]) / 2

    def tap_button(self, name):
        self.session.tap(*self.center(name))

    def tap_picture(self):
        box = picture_box(self.state())
        self.session.tap((box["left"] + box["right"]) / 2, (box["top"] + box["bottom"]) / 2)

    def check_layout(self, state, keys_beside):
        """The keys and switches at least 44 x 44, none over the picture,
        each under it (portrait) or beside it (landscape)."""
        picture = picture_box(state)
        self.assertTrue(state["buttons"], state)
        for button in state["buttons"]:
            self.assertGreaterEqual(button["width"], SMALLEST_BUTTON_PX, button)
            self.assertGreaterEqual(button["height"], SMALLEST_BUTTON_PX, button)
            self.assertFalse(overlaps(button, picture), f"{button} over the picture {picture}")
            if keys_beside:
                self.assertGreaterEqual(button["left"], picture["right"], button)
            else:
                self.assertGreaterEqual(button["top"], picture["bottom"], button)

    def axe_violations(self):
        self.session.evaluate(axe_source())
        return self.session.evaluate(
            f"axe.run(document, {{runOnly: {{type: 'tag', values: {json.dumps(AXE_TAGS)}}}}})"
            ".then((r) => r.violations.map((v) => ({id: v.id, help: v.help,"
            " nodes: v.nodes.map((n) => n.target.join(' '))})))", timeout=60)


class LayoutOfThePhone(PhonePageTest):
    def test_portrait(self):
        self.open_phone(PORTRAIT)
        state = self.wait_for_keys(["S", "I"], "S = TO SELECT A GAME", "the title's keys")
        # As wide as the screen: 1,170 device pixels, where 1x fills 62 %
        # and 2x does not fit, so sharp-bilinear from the 2x prescale.
        place = state["place"]
        self.assertEqual((place["width"], place["smooth"], place["prescaleX"], place["prescaleY"]),
                         (1170, True, 2, 2), place)
        box = picture_box(state)
        self.assertGreaterEqual(box["right"] - box["left"], 0.85 * PORTRAIT["width"])
        self.check_layout(state, keys_beside=False)
        # Full screen on request, and back.
        fullscreen = "[!!document.fullscreenElement, document.getElementById('full-screen').ariaPressed]"
        self.tap_button("FULL SCREEN")
        self.session.wait_for_script(f"{fullscreen}[0] && {fullscreen}[1] === 'true'", "the page in full screen")
        self.tap_button("FULL SCREEN")
        self.session.wait_for_script(f"!{fullscreen}[0] && {fullscreen}[1] === 'false'", "the page out of full screen")

    def test_landscape_at_a_whole_scale(self):
        session = self.open_phone(LANDSCAPE)
        state = self.wait_for_keys(["S", "I"], "S = TO SELECT A GAME", "the title's keys")
        # The room beside the keys, 520 x 390 CSS pixels, is 1,560 x 1,170
        # device pixels: 2x (1,440 x 1,080) fills 92 % of it.
        place = state["place"]
        self.assertEqual((place["width"], place["height"], place["smooth"]), (1440, 1080, False), place)
        box = picture_box(state)
        self.assertGreaterEqual(box["bottom"] - box["top"], 0.85 * LANDSCAPE["height"])
        self.check_layout(state, keys_beside=True)
        # Pixel for pixel the renderer's title, each pixel 2 x 2 device pixels.
        pictures = renderer_pictures("")
        rows = [scaled_rows(picture, 2) for picture in pictures]
        left = round(state["canvas"]["left"] * 3) + place["x"]
        top = round(state["canvas"]["top"] * 3) + place["y"]
        found = {}

        def matches(shot):
            for candidate in rows:
                comparison = Comparison(shot, (left, top, place["width"], place["height"]), candidate, 2)
                if comparison.mismatch is None:
                    return True
                found["why"] = comparison.mismatch
            return False
        try:
            session.wait_for_shot(matches, "the title as the renderer draws it", timeout=30)
        except Exception as error:  # noqa: BLE001 -- the last difference says more than the timeout
            self.fail(f"{error}; the last difference: {found.get('why')}")

    def test_a_desktop_asks_for_the_keys(self):
        # 1200 x 900: 2x does not fit, 1x fills 60 %: sharp-bilinear into
        # the window below the switches' strip; no keys until asked for.
        self.open(1200, 900, sound_button=True)
        state = self.wait_for_keys([], "S = TO SELECT A GAME", "the title")
        place = state["place"]
        self.assertEqual((state["switches"], place["smooth"]), ("row-strip", True), state)
        self.assertEqual((place["width"], place["height"]), (state["canvas"]["height"] * 4 // 3,
                                                             state["canvas"]["height"]), place)
        self.assertFalse(self.session.evaluate("document.body.classList.contains('with-keys')"))
        self.session.click(*self.center("KEYS"))
        self.wait_for_keys(["S", "I"], "S = TO SELECT A GAME", "the title's keys shown")
        # The picture moves over for them once the room has changed size.
        state = wait_until(lambda: (lambda state: state if state["place"]["width"] < place["width"] else None)(
            self.state()), 10, "the picture placed beside the keys", every=0.05)
        self.check_layout(state, keys_beside=True)
        # A click on a key is the key; the focus stays on the game.
        self.session.click(*self.center("S"))
        self.wait_for_keys([], "HIT ANY KEY")
        self.assertEqual(self.session.evaluate("document.activeElement.tagName"), "BODY")


class SwitchesOfThePage(PhonePageTest):
    """The page's switches (SOUND ON, KEYS, FULL SCREEN, STEADY, SPEAK, LOOK,
    SAVE REPLAY, SHARE) and what SHARE says over none of the picture, at tabs
    where the picture fills the tab and where it leaves black around it, and
    on a phone with its keys: each within the tab, reached by Tab, and
    working from the keyboard."""

    DESKTOP = {"scale": 1, "mobile": False, "touch": False}
    # CSS width, height, the device, where the switches go (None: with the
    # keys), and whether the picture is as large as the whole tab shows it.
    CASES = (
        # The picture fills the tab: a whole 1x, a whole 2x, and smoothed.
        (720, 540, DESKTOP, "row-strip", False),
        (1440, 1080, DESKTOP, "row-strip", False),
        (1200, 900, DESKTOP, "row-strip", False),
        # Black beside the picture too narrow for the column: a strip beside
        # it that the picture does not need.
        (1280, 857, DESKTOP, "column-strip", True),
        # A short wide tab, and a wide screen, whose black beside is too
        # narrow for the row: the column in the black beside.
        (844, 390, DESKTOP, "column", True),
        (1920, 1080, DESKTOP, "column", True),
        # Black above the picture: a whole 2x, and a tall tab.
        (1600, 1200, DESKTOP, "row", True),
        (800, 1000, DESKTOP, "row", True),
        # A phone upright and turned: the keys and the switches under or
        # beside the picture, in room it does not need.
        (PORTRAIT["width"], PORTRAIT["height"], PORTRAIT, None, True),
        (LANDSCAPE["width"], LANDSCAPE["height"], LANDSCAPE, None, True),
    )

    def check_clear(self, state, what):
        picture = picture_box(state)
        for button in state["buttons"]:
            self.assertFalse(overlaps(button, picture), f"{what}: {button} over the picture {picture}")
            self.assertTrue(0 <= button["left"] and button["right"] <= state["viewport"]["width"] and
                            0 <= button["top"] and button["bottom"] <= state["viewport"]["height"],
                            f"{what}: {button} outside the tab {state['viewport']}")

    def press_by_tab(self, control):
        """Tabs to the control with the id `control` and presses Enter on it."""
        for _ in range(16):
            self.session.key("Tab")
            if self.session.evaluate("document.activeElement.id") == control:
                self.session.key("Enter")
                return
        self.fail(f"Tab never reached #{control}")

    def test_over_none_of_the_picture_and_all_working(self):
        for width, height, device, where, as_the_tab_shows in self.CASES:
            with self.subTest(tab=f"{width}x{height}x{device['scale']}"):
                self.open_phone({**device, "width": width, "height": height})
                keys = ["S", "I"] if device["touch"] else []
                state = self.wait_for_keys(keys, "S = TO SELECT A GAME", "the title")
                self.assertEqual(state["switches"], where, state)
                self.assertEqual({b["name"] for b in state["buttons"]} - set(keys),
                                 {"SOUND ON", "KEYS", "FULL SCREEN", "STEADY", "SPEAK", "LOOK: VGA", "SAVE REPLAY",
                                  "SHARE"},
                                 state)
                self.check_clear(state, "at the title")
                # The picture by its own rule in the room the switches leave,
                # which is the whole tab where they fit in the black.
                canvas, place = state["canvas"], state["place"]
                plan, whole = picture_plan(canvas["width"], canvas["height"])
                self.assertEqual((place["x"], place["y"], place["width"], place["height"], place["smooth"]),
                                 (*plan, not whole), state)
                ratio = state["ratio"]
                tab_plan, _ = picture_plan(round(width * ratio), round(height * ratio))
                self.assertEqual(tab_plan[2:] == plan[2:], as_the_tab_shows, state)
                # Each works from the keyboard, and the picture stays clear.
                self.press_by_tab("sound")
                state = wait_until(lambda: (lambda s: s if any(b["name"] == "SOUND OFF" for b in s["buttons"])
                                            else None)(self.state()), 10, "the sound turned off", every=0.05)
                self.check_clear(state, "with SOUND OFF")
                self.press_by_tab("show-keys")
                shown = self.wait_for_keys([] if device["touch"] else ["S", "I"], "S = TO SELECT A GAME",
                                           "the keys shown or hidden")
                self.check_clear(shown, "with the keys turned")
                self.press_by_tab("show-keys")
                self.assertEqual(self.wait_for_keys(keys, "S = TO SELECT A GAME", "the keys as before")["switches"],
                                 where)
                # STEADY and SPEAK turn on and off.
                for switch in ("steady", "speak"):
                    for pressed in ("true", "false"):
                        self.press_by_tab(switch)
                        self.assertEqual(self.session.evaluate(
                            f"document.getElementById('{switch}').getAttribute('aria-pressed')"), pressed, switch)
                        self.check_clear(self.state(), f"with #{switch} pressed {pressed}")
                # LOOK steps through the monitors, its longest name too, by
                # Enter again and again on it.
                self.press_by_tab("look")
                for look in ("CRT", "GREEN", "AMBER", "WHITE", "VGA"):
                    if look != "CRT":
                        self.session.key("Enter")
                    self.assertEqual(self.session.evaluate("document.getElementById('look').textContent"),
                                     f"LOOK: {look}")
                    self.check_clear(self.state(), f"with LOOK: {look}")
                # SHARE says where its link went (the clipboard, or the
                # address bar where the clipboard is not the page's), beside
                # the switches.
                self.press_by_tab("share")
                state = wait_until(lambda: (lambda s: s if any(b["name"].startswith("LINK") for b in s["buttons"])
                                            else None)(self.state()), 10, "the link offered", every=0.05)
                self.check_clear(state, "with SHARE's word")
                self.press_by_tab("full-screen")
                self.session.wait_for_script("!!document.fullscreenElement", "the page in full screen")
                self.check_clear(self.state(), "in full screen")
                self.session.evaluate("document.exitFullscreen()")
                self.session.wait_for_script("!document.fullscreenElement", "the page out of full screen")
                self.session.close()


class TouchGameOfThePhone(PhonePageTest):
    def test_a_whole_game_by_touch(self):
        self.open_phone(PORTRAIT)
        self.wait_for_keys(["S", "I"], "S = TO SELECT A GAME", "the title")
        self.tap_button("S")
        self.wait_for_keys([], "HIT ANY KEY", "the shareware notice")
        self.tap_picture()
        self.wait_for_keys(["A", "B", "C"], "", "the limits")
        self.tap_button("A")
        self.wait_for_keys([], "WHEN YOU START A GAME", "the welcome")
        self.tap_picture()
        self.wait_for_keys([], "PLEASE LIMIT YOUR BETS FROM", "the betting limits")
        self.tap_picture()
        self.wait_for_keys(["Y", "N"], "", "the question")
        self.tap_button("Y")
        state = self.wait_for_keys(LINE_KEYS, "IT IS TIME TO MAKE YOUR BET", "the bet entry")
        self.check_layout(state, keys_beside=False)
        # 2, 5, Backspace, 0: a bet of 20.
        for key in ("2", "5", "Backspace", "0", "Enter"):
            self.tap_button(key)
        self.wait_for_keys(["P", "Q"], "YOUR CURRENT BET IS", "the accepted bet")
        self.tap_button("P")
        self.wait_for_keys([], "YOUR NEW BANKROLL", "the results")
        # Heard first: the message panel with the results, then the rest.
        spoken = spoken_words(self.session)
        self.assertIsNotNone(spoken, "no live region in the accessibility tree")
        lines = spoken.split("\n")
        self.assertIn("YOUR BANKROLL WAS: $ 5,000", lines[0], lines[:6])
        bankroll = next(index for index, line in enumerate(lines) if "YOUR NEW BANKROLL" in line)
        self.assertLess(bankroll, 6, lines)
        self.assertRegex(lines[bankroll], r"YOUR NEW BANKROLL: \$ [0-9,]+")
        self.tap_picture()
        self.wait_for_keys(LINE_KEYS, "IT IS TIME TO MAKE YOUR BET", "the next bet entry")
        for key in ("1", "0", "Enter"):
            self.tap_button(key)
        self.wait_for_keys(["P", "Q"], "YOUR CURRENT BET IS", "the second bet")
        self.tap_button("Q")
        self.wait_for_keys([], "HIT ANY KEY TO RETURN TO DOS", "the farewell")
        self.assertIn("ZANDORIX - VERSION 1.0", spoken_words(self.session))
        self.tap_picture()
        self.session.wait_for_script("ZandorixPage.ended", "the page's end")
        names = accessible_names(self.session)
        self.assertIn("The game is over.", names)
        self.assertIn("Play again", names)


class KeyboardOfThePage(PhonePageTest):
    def test_tab_reaches_every_control_with_a_visible_focus(self):
        # Room above the picture for the switches: the picture whole, as the
        # screenshot below reads it.
        self.open(720, 600, sound_button=True)
        self.wait_for_keys([], "S = TO SELECT A GAME", "the title")
        self.session.evaluate("document.getElementById('show-keys').click()")
        self.wait_for_keys(["S", "I"], "S = TO SELECT A GAME", "the title's keys")
        # Past the last control the focus leaves the page for the browser's
        # own, and comes back at the first.
        focused = []
        for _ in range(12):
            self.session.key("Tab")
            focused.append(self.session.evaluate(
                "(() => { const e = document.activeElement; const s = getComputedStyle(e);"
                " return e === document.body ? null :"
                " {name: e.id || e.textContent, outline: s.outlineStyle + ' ' + s.outlineWidth}; })()"))
        focused = [entry for entry in focused if entry is not None]
        names = [entry["name"] for entry in focused]
        for control in ("screen", "S", "I", "sound", "show-keys", "look", "save-replay", "share"):
            self.assertIn(control, names)
        for entry in focused:
            self.assertNotIn("none", entry["outline"], entry)
        # Enter on the focused key presses it, and the game takes it.
        while self.session.evaluate("document.activeElement.textContent") != "S":
            self.session.key("Tab")
        self.session.key("Enter")
        self.wait_for_keys([], "HIT ANY KEY", "the shareware notice by the S button")
        # In the line entry, with the focus on the game, Tab is the game's:
        # to the next tab stop. (The keys hidden again, for the picture's
        # whole window.)
        self.session.evaluate("document.getElementById('show-keys').click()")
        self.session.keys(" ", "A", " ", " ", "Y")
        self.wait_for_keys([], "IT IS TIME TO MAKE YOUR BET", "the bet entry")
        self.assertEqual(self.session.evaluate("document.activeElement.tagName"), "BODY")
        self.session.keys("1", "Tab", "2")
        entry = "1       2"

        def showing(shot):
            picture = picture_from_window(shot, picture_plan(shot.width, shot.height)[0])
            return entry_shows(picture, entry, ENTRY[1] + len(entry), UNDERLINE)
        self.session.wait_for_shot(showing, f"{entry!r} in the entry")


class AccessibilityOfThePage(PhonePageTest):
    def test_axe_finds_nothing(self):
        # A desktop tab, its switches small at the top right and no keys; the
        # phone in portrait and landscape, with its keys.
        for device in ({"width": 720, "height": 540, "scale": 1, "mobile": False, "touch": False},
                       PORTRAIT, LANDSCAPE):
            with self.subTest(device=f"{device['width']}x{device['height']}"):
                self.open_phone(device)
                with_keys = device["touch"]
                self.wait_for_keys(["S", "I"] if with_keys else [], "S = TO SELECT A GAME", "the title")
                self.assertEqual(self.axe_violations(), [], "at the title")
                self.session.keys("S", " ", "A", " ", " ", "Y")
                self.wait_for_keys(LINE_KEYS if with_keys else [], "IT IS TIME TO MAKE YOUR BET", "the bet entry")
                self.assertEqual(self.axe_violations(), [], "at the bet entry")
                self.session.keys("Ctrl+c")
                self.session.wait_for_script("ZandorixPage.ended", "the page's end")
                self.assertEqual(self.axe_violations(), [], "on the end page")
                self.session.close()


# The page's kept files and the worker in charge.
WORKER = """(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return {active: !!(registration && registration.active), controlled: !!navigator.serviceWorker.controller,
          caches: await caches.keys()};
})()"""


class InstalledPage(PhonePageTest):
    def test_installable(self):
        self.open_phone(PORTRAIT)
        self.wait_for_keys(["S", "I"], "S = TO SELECT A GAME", "the title")
        manifest = self.session.devtools.call("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [], manifest)
        parsed = json.loads(manifest["data"])
        self.assertEqual((parsed["name"], parsed["short_name"], parsed["display"]),
                         ("ZANDORIX", "ZANDORIX", "fullscreen"))
        self.assertEqual({icon["sizes"] for icon in parsed["icons"]}, {"192x192", "512x512"})
        for icon in parsed["icons"]:
            with open(os.path.join(PAGE, icon["src"]), "rb") as png:
                header = png.read(24)
            size = int(icon["sizes"].split("x")[0])
            self.assertEqual((header[:8], int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")),
                             (b"\x89PNG\r\n\x1a\n", size, size), icon)
        errors = wait_until(lambda: self.session.devtools.call("Page.getInstallabilityErrors"), 20,
                            "the installability check", every=0.2)
        self.assertEqual(errors["installabilityErrors"], [])

    def test_plays_offline_and_takes_a_new_build_at_the_next_load(self):
        with tempfile.TemporaryDirectory(prefix="zandorix-page-") as folder:
            shutil.copytree(PAGE, folder, dirs_exist_ok=True)
            session = self.open_phone(PORTRAIT, folder)
            self.wait_for_keys(["S", "I"], "S = TO SELECT A GAME", "the title")
            first = wait_until(lambda: (lambda w: w if w["active"] and w["controlled"] else None)(
                session.evaluate(WORKER)), 30, "the service worker in charge", every=0.1)
            self.assertEqual(len(first["caches"]), 1, first)
            # A new build: another page, and its worker stamped afresh.
            index = os.path.join(folder, "index.html")
            with open(index, encoding="utf-8") as page:
                text = page.read()
            with open(index, "w", encoding="utf-8") as page:
                page.write(text.replace("<title>ZANDORIX</title>", "<title>ZANDORIX</title>\n<!-- build two -->"))
            subprocess.run(["cmake", f"-DPAGE_DIR={folder}",
                            "-DFILES=index.html;zandorix.js;zandorix.wasm;manifest.webmanifest;icon-192.png;"
                            "icon-512.png",
                            f"-DTEMPLATE={SOURCE}/src/platform/web/service-worker.js.in",
                            f"-DOUTPUT={folder}/service-worker.js",
                            "-P", f"{SOURCE}/src/platform/web/stamp_service_worker.cmake"],
                           check=True, timeout=60, capture_output=True)
            session.load()
            self.assertIn("build two", session.evaluate("document.documentElement.outerHTML"))
            second = wait_until(lambda: (lambda w: w if w["active"] and w["caches"] != first["caches"]
                                         and len(w["caches"]) == 1 else None)(session.evaluate(WORKER)),
                                30, "the new build's worker in charge, the old cache gone", every=0.1)
            # No network at all: the browser offline and the server gone.
            session.devtools.call("Network.emulateNetworkConditions", offline=True, latency=0,
                                  downloadThroughput=-1, uploadThroughput=-1)
            session.server.close()
            session.server = None
            session.load()
            self.wait_for_keys(["S", "I"], "S = TO SELECT A GAME", "the title with no network")
            self.assertIn("build two", session.evaluate("document.documentElement.outerHTML"))
            self.assertEqual(session.evaluate(WORKER)["caches"], second["caches"])
            self.tap_button("S")
            self.wait_for_keys([], "HIT ANY KEY", "the shareware notice with no network")
            self.tap_picture()
            self.wait_for_keys(["A", "B", "C"], "", "the limits with no network")


if __name__ == "__main__":
    unittest.main()

# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Plays the web page in headless Chromium, driven over the DevTools protocol
(Debian's python3-websocket): a static file server on 127.0.0.1 serves the
page's folder, a fresh Chromium loads it in a window of a fixed size, and the
session evaluates JavaScript, types keys, clicks and takes screenshots.

Every wait polls with a deadline and names what it waited for; a session
always ends with no Chromium left and its temporary folders gone, whatever
the test's outcome. The last screenshot before the end is kept, so that a
failed test can leave it in the temporary folder.
"""

import base64
import functools
import http.server
import json
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket

from waits import Timeout, wait_until
from window_session import Image

CHROMIUM = os.environ.get("ZANDORIX_CHROMIUM", "/usr/bin/chromium")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # The page's WebAssembly must come as such for streaming compilation.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class StaticServer:
    """A folder served on 127.0.0.1, on a port the system picks, from a
    thread of its own."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        self.thread = threading.Thread(target=self.server.serve_forever, name="page server", daemon=True)
        self.thread.start()
        self.origin = f"http://127.0.0.1:{self.server.server_address[1]}"

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(timeout=10)


class ProtocolError(RuntimeError):
    pass


class DevTools:
    """One DevTools connection: commands answered in order; the events that
    come between are kept, in their order, for whoever asks."""

    def __init__(self, url, timeout=30):
        self.socket = websocket.create_connection(url, timeout=timeout, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, timeout=30, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while True:
            self.socket.settimeout(max(0.01, deadline - time.monotonic()))
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                raise Timeout(f"no answer to {method} within {timeout} s") from None
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise ProtocolError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def take_events(self, method):
        """The events of one kind received so far, taken from the list."""
        taken = [event["params"] for event in self.events if event["method"] == method]
        self.events = [event for event in self.events if event["method"] != method]
        return taken

    def close(self):
        self.socket.close()


# DevTools' modifier bits.
ALT, CTRL, META, SHIFT = 1, 2, 4, 8

# The keys the game is played with: name -> (key, code, Windows key code,
# text). Letters, digits and the space are added below.
NAMED_KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Backspace": ("Backspace", "Backspace", 8, ""),
    "Tab": ("Tab", "Tab", 9, ""),
    "Escape": ("Escape", "Escape", 27, ""),
    "Delete": ("Delete", "Delete", 46, ""),
    "Insert": ("Insert", "Insert", 45, ""),
    "Home": ("Home", "Home", 36, ""),
    "End": ("End", "End", 35, ""),
    "Left": ("ArrowLeft", "ArrowLeft", 37, ""),
    "Right": ("ArrowRight", "ArrowRight", 39, ""),
    "Up": ("ArrowUp", "ArrowUp", 38, ""),
    "Down": ("ArrowDown", "ArrowDown", 40, ""),
    "F1": ("F1", "F1", 112, ""),
    "F2": ("F2", "F2", 113, ""),
    " ": (" ", "Space", 32, " "),
}
SHIFTED_DIGITS = ")!@#$%^&*("
MODIFIER_KEYS = ((CTRL, "Control", "ControlLeft", 17), (SHIFT, "Shift", "ShiftLeft", 16))


def key_event_fields(name):
    """The fields of a key's events and its modifiers. A name is a key of
    NAMED_KEYS, a character, or "Ctrl+" followed by a lower-case letter."""
    modifiers = 0
    if name.startswith("Ctrl+"):
        modifiers, name = CTRL, name[len("Ctrl+"):]
    if name in NAMED_KEYS:
        key, code, virtual, text = NAMED_KEYS[name]
    elif len(name) == 1 and name.isascii() and name.isalpha():
        key, code, virtual, text = name, "Key" + name.upper(), ord(name.upper()), name
        if name.isupper():
            modifiers |= SHIFT
    elif len(name) == 1 and name.isdigit():
        key, code, virtual, text = name, "Digit" + name, ord(name), name
    elif len(name) == 1 and name in SHIFTED_DIGITS:
        digit = str(SHIFTED_DIGITS.index(name))
        key, code, virtual, text, modifiers = name, "Digit" + digit, ord(digit), name, modifiers | SHIFT
    else:
        raise ValueError(f"no key named {name!r}")
    if modifiers & CTRL:
        text = ""  # a control chord types no text, as in a real browser
    return {"key": key, "code": code, "windowsVirtualKeyCode": virtual, "nativeVirtualKeyCode": virtual,
            "text": text, "modifiers": modifiers}


def chromium_arguments(profile, width, height):
    arguments = [CHROMIUM, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-default-apps",
                 "--disable-extensions", "--no-default-browser-check", "--hide-scrollbars",
                 "--mute-audio", f"--user-data-dir={profile}", "--remote-debugging-port=0",
                 f"--window-size={width},{height}", "about:blank"]
    if os.geteuid() == 0:
        arguments.insert(1, "--no-sandbox")  # Chromium refuses its sandbox to root
    return arguments


class Browser:
    """Headless Chromium with a fresh profile, and the DevTools connection
    to its one page."""

    def __init__(self, width, height):
        self.profile = tempfile.mkdtemp(prefix="zandorix-chromium-")
        self.log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = None
        self.devtools = None
        try:
            self.process = subprocess.Popen(chromium_arguments(self.profile, width, height), stdin=subprocess.DEVNULL,
                                            stdout=self.log, stderr=self.log, start_new_session=True)
            port = wait_until(self._port, 30, "Chromium's DevTools port", every=0.05)
            self.debugging = f"http://127.0.0.1:{port}"
            page = wait_until(self._page_target, 30, "Chromium's page", every=0.05)
            self.devtools = DevTools(page["webSocketDebuggerUrl"])
        except BaseException:
            self.close()
            raise

    def _port(self):
        if self.process.poll() is not None:
            raise AssertionError(f"Chromium ended with {self.process.returncode} before it listened: "
                                 + self.chromium_log())
        try:
            with open(os.path.join(self.profile, "DevToolsActivePort")) as active:
                lines = active.read().split("\n")
        except FileNotFoundError:
            return None
        return int(lines[0]) if len(lines) >= 2 and lines[0].isdigit() else None

    def _page_target(self):
        with urllib.request.urlopen(self.debugging + "/json/list", timeout=10) as answer:
            targets = json.load(answer)
        return next((target for target in targets if target.get("type") == "page"), None)

    def chromium_log(self):
        self.log.flush()
        with open(self.log.name, "rb") as log:
            return log.read()[-2000:].decode(errors="replace")

    def pids(self):
        """Chromium's processes: the browser and every process it started."""
        found, parents = [self.process.pid], {}
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/stat") as stat:
                        parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
                except OSError:
                    pass
        for pid in found:
            found.extend(child for child, parent in parents.items() if parent == pid and child not in found)
        return found

    def close(self):
        if self.devtools is not None:
            try:
                self.devtools.call("Browser.close", timeout=5)
            except Exception:  # noqa: BLE001 -- a browser already gone is what closing wants
                pass
            self.devtools.close()
            self.devtools = None
        if self.process is not None:
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
            try:
                os.killpg(self.process.pid, signal.SIGKILL)  # its helpers too, if any stayed
            except ProcessLookupError:
                pass
            self.process.wait(timeout=10)
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)


# Set before the page's own scripts, in every document the page loads.
TEST_HOOKS = "window.zandorixTestHooks = true;"


class WebSession:
    """The page of a folder, served and shown in headless Chromium at a fixed
    viewport of `width` x `height` CSS pixels, one device pixel each unless
    `scale` says otherwise."""

    def __init__(self, folder, width=720, height=540, page="index.html", before_load=None, test_hooks=True,
                 scale=1, mobile=False, touch=False):
        """`before_load`: a script run in the page before any of its own.
        `test_hooks`: the page keeps its hooks for the tests (its sound's
        tones and chunks in window.zandorixSound), as the shipped page does
        not. `scale`, `mobile`, `touch`: a phone's screen, `scale` device
        pixels to a CSS pixel, with a touch screen and no mouse."""
        self.width, self.height, self.scale = width, height, scale
        self.last_shot = None
        self.server = StaticServer(folder)
        self.browser = None
        try:
            self.browser = Browser(width, height)
            self.devtools = self.browser.devtools
            self.devtools.call("Page.enable")
            self.devtools.call("Network.enable")
            self.devtools.call("Runtime.enable")
            self.devtools.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                               deviceScaleFactor=scale, mobile=mobile)
            if touch:
                self.devtools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            if test_hooks:
                self.devtools.call("Page.addScriptToEvaluateOnNewDocument", source=TEST_HOOKS)
            if before_load:
                self.devtools.call("Page.addScriptToEvaluateOnNewDocument", source=before_load)
            self.requests = []
            self.console = []
            self.url = f"{self.server.origin}/{page}"
            self.load()
        except BaseException:
            self.close()
            raise

    def load(self):
        """Loads the page afresh and waits until its document has loaded."""
        self.devtools.take_events("Page.loadEventFired")
        self.devtools.call("Page.navigate", url=self.url)
        wait_until(lambda: self.devtools.take_events("Page.loadEventFired") or self._drain(), 30,
                   f"the page {self.url} to load", every=0.02)

    def _drain(self):
        self.evaluate("0")
        return None

    def requested_urls(self):
        """Every URL the page asked for so far, in order."""
        self.requests.extend(event["request"]["url"] for event in self.devtools.take_events("Network.requestWillBeSent"))
        return list(self.requests)

    def console_messages(self):
        for event in self.devtools.take_events("Runtime.consoleAPICalled"):
            self.console.append(" ".join(str(arg.get("value", arg.get("description", ""))) for arg in event["args"]))
        for event in self.devtools.take_events("Runtime.exceptionThrown"):
            details = event["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details["text"]))
        return list(self.console)

    def evaluate(self, expression, timeout=30):
        """The value of a JavaScript expression (awaited if it is a promise),
        as JSON gives it back."""
        result = self.devtools.call("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True,
                                    awaitPromise=True)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise ProtocolError(f"{expression!r} threw: "
                                + details.get("exception", {}).get("description", details.get("text", "")))
        return result["result"].get("value")

    def wait_for_script(self, expression, what, timeout=20):
        """Polls a JavaScript expression until it is truthy; its value."""
        try:
            return wait_until(lambda: self.evaluate(expression), timeout, what, every=0.02)
        except Timeout as timeout_error:
            raise Timeout(f"{timeout_error}; the last screenshot is {self.keep_shot('timeout')}") from None

    def screenshot_png(self):
        data = base64.b64decode(self.devtools.call("Page.captureScreenshot", format="png")["data"])
        self.last_shot = data
        return data

    def screenshot(self):
        """The viewport as an 8-bit RGB image."""
        ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=self.screenshot_png(),
                             capture_output=True, check=True, timeout=30).stdout
        return Image.from_ppm(ppm)

    def wait_for_shot(self, condition, what, timeout=20):
        """Takes screenshots until `condition(shot)` gives something true,
        and returns that."""
        def check():
            return condition(self.screenshot())
        try:
            return wait_until(check, timeout, what, every=0.02)
        except Timeout as timeout_error:
            raise Timeout(f"{timeout_error}; the last screenshot is {self.keep_shot('timeout')}") from None

    def keep_shot(self, why):
        """Writes the last screenshot (a fresh one if there is none) to the
        temporary folder; its path."""
        if self.last_shot is None and self.browser is not None:
            self.screenshot_png()
        if self.last_shot is None:
            return "(no screenshot)"
        path = os.path.join(tempfile.gettempdir(), f"zandorix-web-{why}-{os.getpid()}-{time.time_ns()}.png")
        with open(path, "wb") as out:
            out.write(self.last_shot)
        return path

    def key(self, name):
        """Presses and releases one key (see key_event_fields), with Shift or
        Ctrl pressed around it as a keyboard does. Every press is a keyDown:
        Chromium takes a rawKeyDown of a Ctrl chord as an editing command of
        its own, and the page never sees it."""
        fields = key_event_fields(name)
        held = [modifier for modifier in MODIFIER_KEYS if fields["modifiers"] & modifier[0]]
        pressed = 0
        for bit, key, code, virtual in held:
            pressed |= bit
            self.devtools.call("Input.dispatchKeyEvent", type="keyDown", key=key, code=code,
                               windowsVirtualKeyCode=virtual, nativeVirtualKeyCode=virtual, modifiers=pressed)
        down = {k: v for k, v in fields.items() if k != "text" or v}
        self.devtools.call("Input.dispatchKeyEvent", type="keyDown", **down)
        self.devtools.call("Input.dispatchKeyEvent", type="keyUp", **{k: v for k, v in fields.items() if k != "text"})
        for bit, key, code, virtual in reversed(held):
            pressed &= ~bit
            self.devtools.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                               windowsVirtualKeyCode=virtual, nativeVirtualKeyCode=virtual, modifiers=pressed)

    def keys(self, *names):
        for name in names:
            self.key(name)

    def tap(self, x, y):
        """One finger's tap at (x, y) in CSS pixels."""
        self.devtools.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.devtools.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.devtools.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def close(self):
        """Ends Chromium and the server; keeps the last screenshot in memory."""
        if self.browser is not None:
            try:
                if self.browser.devtools is not None:
                    self.screenshot_png()
            except Exception:  # noqa: BLE001 -- a page that cannot be shot leaves the shot before
                pass
            self.browser.close()
            self.browser = None
        if self.server is not None:
            self.server.close()
            self.server = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

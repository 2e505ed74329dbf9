#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Checks and measures the web page's sound in headless Chromium, driven
over the DevTools protocol, under the browser's own autoplay rule (the sound
starts only after a key or a click):

- after S at the title, the shareware notice's two 790 Hz notes of one clock
  tick each: each scheduled at the anchor plus its place on the sample
  timeline, and its samples a square wave at 790 Hz; and the limit
  selection's two, once the context has rested in the silence between;
- the processor time of all the browser's processes over a stretch idle at
  the title before any key, at the shareware notice once its notes have
  sounded, and at the bet entry (the cursor blinking), with the figure of an
  empty page whose audio context runs, for comparison.

Prints each figure; exits 1 if a check fails.

    /usr/bin/python3 tests/e2e/measure_web_sound.py [--page build/web/page] [--idle-seconds 10]
"""

import argparse
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

SAMPLE_RATE_HZ = 48000
TIMER_HZ = 1193180
PERIOD_CYCLES = 2048
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def sample_at_period(period):
    scaled = period * PERIOD_CYCLES * SAMPLE_RATE_HZ
    return (scaled + TIMER_HZ // 2) // TIMER_HZ


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless Chromium and its first page, over DevTools."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="zandorix-chromium-")
        command = ["/usr/bin/chromium", "--headless", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   f"--user-data-dir={self.profile}", "--remote-debugging-port=0", "about:blank"]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.monotonic() > deadline:
                raise RuntimeError("Chromium gave no DevTools port")
            time.sleep(0.05)
        port = int(open(port_file).read().split()[0])
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30)
        self.next_id = 0

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, seconds=20):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.05)
        raise RuntimeError(f"waited in vain for {expression}")

    def key(self, character):
        code = ord(character.upper())
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=character, text=character if kind == "keyDown" else "",
                      code=f"Key{character.upper()}", windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def cpu_seconds(self):
        """User and system time of the browser and all its processes."""
        total = 0
        for pid in [self.process.pid] + descendants(self.process.pid):
            try:
                with open(f"/proc/{pid}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                total += int(fields[11]) + int(fields[12])
            except FileNotFoundError:
                pass
        return total / TICKS_PER_SECOND

    def close(self):
        self.socket.close()
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def descendants(pid):
    children = []
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as listing:
            direct = [int(p) for p in listing.read().split()]
    except FileNotFoundError:
        return []
    for child in direct:
        children += [child] + descendants(child)
    return children


def idle_cpu(browser, seconds):
    before = browser.cpu_seconds()
    time.sleep(seconds)
    return browser.cpu_seconds() - before


def check_two_notes(browser, pair, failures):
    """The game's pair-th (from 0) two 790 Hz notes, scheduled and heard."""
    sound = browser.wait_for("""(() => {
        const s = window.zandorixSound;
        const notes = s.tones.filter(t => t.divisor === 1510).slice(2 * PAIR, 2 * PAIR + 2);
        if (notes.length < 2 || s.anchor === null) return null;
        const last = notes[1];
        const end = Math.round((last.startPeriod + last.periods) * 2048 * 48000 / 1193180);
        const heard = s.chunks.some(c => c.startSample + c.length >= end - 48);
        return heard ? {anchor: s.anchor, state: s.state, tones: notes,
                        chunks: s.chunks.map((c, i) => Object.assign({samples: Array.from(s.samples(i))}, c))}
                     : null;
    })()""".replace("PAIR", str(pair)))
    print(f"pair {pair + 1}: context {sound['state']}, anchor (context time of game time 0): {sound['anchor']:.6f} s")
    anchor = sound["anchor"]
    first = sample_at_period(sound["tones"][0]["startPeriod"])
    for chunk in (c for c in sound["chunks"] if c["startSample"] + c["length"] > first):
        place = chunk["anchor"] + chunk["startSample"] / SAMPLE_RATE_HZ
        if abs(chunk["when"] - place) > 1e-6:
            failures.append(f"chunk at sample {chunk['startSample']} scheduled at {chunk['when']}, not {place}")
        if chunk["anchor"] != anchor:
            failures.append(f"chunk at sample {chunk['startSample']} placed by another anchor")
    for number, tone in enumerate(sound["tones"][:2], 1):
        start = sample_at_period(tone["startPeriod"])
        end = sample_at_period(tone["startPeriod"] + tone["periods"])
        samples = [0] * (end - start)
        first_heard = None
        for chunk in sound["chunks"]:
            for i, value in enumerate(chunk["samples"]):
                at = chunk["startSample"] + i - start
                if 0 <= at < len(samples):
                    samples[at] = value
                    if value != 0 and first_heard is None:
                        first_heard = chunk["startSample"] + i
        # Rising zero crossings, interpolated between samples.
        crossings = [i + a / (a - b) for i, (a, b) in enumerate(zip(samples, samples[1:])) if a < 0 <= b]
        rises = len(crossings)
        pitch = (rises - 1) * SAMPLE_RATE_HZ / (crossings[-1] - crossings[0]) if rises > 1 else 0.0
        when = anchor + start / SAMPLE_RATE_HZ
        print(f"note {number}: divisor {tone['divisor']}, {tone['periods']} periods from period "
              f"{tone['startPeriod']}: samples {start} to {end}, at context time {when:.6f} s; "
              f"first sound at sample {first_heard}, {rises} rising crossings "
              f"({pitch:.2f} Hz between the first and the last)")
        if first_heard is None or abs(first_heard - start) > 2:
            failures.append(f"note {number} is not heard from its first sample {start}")
        # The tone's periods of 2,048 timer cycles hold this many cycles of
        # its square wave (1,193,180 / 1,510 Hz, 790.2 Hz).
        if abs(rises - tone["periods"] * PERIOD_CYCLES / tone["divisor"]) > 1:
            failures.append(f"note {number} has {rises} cycles")
        if abs(pitch - TIMER_HZ / tone["divisor"]) > 1:
            failures.append(f"note {number} sounds at {pitch:.2f} Hz")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", default="build/web/page")
    parser.add_argument("--idle-seconds", type=float, default=10.0)
    arguments = parser.parse_args()
    server = serve(os.path.abspath(arguments.page))
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    failures = []
    browser = Browser()
    try:
        browser.call("Page.navigate", url=url)
        browser.wait_for("typeof ZandorixPage !== 'undefined' && ZandorixPage.firstPictureMs > 0")
        print(f"before any key: context {browser.evaluate('window.zandorixSound.state')}")
        time.sleep(1)
        title = idle_cpu(browser, arguments.idle_seconds)
        browser.key("S")  # the first key: the sound may start
        check_two_notes(browser, 0, failures)
        time.sleep(5)
        notice = idle_cpu(browser, arguments.idle_seconds)
        notice_state = browser.evaluate("window.zandorixSound.state")
        browser.key("x")  # the limit selection's notes wake the suspended context
        check_two_notes(browser, 1, failures)
        for key in "AxxY":  # the notice, the limit, the welcome panel's two keys and its question
            time.sleep(1.5)
            browser.key(key)
        time.sleep(5)
        bet = idle_cpu(browser, arguments.idle_seconds)
        bet_state = browser.evaluate("window.zandorixSound.state")

        browser.call("Page.navigate", url="data:text/html,<title>a running audio context</title>")
        time.sleep(1)
        browser.evaluate("window.c = new AudioContext(); addEventListener('keydown', () => c.resume());")
        browser.key("x")
        browser.wait_for("c.state === 'running'")
        time.sleep(1)
        running = idle_cpu(browser, arguments.idle_seconds)
    finally:
        browser.close()
        server.shutdown()
    seconds = arguments.idle_seconds
    print(f"processor time of all the browser's processes over {seconds:g} s:")
    print(f"  title, before any key (no audio context yet):   {title:.2f} s")
    print(f"  shareware notice after its notes (context {notice_state}): {notice:.2f} s")
    print(f"  bet entry, silent (context {bet_state}):         {bet:.2f} s")
    print(f"  an empty page with a running audio context:      {running:.2f} s")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

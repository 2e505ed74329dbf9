# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""A speech service of the tests' own, what it says it spoke, and what was
heard of it.

`SpeechService` runs speech-dispatcher privately (its own socket, its own
configuration with the espeak-ng module alone, logging every text), its
sound going to a private sound server's null sink "zx". `SinkListener`
reads that sink's monitor as it goes, so that a stretch of speech is heard
at its time on the test's clock."""

import audioop  # noqa: the RMS in C: a loop of Python's would starve the test's other threads
import os
import re
import shutil
import signal
import subprocess
import threading
import time

from sound_server import RATE

START_SECONDS = 20
CONFIG = """\
LogLevel 5
AudioOutputMethod "pulse"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "en"
DefaultRate 100
"""
# The text the service takes up to speak, as its log shows it (before it
# marks its sentences for the module).
SPOKEN = re.compile(r"MSG before index marking: \|(.*?)\|, ssml_mode=", re.S)
# A text as the service takes it from a client, with the moment in the
# log's stamp (the local time, to the microsecond).
QUEUED = re.compile(r"^\[(\w+ \w+ +\d+ [\d:]+ \d+) : (\d+)\] speechd: +Queueing message \|", re.M)


class SpeechService:
    """speech-dispatcher on a socket of its own in `folder`, speaking into
    `sound`'s sink; killed on close."""

    def __init__(self, folder, sound):
        if shutil.which("speech-dispatcher") is None:
            raise RuntimeError("speech-dispatcher is not installed (scripts/install-deps test installs it)")
        self.folder = os.path.join(folder, "speech")
        self.logs = os.path.join(self.folder, "logs")
        config = os.path.join(self.folder, "config")
        os.makedirs(os.path.join(config, "modules"))
        os.makedirs(self.logs)
        with open(os.path.join(config, "speechd.conf"), "w") as out:
            out.write(CONFIG)
        # The module's own settings, as Debian ships them.
        shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf", os.path.join(config, "modules"))
        self.socket = os.path.join(self.folder, "speechd.sock")
        # The game reaches the service by this address alone: with nothing
        # at it, no service of the machine's is started instead.
        self.env = {"SPEECHD_ADDRESS": f"unix_socket:{self.socket}"}
        with open(os.path.join(self.logs, "stderr.log"), "wb") as log:
            self.process = subprocess.Popen(
                ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config, "--log-dir",
                 self.logs, "--log-level", "5", "--communication-method", "unix_socket", "--socket-path",
                 self.socket, "--pid-file", os.path.join(self.folder, "speechd.pid")],
                env={**os.environ, **sound.env, "HOME": self.folder}, stdin=subprocess.DEVNULL, stdout=log,
                stderr=subprocess.STDOUT, start_new_session=True)
        try:
            deadline = time.monotonic() + START_SECONDS
            while not os.path.exists(self.socket):
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError(f"speech-dispatcher did not start\n{self.log()[-3000:]}")
                time.sleep(0.05)
        except BaseException:
            self.close()
            raise

    def log(self):
        path = os.path.join(self.logs, "speech-dispatcher.log")
        if not os.path.exists(path):
            return ""
        with open(path, errors="replace") as log:
            return log.read()

    def spoken(self):
        """The texts the service has handed to its module to speak, in order."""
        return [text for text in SPOKEN.findall(self.log())]

    def queued_at(self):
        """The moments (on the clock of time.time()) at which the service
        took each text from the game, in order."""
        return [time.mktime(time.strptime(stamp, "%a %b %d %H:%M:%S %Y")) + int(micros) / 1e6
                for stamp, micros in QUEUED.findall(self.log())]

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class SinkListener:
    """The null sink's monitor read live, 10 ms at a time: for each stretch
    its loudness (the RMS of its samples, 0 to 32767) and the moment it was
    read at (time.time(), the clock of the service's log)."""

    CHUNK_SAMPLES = RATE // 100

    def __init__(self, sound):
        self.process = subprocess.Popen(
            ["parec", "-d", "zx.monitor", "--raw", "--format=s16le", f"--rate={RATE}", "--channels=1",
             "--latency-msec=10"], env={**os.environ, **sound.env}, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        self.chunks = []  # (monotonic time, rms)
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        size = self.CHUNK_SAMPLES * 2
        while True:
            data = self.process.stdout.read(size)
            if not data or len(data) < size:
                return
            now = time.time()
            rms = audioop.rms(data, 2)
            with self.lock:
                self.chunks.append((now, rms))

    def heard_after(self, since, threshold=300.0):
        """The moment the first loud stretch after `since` was read, or None."""
        with self.lock:
            return next((at for at, rms in self.chunks if at >= since and rms >= threshold), None)

    def last_loud(self, since, threshold=300.0):
        """The moment of the last loud stretch after `since`, or None."""
        with self.lock:
            return next((at for at, rms in reversed(self.chunks) if at >= since and rms >= threshold), None)

    def loud_seconds(self, since, until, threshold=300.0):
        """How long the sink was loud between the two moments."""
        with self.lock:
            return sum(1 for at, rms in self.chunks if since <= at < until and rms >= threshold) / 100

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=10)
        self.reader.join(timeout=10)
        self.process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

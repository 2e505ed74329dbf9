# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""A sound server of the tests' own, and what it heard.

`PulseAudio` and `PipeWire` (its pulse server, pipewire-pulse, with
WirePlumber) each run privately, in a runtime folder of their own, with one
sink, "zx", that plays into nothing: its monitor, recorded by parec into a
WAV file, is what was heard. The program talks pulse to either, pointed at
it by `env`."""

import os
import shutil
import signal
import subprocess
import time

from sound_analysis import read_wav

RATE = 48_000
START_SECONDS = 20


class SoundServer:
    """A private sound server with the null sink "zx". Its processes run in
    sessions of their own, logged in its folder, and are killed on close."""

    name = "a sound server"
    # How much the recording's stream holds.
    recording_msec = 10

    def __init__(self, folder):
        self.runtime = os.path.join(folder, self.folder_name)
        os.makedirs(self.runtime, mode=0o700)
        self.socket = os.path.join(self.runtime, "pulse", "native")
        self.env = {"XDG_RUNTIME_DIR": self.runtime, "HOME": self.runtime, "PULSE_SERVER": f"unix:{self.socket}",
                    "SDL_AUDIODRIVER": "pulseaudio"}
        self.processes = []
        try:
            self.start()
        except BaseException:
            self.close()
            raise

    def spawn(self, *command):
        """Starts one of the server's processes, its output logged."""
        if shutil.which(command[0]) is None:
            raise RuntimeError(f"{command[0]} is not installed (scripts/install-deps test installs it)")
        log = open(os.path.join(self.runtime, f"{os.path.basename(command[0])}.log"), "wb")
        with log:
            self.processes.append(subprocess.Popen(command, env={**os.environ, **self.env}, stdin=subprocess.DEVNULL,
                                                   stdout=log, stderr=subprocess.STDOUT, start_new_session=True))

    def logs(self):
        """The end of every log of the server's processes, for a failure's
        message."""
        text = []
        for name in sorted(os.listdir(self.runtime)):
            if name.endswith(".log"):
                with open(os.path.join(self.runtime, name), errors="replace") as log:
                    text.append(f"--- {name}\n" + "".join(log.readlines()[-15:]))
        return "\n".join(text)

    def pactl(self, *args):
        """pactl's answer, or None when it failed."""
        for process in self.processes:
            if process.poll() is not None:
                raise RuntimeError(f"{self.name}: {process.args[0]} ended with {process.returncode}\n{self.logs()}")
        done = subprocess.run(["pactl", *args], env={**os.environ, **self.env}, capture_output=True, text=True,
                              timeout=10)
        return done.stdout if done.returncode == 0 else None

    def wait_for(self, condition, what):
        deadline = time.monotonic() + START_SECONDS
        while not condition():
            if time.monotonic() > deadline:
                raise RuntimeError(f"{self.name}: no {what} after {START_SECONDS} s\n{self.logs()}")
            time.sleep(0.05)

    def wait_for_the_sink(self):
        """Until the server answers with "zx" as its default sink."""
        self.wait_for(lambda: os.path.exists(self.socket) and self.pactl("info") is not None, "answer")
        self.wait_for(lambda: "Default Sink: zx\n" in (self.pactl("info") or ""), "default sink zx")

    def record(self, path):
        """Starts recording the sink's monitor into a WAV file."""
        return Recording(self, path)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
            process.wait(timeout=10)
        self.processes = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class PulseAudio(SoundServer):
    name = "PulseAudio"
    folder_name = "pulseaudio-runtime"

    def start(self):
        self.spawn("pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "-L", "module-native-protocol-unix",
                   "-L", f"module-null-sink sink_name=zx rate={RATE}", "-L", "module-always-sink")
        self.wait_for_the_sink()


class PipeWire(SoundServer):
    """PipeWire as a desktop of Debian 12 runs it: the server, WirePlumber to
    link the streams, and pipewire-pulse for the program's pulse protocol;
    with a session bus of their own, without which WirePlumber ends at
    once."""

    name = "PipeWire"
    folder_name = "pipewire-runtime"
    # Several of its cycles (see start): with less than one, a late parec
    # lost whole cycles of what it heard, the rest of the play heard early.
    recording_msec = 100

    def start(self):
        bus = os.path.join(self.runtime, "bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={bus}"
        self.spawn("dbus-daemon", "--session", "--nofork", f"--address=unix:path={bus}")
        self.wait_for(lambda: os.path.exists(bus), "session bus")
        # The graph runs cycles of 1,024 samples at the least (21.3 ms,
        # PipeWire's default quantum), not the 256 that the streams' small
        # buffers would bring it down to: on this virtual machine the
        # server's own real-time threads miss a 5.3 ms cycle now and then,
        # idle or loaded, and each cycle missed is a quantum of silence in
        # what the monitor hears, whoever plays (paplay of a WAV lost one so).
        conf = os.path.join(self.runtime, ".config", "pipewire", "pipewire.conf.d")
        os.makedirs(conf)
        with open(os.path.join(conf, "quantum.conf"), "w") as quantum:
            quantum.write("context.properties = { default.clock.min-quantum = 1024 }\n")
        self.spawn("pipewire")
        self.wait_for(lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")), "socket")
        self.spawn("wireplumber")
        self.spawn("pipewire-pulse")
        self.wait_for(lambda: os.path.exists(self.socket) and self.pactl("info") is not None, "answer")
        if self.pactl("load-module", "module-null-sink", "sink_name=zx", f"rate={RATE}") is None:
            raise RuntimeError(f"{self.name}: the null sink was not loaded\n{self.logs()}")
        self.wait_for(lambda: self.pactl("set-default-sink", "zx") is not None, "sink zx to set as the default")
        self.wait_for_the_sink()


SERVERS = (PulseAudio, PipeWire)


class Recording:
    """parec recording the sink's monitor into a WAV file, 16-bit mono.
    (Raw, parec loses much of what it takes, and an interrupt loses the end
    of a WAV file: it is ended by SIGTERM.) Its stream holds the server's
    `recording_msec`."""

    # parec's file misses the first two seconds or so of what it takes.
    PRE_ROLL_SECONDS = 3

    def __init__(self, server, path):
        self.path = path
        self.process = subprocess.Popen(
            ["parec", "-d", "zx.monitor", "--format=s16le", f"--rate={RATE}", "--channels=1",
             f"--latency-msec={server.recording_msec}",
             "--file-format=wav", path], env={**os.environ, **server.env}, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        time.sleep(self.PRE_ROLL_SECONDS)

    def stop(self):
        """Ends the recording; its samples."""
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=10)
        samples, rate = read_wav(self.path)
        if rate != RATE:
            raise RuntimeError(f"recorded at {rate} Hz")
        return samples

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Runs zandorix in a pseudo-terminal read by the pyte terminal emulator.

Every wait polls for a condition with a deadline, and the program is
killed when a session ends, whatever the test's outcome.
"""

import fcntl
import os
import resource
import select
import signal
import struct
import subprocess
import tempfile
import termios
import time

import pyte

PROGRAM = os.environ.get("ZANDORIX", "zandorix")

# The xterm 256-colour entries nearest to the sixteen VGA colours, as pyte
# reports them: the 6x6x6 cube and the grey ramp, never the themed 0 to 15.
VGA_IN_256 = {
    0: "000000", 1: "0000af", 2: "00af00", 3: "00afaf",
    4: "af0000", 5: "af00af", 6: "af5f00", 7: "a8a8a8",
    8: "585858", 9: "5f5fff", 10: "5fff5f", 11: "5fffff",
    12: "ff5f5f", 13: "ff5fff", 14: "ffff5f", 15: "ffffff",
}


class Timeout(AssertionError):
    pass


class BackColourEraseScreen(pyte.Screen):
    """pyte erases only the cells written before; a terminal with back-colour
    erase (as xterm-256color says it has) fills every cell it erases with the
    background in force."""

    def erase_in_display(self, how=0, *args, **kwargs):
        super().erase_in_display(how, *args, **kwargs)
        rows = {0: range(self.cursor.y + 1, self.lines), 1: range(0, self.cursor.y),
                2: range(0, self.lines)}.get(how, range(0))
        for y in rows:
            for x in range(self.columns):
                self.buffer[y][x] = self.cursor.attrs


def _take_terminal():
    # The display terminal becomes the program's controlling terminal; the
    # fatal signals the tests send leave no core files behind.
    fcntl.ioctl(1, termios.TIOCSCTTY, 0)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class TerminalSession:
    def __init__(self, args=("--mute",), rows=25, columns=80, term="xterm-256color",
                 extra_env=None, separate_input=False, wrapper=()):
        self.master, self.slave = os.openpty()
        self._set_size(rows, columns)
        # Modes of the user's own (erase on Ctrl+H, no echo of control
        # characters), so that a restore to defaults would show.
        modes = termios.tcgetattr(self.slave)
        modes[3] &= ~termios.ECHOCTL
        modes[6][termios.VERASE] = b"\x08"
        termios.tcsetattr(self.slave, termios.TCSANOW, modes)
        self.initial_modes = termios.tcgetattr(self.slave)
        self.screen = BackColourEraseScreen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.output = bytearray()
        env = {k: v for k, v in os.environ.items() if k not in ("COLORTERM", "ESCDELAY", "TMUX")}
        env.update({"TERM": term, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        env.update(extra_env or {})
        self.input_master = None
        # `wrapper` is a command that runs the program, such as a tracer.
        stdin = self.slave
        if separate_input:
            # Keys come from a terminal of their own, which the test can close
            # while the display terminal stays.
            self.input_master, input_slave = os.openpty()
            stdin = input_slave
        self.process = subprocess.Popen(
            [*wrapper, PROGRAM, *args], stdin=stdin, stdout=self.slave, stderr=self.slave, env=env,
            start_new_session=True, preexec_fn=_take_terminal)
        if separate_input:
            os.close(input_slave)

    def _set_size(self, rows, columns):
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))

    def resize(self, rows, columns):
        self._set_size(rows, columns)
        self.screen.resize(rows, columns)
        self.process.send_signal(signal.SIGWINCH)

    def pump(self, seconds):
        """Reads what the program writes for up to `seconds`."""
        ready, _, _ = select.select([self.master], [], [], max(seconds, 0))
        if ready:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            self.output += data
            self.stream.feed(data)

    def wait_for(self, condition, timeout=10.0, what="the screen"):
        deadline = time.monotonic() + timeout
        while not condition():
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise Timeout(f"timed out waiting for {what}; screen:\n" + "\n".join(self.screen.display))
            self.pump(min(remaining, 0.05))

    def wait_for_text(self, row, column, text, timeout=10.0):
        self.wait_for(lambda: self.text(row, column, len(text)) == text, timeout, repr(text))

    def wait_for_exit(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while self.process.poll() is None:
            if time.monotonic() > deadline:
                raise Timeout("the program did not end")
            self.pump(0.02)
        self.pump(0.05)
        return self.process.returncode

    def send(self, data):
        os.write(self.input_master if self.input_master is not None else self.master,
                 data.encode() if isinstance(data, str) else data)

    def cell(self, row, column):
        """The cell at the game's (row, column), 1-based."""
        return self.screen.buffer[row - 1][column - 1]

    def text(self, row, column, length):
        return "".join(self.cell(row, column + i).data for i in range(length))

    def modes(self):
        return termios.tcgetattr(self.slave)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(5)
        for fd in (self.master, self.slave, self.input_master):
            if fd is not None:
                try:
                    os.close(fd)
                except OSError:
                    pass

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class TmuxSession:
    """The program in a tmux server of its own, whose socket lives in a
    temporary directory that goes with the server."""

    def __init__(self, command, rows=25, columns=80):
        self.directory = tempfile.TemporaryDirectory()
        self.socket = os.path.join(self.directory.name, "tmux")
        try:
            self.run("-f", "/dev/null", "new-session", "-d", "-x", str(columns), "-y", str(rows), command)
        except BaseException:
            self.close()
            raise

    def run(self, *args):
        return subprocess.run(["tmux", "-S", self.socket, *args], check=True, capture_output=True, text=True,
                              timeout=10).stdout

    def capture(self, escapes=False):
        return self.run("capture-pane", "-p", *(["-e"] if escapes else []))

    def wait_for(self, condition, what, escapes=False, timeout=20.0):
        """The pane's rows once `condition(rows)` holds."""
        deadline = time.monotonic() + timeout
        while True:
            rows = self.capture(escapes).splitlines()
            if condition(rows):
                return rows
            if time.monotonic() > deadline:
                raise Timeout(f"timed out waiting for {what} in tmux; pane:\n" + "\n".join(rows))
            time.sleep(0.05)

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], capture_output=True, timeout=10)
        self.directory.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def go_to_bet_entry(session):
    """Title S, notice, limit A, the two welcome messages and Y, typed ahead:
    each key waits in the type-ahead queue for the screen that takes it."""
    session.wait_for_text(22, 17, "S = TO SELECT A GAME")
    session.send("S A  Y")
    session.wait_for_text(20, 25, "  IT IS TIME TO MAKE YOUR BET  ", timeout=20)
    # The line entry shows its cursor once it waits for the first key.
    session.wait_for(lambda: not session.screen.cursor.hidden and
                     (session.screen.cursor.y, session.screen.cursor.x) == (21, 43), what="the line entry")

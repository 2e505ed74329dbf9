# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Runs zandorix in a pseudo-terminal read by the pyte terminal emulator.

Every wait polls for a condition with a deadline, and the program is
killed when a session ends, whatever the test's outcome.
"""

import dataclasses
import fcntl
import functools
import inspect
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

from waits import Timeout

PROGRAM = os.environ.get("ZANDORIX", "zandorix")

# The xterm 256-colour entries nearest to the sixteen VGA colours, as pyte
# reports them: the 6x6x6 cube and the grey ramp, never the themed 0 to 15.
VGA_IN_256 = {
    0: "000000", 1: "0000af", 2: "00af00", 3: "00afaf",
    4: "af0000", 5: "af00af", 6: "af5f00", 7: "a8a8a8",
    8: "585858", 9: "5f5fff", 10: "5fff5f", 11: "5fffff",
    12: "ff5f5f", 13: "ff5fff", 14: "ffff5f", 15: "ffffff",
}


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


def _lenient(handler):
    """A control's handler that ignores parameters beyond those it reads, as
    terminals do; pyte would raise. Once the game has ended, the terminal
    echoes what is still typed, escape sequences of keys included."""
    signature = inspect.signature(handler)
    if any(parameter.kind == parameter.VAR_POSITIONAL for parameter in signature.parameters.values()):
        return handler
    positional = [parameter for parameter in signature.parameters.values()
                  if parameter.kind == parameter.POSITIONAL_OR_KEYWORD][1:]  # after self
    required = sum(parameter.default is parameter.empty for parameter in positional)

    @functools.wraps(handler)
    def lenient(self, *params, **kwargs):
        if len(params) < required:
            return None
        return handler(self, *params[:len(positional)], **kwargs)
    return lenient


for _control in set(pyte.Stream.csi.values()):
    setattr(BackColourEraseScreen, _control, _lenient(getattr(BackColourEraseScreen, _control)))


def _take_terminal():
    # The display terminal becomes the program's controlling terminal; the
    # fatal signals the tests send leave no core files behind.
    fcntl.ioctl(1, termios.TIOCSCTTY, 0)
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class ScreenReader:
    """Reads a pyte screen by the game's positions."""

    def __init__(self, screen):
        self.screen = screen

    def cell(self, row, column):
        """The cell at the game's (row, column), 1-based."""
        return self.screen.buffer[row - 1][column - 1]

    def text(self, row, column, length):
        return "".join(self.cell(row, column + i).data for i in range(length))


class TerminalSession(ScreenReader):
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

    def fill_the_terminal(self, redraws=200):
        """Makes the game draw while nothing reads the terminal: each resize
        redraws the screen, until the terminal's buffer is full and the game
        waits on it, as on a terminal that has stopped reading."""
        for redraw in range(redraws):
            self._set_size(25 + redraw % 2, 80 + redraw % 7)
            self.process.send_signal(signal.SIGWINCH)
            time.sleep(0.005)

    def pump(self, seconds):
        """Reads what the program writes for up to `seconds`; whether it
        wrote anything."""
        ready, _, _ = select.select([self.master], [], [], max(seconds, 0))
        if ready:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return False
            self.output += data
            self.stream.feed(data)
            return bool(data)
        return False

    def take_the_rest_of_the_frame(self, longest=0.3):
        """Reads on while the program is still writing: a large frame comes
        in several writes, and its first part may already meet a condition."""
        deadline = time.monotonic() + longest
        while time.monotonic() < deadline and self.pump(0.02):
            pass

    def wait_for(self, condition, timeout=10.0, what="the screen", whole_frame=True):
        """Reads until `condition()` holds, then (with `whole_frame`) reads on
        while the frame is still coming; a measure of time passes False, as
        the reading on would be counted in."""
        deadline = time.monotonic() + timeout
        while not condition():
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise Timeout(f"timed out waiting for {what}; screen:\n" + "\n".join(self.screen.display))
            self.pump(min(remaining, 0.05))
        if whole_frame:
            self.take_the_rest_of_the_frame()

    def wait_for_text(self, row, column, text, timeout=10.0, whole_frame=True):
        self.wait_for(lambda: self.text(row, column, len(text)) == text, timeout, repr(text), whole_frame)

    def wait_for_exit(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while self.process.poll() is None:
            if time.monotonic() > deadline:
                raise Timeout("the program did not end")
            self.pump(0.02)
        # All it wrote before it ended: its last writes may wait in the
        # terminal in more than one read's worth.
        while self.pump(0.05):
            pass
        return self.process.returncode

    def send(self, data):
        os.write(self.input_master if self.input_master is not None else self.master,
                 data.encode() if isinstance(data, str) else data)

    def send_burst(self, data, timeout=30.0):
        """Types `data` as fast as the terminal takes it, reading the screen
        meanwhile (a program blocked on its output reads no keys); stops when
        the program ends or gives the terminal back: from then on Ctrl+C or
        Ctrl+\\ among the bytes would be the terminal's signals, no longer
        keys, and end the program on its way out. The number of bytes sent."""
        target = self.input_master if self.input_master is not None else self.master
        deadline = time.monotonic() + timeout
        sent = 0
        os.set_blocking(target, False)
        try:
            while sent < len(data) and self.process.poll() is None and not self.terminal_given_back():
                if time.monotonic() > deadline:
                    raise Timeout(f"the program took only {sent} of {len(data)} bytes")
                readable, writable, _ = select.select([self.master], [target], [], 0.05)
                if readable:
                    self.pump(0)
                if writable:
                    try:
                        sent += os.write(target, data[sent:sent + 512])
                    except OSError:  # full, or the program has let go of it
                        pass
        finally:
            os.set_blocking(target, True)
        return sent

    def modes(self):
        return termios.tcgetattr(self.slave)

    def terminal_given_back(self):
        """Whether the program's terminal makes signals of keys again, as the
        game leaves it when it ends."""
        return bool(termios.tcgetattr(self.slave)[3] & termios.ISIG)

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



# The screens at which the game waits for a key, each told by a text that
# does not blink, and the key that moves each on towards the game's end.
SCREENS = (
    ("title", lambda s: s.text(22, 17, 20) == "S = TO SELECT A GAME", "S"),
    ("shareware notice", lambda s: "S H A R E W A R E" in s.text(6, 9, 64), " "),
    ("instructions", lambda s: "I N S T R U C T I O N S" in s.text(6, 20, 43), " "),
    ("limit selection", lambda s: s.text(6, 28, 27) == "S E T    T H E    L I M I T", "A"),
    ("welcome, first", lambda s: s.text(20, 25, 31) == "     WHEN YOU START A GAME     ", " "),
    ("welcome, second", lambda s: s.text(20, 25, 31) == "  PLEASE LIMIT YOUR BETS FROM  ", " "),
    ("welcome, ready", lambda s: s.text(22, 25, 31) == "     Y = YES        N = NO     ", "N"),
    # Ctrl+U erases whatever the line holds (Esc would run into the next key).
    ("bet entry", lambda s: s.text(20, 25, 31) == "  IT IS TIME TO MAKE YOUR BET  " and not s.screen.cursor.hidden,
     "\x1510\r"),
    ("bet refused", lambda s: s.text(22, 25, 31) == "           TRY AGAIN           ", " "),
    ("play or quit", lambda s: s.text(22, 71, 8) == "P = PLAY", "Q"),
    ("results", lambda s: s.text(22, 25, 22) == "  YOUR NEW BANKROLL:  ", " "),
    ("bank broken", lambda s: "B R O K E" in s.text(7, 17, 51), " "),
    ("bust", lambda s: "S O R R Y" in s.text(6, 22, 39), " "),
    ("farewell", lambda s: s.text(22, 28, 28) == "HIT ANY KEY TO RETURN TO DOS", " "),
)
KEY_FOR_SCREEN = {name: key for name, _, key in SCREENS}


def screen_name(session):
    """The screen whose key the game waits for at 80 x 25, else None (it
    draws, plays, or the terminal has another size); of a session or a
    ScreenReader."""
    if (session.screen.lines, session.screen.columns) != (25, 80):
        return None
    return next((name for name, shown, _ in SCREENS if shown(session)), None)


def play_to_the_end(session, timeout=60.0):
    """Answers each screen with its key until the program ends; its status."""
    deadline = time.monotonic() + timeout
    while session.process.poll() is None:
        if time.monotonic() > deadline:
            raise Timeout("the game did not come to its end; screen:\n" + "\n".join(session.screen.display))
        name = screen_name(session)
        if name is None:
            session.pump(0.05)
            continue
        since = len(session.output)
        session.send(KEY_FOR_SCREEN[name])
        # Until the screen answers (the next screen, or a refusal's bell).
        answer_by = min(deadline, time.monotonic() + 2.0)
        while session.process.poll() is None and len(session.output) == since and time.monotonic() < answer_by:
            session.pump(0.05)
        session.pump(0.2)
    return session.wait_for_exit()


def cells(screen):
    """The screen's cells as (glyph, foreground, background, bold)."""
    return {(row, column): (cell.data, cell.fg, cell.bg, cell.bold)
            for row in range(screen.lines) for column, cell in
            ((column, screen.buffer[row][column]) for column in range(screen.columns))}


def blinking_cells(pictures):
    """The cells that only went between a glyph and a blank on the same
    background from picture to picture, as blinking ones do."""
    blinking = set()
    for place in pictures[0]:
        seen = {picture[place] for picture in pictures}
        if len(seen) == 2:
            one, other = seen
            if " " in (one[0], other[0]) and one[2] == other[2]:
                blinking.add(place)
    return blinking


def picture_differences(shown, expected, blinking):
    """The cells where `shown` differs from `expected`: a blank shows its
    background only, a blinking cell may be blank in either."""
    differences = []
    for place, cell in expected.items():
        other = shown.get(place)
        if other is None:
            differences.append((place, None, cell))
        elif place in blinking and " " in (cell[0], other[0]):
            if cell[2] != other[2]:
                differences.append((place, other, cell))
        elif cell[0] == " " and other[0] == " ":
            if cell[2] != other[2]:
                differences.append((place, other, cell))
        elif cell != other:
            differences.append((place, other, cell))
    return differences


def picture_text(picture):
    """The glyphs of a picture, row by row."""
    rows = 1 + max(row for row, _ in picture)
    columns = 1 + max(column for _, column in picture)
    return "\n".join("".join(picture[row, column][0] for column in range(columns)) for row in range(rows))


def pictures_over(session, seconds, every=0.05, screens=()):
    """Pictures of the session's screen (and of `screens`, fed the same
    output) taken while it reads for `seconds`."""
    taken = [[cells(session.screen)] for _ in range(1 + len(screens))]
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        since = len(session.output)
        session.pump(min(every, max(0.0, deadline - time.monotonic())))
        for stream in (s_stream for _, s_stream in screens):
            stream.feed(bytes(session.output[since:]))
        taken[0].append(cells(session.screen))
        for index, (screen, _) in enumerate(screens, start=1):
            taken[index].append(cells(screen))
    return taken


@dataclasses.dataclass
class Picture:
    cells: dict
    blinking: set  # the cells seen blinking
    cursor: tuple  # (row, column), 0-based; None while hidden
    name: str  # the screen's, as screen_name() tells it


def cursor_of(screen):
    return None if screen.cursor.hidden else (screen.cursor.y, screen.cursor.x)


def settled_picture(session, timeout=30.0):
    """Waits for a screen whose key the game waits for, unchanged but for
    its blinking for a second; its Picture (None if the game ends first)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if session.process.poll() is not None:
            return None  # the keys still waiting ended the game
        if screen_name(session) is None:
            session.pump(0.05)
            continue
        pictures = pictures_over(session, 1.0)[0]
        blinking = blinking_cells(pictures)
        name = screen_name(session)
        if name is not None and all(picture[place] == pictures[0][place] for picture in pictures
                                    for place in picture if place not in blinking):
            return Picture(pictures[-1], blinking, cursor_of(session.screen), name)
    raise Timeout("the screen did not settle at a key wait; screen:\n" + "\n".join(session.screen.display))


def fresh_picture(session):
    """The Picture of the game's screen drawn anew on an empty terminal of
    the same size: a stop (SIGTSTP) gives the terminal back, and taking it
    again redraws every cell."""
    fresh = BackColourEraseScreen(session.screen.columns, session.screen.lines)
    fresh_stream = pyte.ByteStream(fresh)
    since = len(session.output)
    session.process.send_signal(signal.SIGTSTP)
    session.wait_for(lambda: b"\x1b[?1049l" in session.output[since:], what="the terminal given back")
    # Stopped, unless the kernel drops the stop for an orphaned process group.
    session.process.send_signal(signal.SIGCONT)
    session.wait_for(lambda: b"\x1b[?1049h" in session.output[since:], what="the terminal taken again")
    fresh_stream.feed(bytes(session.output[since:]))
    pictures = pictures_over(session, 0.6, screens=[(fresh, fresh_stream)])[1]
    return Picture(pictures[-1], blinking_cells(pictures), cursor_of(fresh), screen_name(ScreenReader(fresh)))

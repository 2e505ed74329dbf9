# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""An asciicast v2 file (what `zandorix --cast` writes) read strictly, and its
output played into the pyte terminal emulator, for the terminal that the
header names: the screen at its end or at any moment, as the game's screens
are read in the terminal tests (ScreenReader, screen_name, cells). Also the
output of `asciinema cat` and `asciinema play` in a terminal of their own.

pyte has no alternate screen: the terminal given back at a cast's end leaves
its last picture in place, where an xterm would show the screen from before.
"""

import dataclasses
import fcntl
import json
import os
import shlex
import subprocess
import tempfile
import termios

import pyte

from terminal_session import BackColourEraseScreen, ScreenReader, TmuxSession


class CastFault(AssertionError):
    pass


@dataclasses.dataclass
class Event:
    seconds: float
    text: str


@dataclasses.dataclass
class Cast:
    header: dict
    events: list  # of Event, in the file's order

    @property
    def size(self):
        """(rows, columns) of the recorded terminal."""
        return self.header["height"], self.header["width"]

    def output(self, until=None):
        """All the output, or that of the events up to `until` seconds."""
        return "".join(event.text for event in self.events if until is None or event.seconds <= until)


def _strict_number(text):
    # JSON has no NaN nor Infinity, which Python's reader would take.
    raise CastFault(f"not a JSON number: {text}")


def parse_cast(text):
    """The Cast of an asciicast v2 file's text; CastFault where any line is
    not strictly JSON of the form (a header object with version 2, width,
    height and timestamp; then [seconds, "o", text] events whose times never
    go back), naming the line."""
    lines = text.split("\n")
    if lines[-1] != "":
        raise CastFault("the last line does not end")
    lines.pop()
    if not lines:
        raise CastFault("no header")
    records = []
    for number, line in enumerate(lines, start=1):
        try:
            records.append(json.loads(line, parse_constant=_strict_number))
        except ValueError as error:
            raise CastFault(f"line {number} is not JSON ({error}): {line[:200]!r}") from None
    header = records[0]
    if not isinstance(header, dict) or header.get("version") != 2:
        raise CastFault(f"the header is no asciicast v2 header: {lines[0]!r}")
    for field in ("width", "height", "timestamp"):
        if not isinstance(header.get(field), int) or isinstance(header.get(field), bool):
            raise CastFault(f"the header's {field} is no whole number: {lines[0]!r}")
    events = []
    for number, record in enumerate(records[1:], start=2):
        if not (isinstance(record, list) and len(record) == 3 and isinstance(record[0], (int, float))
                and not isinstance(record[0], bool) and record[1] == "o" and isinstance(record[2], str)):
            raise CastFault(f"line {number} is no output event: {lines[number - 1][:200]!r}")
        if events and record[0] < events[-1].seconds:
            raise CastFault(f"line {number} goes back in time: {record[0]} after {events[-1].seconds}")
        events.append(Event(float(record[0]), record[2]))
    return Cast(header, events)


def read_cast(path):
    """The Cast of the file at `path` (see parse_cast); its text must be
    UTF-8."""
    with open(path, "rb") as file:
        data = file.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        raise CastFault(f"the file is not UTF-8: {error}") from None
    return parse_cast(text)


def emulator(rows=25, columns=80):
    """A pyte screen that erases with the background in force, as an xterm
    does, and the stream that feeds it text."""
    screen = BackColourEraseScreen(columns, rows)
    return screen, pyte.Stream(screen)


def screen_of(text, rows=25, columns=80):
    """A ScreenReader of the terminal that has been sent `text`."""
    screen, stream = emulator(rows, columns)
    stream.feed(text)
    return ScreenReader(screen)


def screen_at(cast, seconds=None):
    """A ScreenReader of the cast's terminal once its events up to `seconds`
    (all of them, for None) have been played."""
    return screen_of(cast.output(seconds), *cast.size)


def moments(cast):
    """(seconds, ScreenReader) after each event in turn, the one screen
    played on."""
    screen, stream = emulator(*cast.size)
    reader = ScreenReader(screen)
    for event in cast.events:
        stream.feed(event.text)
        yield event.seconds, reader


def _environment(config_home):
    environment = {key: value for key, value in os.environ.items() if key not in ("TMUX", "COLORTERM")}
    # asciinema keeps an install id in its configuration's home: a private one.
    environment.update({"LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "ASCIINEMA_CONFIG_HOME": config_home,
                        "PYTHONIOENCODING": "utf-8"})
    return environment


def _take_terminal_of_stdin():
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


def asciinema_cat(path, timeout=30):
    """(exit status, what it wrote to its output, what to its errors) of
    `asciinema cat path`, run in a session of its own whose terminal is a
    pseudo-terminal (for the /dev/tty it opens), its output to a file."""
    master, slave = os.openpty()
    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryFile() as written:
        try:
            process = subprocess.run(["asciinema", "cat", path], stdin=slave, stdout=written,
                                     stderr=subprocess.PIPE, env=_environment(home), start_new_session=True,
                                     preexec_fn=_take_terminal_of_stdin, timeout=timeout)
        finally:
            os.close(slave)
            os.close(master)
        written.seek(0)
        return process.returncode, written.read().decode("utf-8"), process.stderr.decode("utf-8", "replace")


def asciinema_play_in_tmux(path, speed=4.0, idle_seconds=0.05, rows=25, columns=80, timeout=60):
    """(exit status, ScreenReader of the pane) once `asciinema play` has
    played the cast to its end in a tmux pane of its own, at `speed` times
    its pace and no pause longer than `idle_seconds`. The pane has no
    alternate screen, so that the cast's last picture stays when the
    terminal is given back; it is read with its colours, each cell."""
    with tempfile.TemporaryDirectory() as home, TmuxSession("sleep 600", rows, columns) as tmux:
        tmux.run("set-option", "-w", "alternate-screen", "off")
        environment = " ".join(f"{key}={shlex.quote(value)}" for key, value in
                               (("LANG", "C.UTF-8"), ("ASCIINEMA_CONFIG_HOME", home)))
        played = os.path.join(home, "status")
        command = (f"env {environment} asciinema play -i {idle_seconds} -s {speed} {shlex.quote(path)}; "
                   f"echo $? > {shlex.quote(played)}; tmux -S {shlex.quote(tmux.socket)} wait-for -S played; "
                   "sleep 600")
        tmux.run("respawn-pane", "-k", command)
        subprocess.run(["tmux", "-S", tmux.socket, "wait-for", "played"], check=True, timeout=timeout)
        with open(played) as status:
            exit_status = int(status.read())
        # -N keeps the blanks at the rows' ends; each row's colours carry on
        # from those the row before ended in.
        pane = tmux.run("capture-pane", "-p", "-e", "-N").split("\n")[:rows]
        return exit_status, screen_of("\r\n".join(pane), rows, columns)

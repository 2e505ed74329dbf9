# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""Runs `zandorix --window` on a virtual X display (Xvfb) and reads its window
back from screenshots, cell by cell, as the VGA text mode drew it.

Every wait polls for a condition with a deadline; the program and the X
server are killed when a session ends, whatever the test's outcome.
"""

import gzip
import os
import re
import signal
import subprocess
import tempfile
import time

from Xlib import X, display, protocol

from waits import Timeout, wait_until

event = protocol.event

PROGRAM = os.environ.get("ZANDORIX", "zandorix")
if os.sep in PROGRAM:
    PROGRAM = os.path.abspath(PROGRAM)  # the program runs in a folder of its own
# The console fonts the renderer is built with, read here on their own to tell
# which glyph a cell shows: the first with a glyph for a character gives it.
FONTS = os.environ.get("ZANDORIX_FONTS", "/usr/share/consolefonts/FullGreek-VGA16.psf.gz:"
                       "/usr/share/consolefonts/Uni2-VGA16.psf.gz").split(":")

# The sixteen VGA text colours by number, 0xRRGGBB.
VGA = (0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF)
CELL_WIDTH, CELL_HEIGHT = 9, 16
PICTURE_WIDTH, PICTURE_HEIGHT = 80 * CELL_WIDTH, 25 * CELL_HEIGHT
# The VGA monitor showed the 720 x 400 picture at 4:3.
SHOWN_WIDTH, SHOWN_HEIGHT = 720, 540
SCREEN_SIZE = (1280, 1024)


class Image:
    """An 8-bit RGB image, row by row."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, bytes(data)

    @classmethod
    def from_ppm(cls, ppm):
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
        if match is None or match.group(3) != b"255":
            raise ValueError("not an 8-bit binary PPM image")
        width, height = int(match.group(1)), int(match.group(2))
        data = ppm[match.end():match.end() + width * height * 3]
        if len(data) != width * height * 3:
            raise ValueError("a PPM image cut short")
        return cls(width, height, data)

    @classmethod
    def read(cls, path):
        """Any image file ImageMagick reads, as 8-bit RGB."""
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True,
                             check=True, timeout=30).stdout
        return cls.from_ppm(ppm)

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return int.from_bytes(self.data[i:i + 3], "big")

    def colours_in(self, left, top, width, height):
        """The set of colours in a rectangle, as 3-byte strings."""
        found = set()
        for y in range(top, top + height):
            row = self.data[(y * self.width + left) * 3:(y * self.width + left + width) * 3]
            found.update(row[i:i + 3] for i in range(0, len(row), 3))
        return found

    def crop(self, left, top, width, height):
        if left < 0 or top < 0 or left + width > self.width or top + height > self.height:
            raise ValueError(f"{width} x {height} at ({left}, {top}) lies outside the {self.width} x {self.height} image")
        rows = (self.data[((top + y) * self.width + left) * 3:((top + y) * self.width + left + width) * 3]
                for y in range(height))
        return Image(width, height, b"".join(rows))


VGA_BYTES = {colour.to_bytes(3, "big") for colour in VGA}


# A whole-number scale is kept while it fills this share of the largest 4:3
# picture the window holds; below it the picture is scaled smoothly to fill it.
WHOLE_SCALE_LEAST_FILL = 0.85


def picture_plan(window_width, window_height):
    """Where the window and the page put the picture, and how they scale it:
    ((left, top, width, height), whole). The 4:3 picture at the largest
    whole-number scale that fits, centred, where it fills at least 85 % of the
    largest 4:3 picture the window holds; else that largest 4:3 picture
    itself, smoothed from a whole-number prescale (whole is then False)."""
    side = min(window_width * 3, window_height * 4)
    largest_width, largest_height = side // 3, side // 4
    scale = min(window_width // SHOWN_WIDTH, window_height // SHOWN_HEIGHT)
    if scale >= 1 and SHOWN_WIDTH * scale >= WHOLE_SCALE_LEAST_FILL * largest_width:
        width, height, whole = SHOWN_WIDTH * scale, SHOWN_HEIGHT * scale, True
    else:
        width, height, whole = largest_width, largest_height, False
    return ((window_width - width) // 2, (window_height - height) // 2, width, height), whole


def picture_from_window(shot, place):
    """The 720 x 400 picture back from a shot of the window: each picture
    pixel is read at the middle of the area it is scaled to."""
    left, top, width, height = place
    xs = [left + (2 * x + 1) * width // (2 * PICTURE_WIDTH) for x in range(PICTURE_WIDTH)]
    rows = []
    for y in range(PICTURE_HEIGHT):
        row_start = (top + (2 * y + 1) * height // (2 * PICTURE_HEIGHT)) * shot.width
        row = shot.data
        rows.append(b"".join(row[(row_start + x) * 3:(row_start + x) * 3 + 3] for x in xs))
    return Image(PICTURE_WIDTH, PICTURE_HEIGHT, b"".join(rows))


class PsfFont:
    """A PSF font of 8 x 16 glyphs, found by Unicode through its table."""

    def __init__(self, path):
        data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
        if data[:2] == b"\x36\x04":
            count = 512 if data[2] & 1 else 256
            height, start, has_table = data[3], 4, bool(data[2] & 2)
            glyph_size = height
            table, entry_size, separator, end = data[start + count * height:], 2, 0xFFFE, 0xFFFF
        elif data[:4] == b"\x72\xb5\x4a\x86":
            words = [int.from_bytes(data[i:i + 4], "little") for i in range(0, 32, 4)]
            start, flags, count, glyph_size, height, width = words[2], words[3], words[4], words[5], words[6], words[7]
            if width != 8:
                raise ValueError(f"{path}: glyphs {width} pixels wide, not 8")
            has_table, entry_size = bool(flags & 1), 0
            table = data[start + count * glyph_size:]
        else:
            raise ValueError(f"{path}: not a PSF font")
        if height != CELL_HEIGHT or not has_table:
            raise ValueError(f"{path}: needs 16 scan lines and a Unicode table")
        self.glyphs = [data[start + i * glyph_size:start + i * glyph_size + height] for i in range(count)]
        self.by_unicode = {}
        if entry_size == 2:
            glyph, position, in_sequence = 0, 0, False
            while glyph < count and position + 1 < len(table):
                value = int.from_bytes(table[position:position + 2], "little")
                position += 2
                if value == end:
                    glyph, in_sequence = glyph + 1, False
                elif value == separator:
                    in_sequence = True
                elif not in_sequence:
                    self.by_unicode.setdefault(value, glyph)
        else:
            for glyph, entry in enumerate(table.split(b"\xff")[:count]):
                for character in entry.split(b"\xfe")[0].decode("utf-8", "replace"):
                    self.by_unicode.setdefault(ord(character), glyph)



class Font:
    """The code page 437 glyphs from the first of the fonts that has each."""

    def __init__(self, paths=FONTS):
        self.fonts = [PsfFont(path) for path in paths]

    def rows(self, code):
        """The 16 scan lines of the glyph of a code page 437 code, 8 bits each."""
        character = ord(" " if code == 0 else bytes([code]).decode("cp437"))
        font = next(font for font in self.fonts if character in font.by_unicode)
        return font.glyphs[font.by_unicode[character]]


def cell_pixels(code, foreground, background, font, shown=True, cursor_lines=()):
    """The 9 x 16 pixels of a cell as the VGA draws it: the ninth column
    repeats the eighth for the line-drawing codes 192 to 223; the cursor mark
    fills its scan lines with the foreground."""
    fg, bg = VGA[foreground].to_bytes(3, "big"), VGA[background].to_bytes(3, "big")
    pixels = []
    for number, line in enumerate(font.rows(code)):
        bits = [bool(line & (0x80 >> x)) and shown for x in range(8)]
        bits.append(bits[7] if 192 <= code <= 223 else False)
        if number in cursor_lines:
            bits = [True] * CELL_WIDTH
        pixels.extend(fg if bit else bg for bit in bits)
    return b"".join(pixels)


def cell_of(picture, row, column):
    """The pixels of the cell at the game's (row, column), 1-based."""
    left, top = (column - 1) * CELL_WIDTH, (row - 1) * CELL_HEIGHT
    return picture.crop(left, top, CELL_WIDTH, CELL_HEIGHT).data


def shows_text(picture, row, column, text, foreground, background, font, blinking=False):
    """Whether the picture shows `text` (a str of code page 437 characters)
    from (row, column) in those colours; a blinking text in either phase."""
    codes = text.encode("cp437")
    shown = [cell_of(picture, row, column + i) for i in range(len(codes))]
    phases = (True, False) if blinking else (True,)
    return any(all(cell == cell_pixels(code, foreground, background, font, phase)
                   for cell, code in zip(shown, codes)) for phase in phases)


def blink_differences(shown, expected):
    """The cells in which two pictures differ other than as blinking does: a
    cell whose characters blink is one colour, its background, while hidden."""
    differences = []
    for row in range(1, 26):
        for column in range(1, 81):
            a, b = cell_of(shown, row, column), cell_of(expected, row, column)
            if a == b:
                continue
            if not any(len(set(hidden[i:i + 3] for i in range(0, len(hidden), 3))) == 1 and
                       hidden[:3] in {other[i:i + 3] for i in range(0, len(other), 3)}
                       for hidden, other in ((a, b), (b, a))):
                differences.append((row, column))
    return differences


class VirtualDisplay:
    """An Xvfb server on a display number it chooses itself. It does not
    reset when its last client leaves: a program started in that moment
    would find no display."""

    def __init__(self, size=SCREEN_SIZE):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1]}x24", "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write_end)
        try:
            number = b""
            deadline = time.monotonic() + 20
            while not number.endswith(b"\n"):
                if time.monotonic() > deadline or self.server.poll() is not None:
                    raise Timeout("Xvfb did not start")
                os.set_blocking(read_end, False)
                try:
                    chunk = os.read(read_end, 16)
                except BlockingIOError:
                    time.sleep(0.02)
                    continue
                if not chunk:
                    raise Timeout("Xvfb ended before naming its display")
                number += chunk
        except BaseException:
            self.close()
            raise
        finally:
            os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "XAUTHORITY")}
        self.env["DISPLAY"] = self.name

    def run(self, *args, timeout=10):
        """Runs an X client (xdotool, import) on this display; its output."""
        result = subprocess.run(args, env=self.env, capture_output=True, timeout=timeout)
        if result.returncode != 0:
            raise RuntimeError(f"{args[0]} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout

    def screenshot(self):
        return Image.from_ppm(self.run("import", "-window", "root", "-depth", "8", "ppm:-"))

    def close(self):
        if self.server.poll() is None:
            os.killpg(self.server.pid, signal.SIGKILL)
        self.server.wait(timeout=10)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class WindowSession:
    """`zandorix --window` on a virtual display, run in a folder of its own
    (where Print Screen puts its pictures)."""

    def __init__(self, display, args=("--mute",), font=None, extra_env=None):
        self.display = display
        self.font = font or Font()
        self.folder = tempfile.TemporaryDirectory(prefix="zandorix-window-")
        try:
            self.process = self._start(args, extra_env)
        except BaseException:
            self.folder.cleanup()
            raise
        try:
            self.window = wait_until(self._find_window, 20, "the window named ZANDORIX", every=0.05)
        except BaseException:
            self.close()
            raise

    def _start(self, args, extra_env):
        return subprocess.Popen(
            [PROGRAM, "--window", *args], cwd=self.folder.name, env={**self.display.env, **(extra_env or {})},
            stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)

    def window_shown(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^ZANDORIX$"],
                               env=self.display.env, capture_output=True, timeout=10).stdout.split()
        return self.window.encode() in found

    def _find_window(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended with {self.process.returncode} before its window showed: "
                                 + self.process.stderr.read().decode(errors="replace"))
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^ZANDORIX$"],
                               env=self.display.env, capture_output=True, timeout=10).stdout.split()
        return found[0].decode() if found else None

    def geometry(self):
        """The window's (left, top, width, height) on the screen."""
        values = dict(line.split("=", 1) for line in
                      self.display.run("xdotool", "getwindowgeometry", "--shell", self.window).decode().split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def window_shot(self):
        left, top, width, height = self.geometry()
        return self.display.screenshot().crop(left, top, width, height)

    def picture(self):
        """The picture as the window shows it, at 720 x 400."""
        shot = self.window_shot()
        return picture_from_window(shot, picture_plan(shot.width, shot.height)[0])

    def wait_for(self, condition, what, timeout=20):
        """Takes pictures until `condition(picture)` holds; the picture."""
        last = []

        def check():
            last[:] = [self.picture()]
            return last[0] if condition(last[0]) else None
        try:
            return wait_until(check, timeout, what, every=0.05)
        except Timeout:
            if last:
                path = os.path.join(tempfile.gettempdir(), f"zandorix-window-timeout-{os.getpid()}-{time.time_ns()}.ppm")
                with open(path, "wb") as out:
                    out.write(b"P6 720 400 255\n" + last[0].data)
                raise Timeout(f"timed out waiting for {what}; the last picture is {path}") from None
            raise

    def wait_for_text(self, row, column, text, foreground, background, blinking=False, timeout=20):
        return self.wait_for(lambda picture: shows_text(picture, row, column, text, foreground, background,
                                                        self.font, blinking), repr(text), timeout)

    def focus(self):
        self.display.run("xdotool", "windowfocus", "--sync", self.window)

    def keys(self, *names):
        """Presses keys by their X names (S, shift+s, Home, Return, Print).
        Caps Lock goes in a call of its own: xdotool types the rest of a call
        with the locks in force when it started."""
        self.focus()
        group = []
        for name in (*names, None):
            if name is None or name == "Caps_Lock":
                if group:
                    self.display.run("xdotool", "key", "--delay", "40", *group)
                if name:
                    self.display.run("xdotool", "key", name)
                group = []
            else:
                group.append(name)

    def type(self, text):
        self.focus()
        self.display.run("xdotool", "type", "--delay", "40", text)

    def saved_pictures(self):
        return sorted(name for name in os.listdir(self.folder.name) if re.fullmatch(r"zandorix-\d{3}\.png", name))

    def print_screen(self):
        """Presses Print Screen and reads the picture it saves."""
        before = set(self.saved_pictures())
        self.keys("Print")
        name = wait_until(lambda: next((n for n in self.saved_pictures() if n not in before), None), 10,
                          "the picture Print Screen saves")
        path = os.path.join(self.folder.name, name)
        # Read it once it is whole: the PNG ends with its IEND chunk.
        def whole():
            with open(path, "rb") as png:
                return png.read()[-8:-4] == b"IEND"
        wait_until(whole, 10, "the whole PNG file")
        return name, Image.read(path)

    def close_window(self):
        """Asks the window to close, as a window manager's close button does."""
        connection = display.Display(self.display.name)
        try:
            window = connection.create_resource_object("window", int(self.window))
            protocols = connection.intern_atom("WM_PROTOCOLS")
            message = event.ClientMessage(window=window, client_type=protocols,
                                          data=(32, [connection.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime,
                                                     0, 0, 0]))
            window.send_event(message, event_mask=X.NoEventMask)
            # A round trip, not a flush: the server has then taken the
            # message before this connection closes.
            connection.sync()
        finally:
            connection.close()

    def destroy_window(self):
        """Destroys the window from outside, as `xdotool windowclose` or a
        window manager's kill of a window does: no request to the program."""
        connection = display.Display(self.display.name)
        try:
            connection.create_resource_object("window", int(self.window)).destroy()
            connection.sync()
        finally:
            connection.close()

    def wait_for_exit(self, timeout=10):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Timeout("the program did not end") from None

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=10)
        for stream in (self.process.stdout, self.process.stderr):
            stream.close()
        self.folder.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

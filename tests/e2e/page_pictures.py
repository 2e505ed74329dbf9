# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The web page's picture against the renderer's: the page's folder and the
renderer's own pictures of a screen (screen_picture, from the release
build), a screenshot compared with them row by row at a scale, and the
picture taken from a screenshot until it shows a screen's cells."""

import os
import subprocess
import tempfile

from screen_cells import shows
from window_session import PICTURE_HEIGHT, PICTURE_WIDTH, Image, picture_from_window, picture_plan

PAGE = os.path.abspath(os.environ.get("ZANDORIX_PAGE", "build/web/page"))
SCREEN_PICTURE = os.path.abspath(os.environ.get("ZANDORIX_SCREEN_PICTURE", "build/release/tests/e2e/screen_picture"))


def vga_colour(number):
    """The VGA's text colour as 0xRRGGBB from its DAC: each of red, green and
    blue at two thirds (0xAA) when its bit is set, plus a third (0x55) for
    the bright colours; brown (6) has its green at a third."""
    red, green, blue, bright = number & 4, number & 2, number & 1, number & 8
    levels = [0xAA if bit else 0 for bit in (red, green, blue)]
    if number == 6:
        levels[1] = 0x55
    return int.from_bytes(bytes(level + (0x55 if bright else 0) for level in levels), "big")


VGA_COLOURS = {vga_colour(number).to_bytes(3, "big") for number in range(16)}
BLACK = b"\0\0\0"

# The screens the comparisons stop at: the keys typed from the start. The
# cabinet's reels show the same faces before the first pull, so the bet
# entry after S, any key, A, the welcome panel's two keys and Y is the same
# picture in every game.
TITLE_KEYS = ""
CABINET_KEYS = "S A  Y"


def renderer_pictures(keys, look="vga", size=None):
    """The renderer's pictures of the screen the game reaches with `keys`,
    one for each blink phase that differs: on the monitor `look`, for the
    CRT painted at `size` (width, height)."""
    showing = [look] + ([str(side) for side in size] if size else [])
    with tempfile.TemporaryDirectory(prefix="zandorix-pictures-") as folder:
        subprocess.run([SCREEN_PICTURE, keys, folder, *showing], check=True, timeout=60)
        pictures = [Image.read(os.path.join(folder, name)) for name in sorted(os.listdir(folder))]
    distinct = []
    for picture in pictures:
        if all(picture.data != other.data for other in distinct):
            distinct.append(picture)
    return distinct


def scaled_rows(picture, scale):
    """Each row of the picture widened `scale` times, pixel by pixel."""
    rows = []
    for y in range(PICTURE_HEIGHT):
        row = picture.data[y * PICTURE_WIDTH * 3:(y + 1) * PICTURE_WIDTH * 3]
        wide = bytearray(len(row) * scale)
        for copy in range(scale):
            for channel in range(3):
                wide[copy * 3 + channel::scale * 3] = row[channel::3]
        rows.append(bytes(wide))
    return rows


def source_row(y, height):
    """The picture's row that nearest-neighbour scaling shows on row `y` of
    `height`: the one under the middle of the shown row."""
    return (2 * y + 1) * PICTURE_HEIGHT // (2 * height)


def on_row_boundary(y, height):
    """Whether the middle of shown row `y` falls exactly on the boundary of
    two picture rows: at 540 rows, every 27th (400/540 = 20/27). There the
    browser's floating-point scaling takes either row, the upper one at some
    such rows and the lower one at others."""
    return (2 * y + 1) * PICTURE_HEIGHT % (2 * height) == 0


class Comparison:
    """A screenshot against a picture: `mismatch` None where they agree,
    else where and how not. Each shown row is its source row, widened; a row
    whose middle falls on a boundary may show the row above it instead, and
    is counted in `upper_rows`."""

    def __init__(self, shot, place, rows, scale):
        left, top, width, height = place
        self.upper_rows = []
        self.mismatch = None
        for y in range(height):
            start = ((top + y) * shot.width + left) * 3
            shown = shot.data[start:start + width * 3]
            source = source_row(y, height)
            if shown == rows[source]:
                continue
            if on_row_boundary(y, height) and shown == rows[source - 1]:
                self.upper_rows.append(y)
                continue
            column = next(x for x in range(width) if shown[x * 3:x * 3 + 3] != rows[source][x * 3:x * 3 + 3])
            self.mismatch = (f"shown row {y} (picture row {source}) differs first at column {column} "
                             f"(picture column {column // scale}): {shown[column * 3:column * 3 + 3].hex()} "
                             f"instead of {rows[source][column * 3:column * 3 + 3].hex()}")
            return


def wait_for_cells(session, cells, what, timeout=20):
    """Takes screenshots until the picture shows `cells`; the picture."""
    def picture_showing(shot):
        picture = picture_from_window(shot, picture_plan(shot.width, shot.height)[0])
        return picture if shows(picture, cells) else None
    return session.wait_for_shot(picture_showing, what, timeout)

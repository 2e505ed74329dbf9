# SPDX-License-Identifier: MIT
# Copyright 2026 the zandorix developers
"""The monitors' looks as the tests know them, worked out here on their own
from the rule they are made by: a monochrome monitor gives each of the
sixteen VGA colours a brightness of its phosphor, ranked by the VGA's grey
for it (ties by colour number), the ranks evenly spaced in CIE L* from black
to the phosphor's brightest."""

import math

from window_session import VGA, Image

LOOKS = ("vga", "crt", "green", "amber", "white")
# The phosphors at their brightest: P1 green, P3 amber, P4 paper white.
PHOSPHORS = {"green": 0x33FF33, "amber": 0xFFB000, "white": 0xE8F0FF}


def _channels(colour):
    return (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF


def _vga_grey(colour):
    red, green, blue = _channels(colour)
    return 0.299 * red + 0.587 * green + 0.114 * blue


def _linear(encoded):
    value = encoded / 255.0
    return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4


def _luminance(red, green, blue):
    return 0.2126 * _linear(red) + 0.7152 * _linear(green) + 0.0722 * _linear(blue)


def lightness(colour):
    """CIE L* (0-100) of an sRGB colour."""
    luminance = _luminance(*_channels(colour))
    return 116.0 * luminance ** (1.0 / 3.0) - 16.0 if luminance > 216.0 / 24389.0 else luminance * 24389.0 / 27.0


def _luminance_of_lightness(value):
    return ((value + 16.0) / 116.0) ** 3.0 if value > 8.0 else value * 27.0 / 24389.0


def _dimmed(phosphor, luminance):
    """The phosphor's colour, every channel scaled by one share, at
    `luminance` of its brightest."""
    channels = _channels(phosphor)
    full = _luminance(*channels)
    low, high = 0.0, 1.0
    for _ in range(40):
        share = (low + high) / 2.0
        if _luminance(*(share * c for c in channels)) < luminance * full:
            low = share
        else:
            high = share
    share = (low + high) / 2.0
    red, green, blue = (math.floor(share * c + 0.5) for c in channels)
    return red << 16 | green << 8 | blue


def monochrome_palette(look):
    """The sixteen colours of a monochrome look, by colour number."""
    ranked = sorted(range(16), key=lambda number: (_vga_grey(VGA[number]), number))
    palette = [0] * 16
    for rank, number in enumerate(ranked):
        palette[number] = _dimmed(PHOSPHORS[look], _luminance_of_lightness(100.0 * rank / 15))
    return palette


def near(a, b, within=1):
    """Two colours the same up to `within` in each channel (the rounding of
    a share of the phosphor)."""
    return all(abs(x - y) <= within for x, y in zip(_channels(a), _channels(b)))


def of_one_hue(colour, phosphor):
    """Whether a colour is the phosphor's dimmed: each channel the same share
    of the phosphor's, up to rounding."""
    channels, full = _channels(colour), _channels(phosphor)
    brightest = max(range(3), key=lambda i: full[i])
    share = channels[brightest] / full[brightest]
    return all(abs(c - share * f) <= 1.0 for c, f in zip(channels, full))


def colours_of(picture):
    """The colours of a picture as 0xRRGGBB numbers."""
    return {int.from_bytes(c, "big") for c in picture.colours_in(0, 0, picture.width, picture.height)}


def as_vga(picture, palette):
    """A picture in a look's palette drawn back in the VGA's colours, pixel
    for pixel; None if a pixel is none of the palette's."""
    back = {}
    for colour in colours_of(picture):
        number = next((n for n, shown in enumerate(palette) if near(shown, colour)), None)
        if number is None:
            return None
        back[colour.to_bytes(3, "big")] = VGA[number].to_bytes(3, "big")
    data = picture.data
    return Image(picture.width, picture.height,
                 b"".join(back[data[i:i + 3]] for i in range(0, len(data), 3)))


def look_shown(picture):
    """The look a picture (or a shot of the window) is shown in, told by its
    colours: the VGA's sixteen, one phosphor's hue, or the CRT's many (its
    scanlines and glow between the sixteen); None for none of them."""
    colours = colours_of(picture)
    if colours <= set(VGA):
        return "vga"
    for look, phosphor in PHOSPHORS.items():
        if all(of_one_hue(colour, phosphor) for colour in colours):
            return look
    return "crt" if len(colours) > 16 else None

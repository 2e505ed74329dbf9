// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <cstdint>

namespace zandorix {

// One glyph of the 8 x 16 text font: a byte a scan line from the top, the
// leftmost pixel in the highest bit.
using Glyph = std::array<std::uint8_t, 16>;

// The glyphs of code page 437 by code, compiled in from the console fonts.
extern const std::array<Glyph, 256> kVgaFont;

}  // namespace zandorix

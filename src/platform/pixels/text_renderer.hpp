// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <cstdint>

#include "console/screen.hpp"
#include "platform/host/blink_rhythm.hpp"
#include "platform/pixels/pixel_picture.hpp"

namespace zandorix {

// Draws the whole screen into `picture` as the VGA text mode shows it: cells
// of 9 x 16 pixels in the code page 437 font, blinking characters shown only
// while `phase.blinkShown`, the cursor mark while `phase.cursorShown`.
void renderScreen(const Screen& screen, DisplayPhase phase, PixelPicture& picture);
// The same in the sixteen colours of `palette` (lookPalette of a look).
void renderScreen(const Screen& screen, DisplayPhase phase, const std::array<std::uint32_t, 16>& palette,
                  PixelPicture& picture);
// The same, each pixel its colour's number in the palette.
void renderScreen(const Screen& screen, DisplayPhase phase, PalettePicture& picture);

}  // namespace zandorix

// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>

#include "console/screen.hpp"
#include "platform/pixels/pixel_picture.hpp"

namespace zandorix {

// What the VGA's blink counters show at one moment: blinking characters and
// the cursor mark each come and go on their own rhythm.
struct DisplayPhase {
  bool blinkShown = true;
  bool cursorShown = true;

  friend constexpr bool operator==(const DisplayPhase&, const DisplayPhase&) = default;
};

// The phase at `sinceStart` on the steady clock since the display started.
DisplayPhase displayPhaseAt(std::chrono::steady_clock::duration sinceStart);
// The first moment after `sinceStart` at which the phase changes, so a
// backend can sleep until then when the screen stays as it is.
std::chrono::steady_clock::duration nextPhaseChange(std::chrono::steady_clock::duration sinceStart);

// Draws the whole screen into `picture` as the VGA text mode shows it: cells
// of 9 x 16 pixels in the code page 437 font, blinking characters shown only
// while `phase.blinkShown`, the cursor mark while `phase.cursorShown`.
void renderScreen(const Screen& screen, DisplayPhase phase, PixelPicture& picture);

}  // namespace zandorix

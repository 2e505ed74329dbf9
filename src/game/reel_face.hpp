// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>
#include <string_view>

#include "console/box_glyphs.hpp"
#include "console/colours.hpp"
#include "console/console.hpp"

namespace zandorix {

// A reel face is 13 cells wide and 7 rows high, framed by a thin line; the
// starting faces, the symbol faces and the rolling strip draw its rows.
std::string faceTopRule(const BoxGlyphs& glyphs);
std::string faceBottomRule(const BoxGlyphs& glyphs);
// The 11 cells `inside` between the two side lines.
std::string faceSides(const BoxGlyphs& glyphs, std::string_view inside);

// The blinking word of a BAR face, over the gap in the face's middle row.
struct BarLabel {
  std::string_view text;
  int column;
  TextColours colours;
};

// The BAR layout that the starting faces and the BAR stop face share: open
// rows at top and bottom, rows of dark shade between them, and a gap in the
// middle row, where the label goes once the rows above it are drawn.
void drawBarLayout(Console& console, const BoxGlyphs& glyphs, int top, int column, TextColours faceColours,
                   const BarLabel& label);

}  // namespace zandorix

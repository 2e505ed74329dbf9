// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/colours.hpp"
#include "console/console.hpp"

namespace zandorix {

// A box framed by a double line: its top and bottom rows, its left column,
// and the number of cells between its two sides.
struct DoubleFrame {
  int top;
  int left;
  int insideWidth;
  int bottom;
};

// Draws the frame row by row, the inside as blank cells (code 0).
void drawDoubleFrame(Console& console, const DoubleFrame& frame, TextColours colours);

// The background that the full-screen pages share: a double frame round the
// field (rows 2 to 23, columns 2 to 79), a framed panel on it, and the
// panel's dark shade shadow one cell to its right and one row below it.
void drawFramedBackground(Console& console, TextColours field, const DoubleFrame& panel, TextColours panelColours);

// The light grey field in its dark grey frame, and the red panel in its white
// one, of the title and of the red pages.
inline constexpr TextColours kGreyFieldColours{colour::kDarkGrey, colour::kLightGrey};
inline constexpr TextColours kRedPanelColours{colour::kWhite, colour::kRed};

// The red page that the shareware notice, the instructions and the farewell
// screen stand on: the grey field with a red panel on rows 4 to 20, columns
// 5 to 76.
void drawRedPage(Console& console);

}  // namespace zandorix

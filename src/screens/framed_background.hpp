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

}  // namespace zandorix

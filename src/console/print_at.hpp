// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string_view>

#include "console/console.hpp"

namespace zandorix {

// How every screen of the game writes: place the cursor, print, end the line.
inline void printLineAt(Console& console, int row, int column, std::string_view text) {
  console.moveCursor(row, column);
  console.printLine(text);
}

}  // namespace zandorix

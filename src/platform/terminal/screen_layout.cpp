// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/screen_layout.hpp"

#include <algorithm>

#include "console/screen.hpp"

namespace zandorix {

ScreenPlacement placeScreen(int terminalRows, int terminalColumns) {
  if (terminalColumns < Screen::kColumns || terminalRows < Screen::kRows - 1) {
    return {};
  }
  const int rowsShown = terminalRows >= Screen::kRows ? Screen::kRows : Screen::kRows - 1;
  return {true, (terminalRows - rowsShown) / 2, (terminalColumns - Screen::kColumns) / 2, rowsShown};
}

std::optional<TerminalSize> drawingSize(int rows, int columns) {
  if (rows <= 0 || columns <= 0) {
    return std::nullopt;
  }
  return TerminalSize{std::min(rows, kLargestTerminalRows), std::min(columns, kLargestTerminalColumns)};
}

}  // namespace zandorix

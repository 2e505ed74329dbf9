// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/screen.hpp"

#include <algorithm>
#include <cassert>

namespace zandorix {

std::size_t Screen::indexOf(int row, int column) {
  assert(row >= 1 && row <= kRows && column >= 1 && column <= kColumns);
  return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1);
}

const Cell& Screen::at(int row, int column) const { return cells_[indexOf(row, column)]; }

void Screen::set(int row, int column, const Cell& cell) {
  cells_[indexOf(row, column)] = cell;
  ++revision_;
}

void Screen::fill(const Cell& cell) {
  cells_.fill(cell);
  ++revision_;
}

void Screen::scrollTextWindow(const Cell& blank) {
  constexpr auto kRowCells = static_cast<std::ptrdiff_t>(kColumns);
  const auto textWindowEnd = cells_.begin() + 24 * kRowCells;
  std::copy(cells_.begin() + kRowCells, textWindowEnd, cells_.begin());
  std::fill(textWindowEnd - kRowCells, textWindowEnd, blank);
  ++revision_;
}

void Screen::placeCursor(int row, int column) {
  assert(row >= 1 && row <= kRows && column >= 1 && column <= kColumns);
  cursorRow_ = row;
  cursorColumn_ = column;
  ++revision_;
}

void Screen::markCursor(CursorMark mark) {
  cursorMark_ = mark;
  ++revision_;
}

}  // namespace zandorix

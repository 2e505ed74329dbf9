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

const Cell& Screen::at(int row, int column) const {
  return cells_[indexOf(row, column)];
}

void Screen::set(int row, int column, const Cell& cell) {
  cells_[indexOf(row, column)] = cell;
  ++revision_;
}

void Screen::setRun(int row, int column, std::string_view codes, Cell attribute) {
  assert(column + static_cast<int>(codes.size()) - 1 <= kColumns);
  // The attribute is a copy, so the compiler need not read it again after
  // every cell written.
  auto cell = cells_.begin() + static_cast<std::ptrdiff_t>(indexOf(row, column));
  for (const char code : codes) {
    attribute.code = static_cast<std::uint8_t>(code);
    *cell++ = attribute;
  }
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

void Screen::markCursor(CursorMark mark) {
  cursorMark_ = mark;
  ++revision_;
}

}  // namespace zandorix

// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "console/screen.hpp"

#include <algorithm>
#include <cassert>

namespace zandorix {

std::size_t Screen::indexOf(int row, int column) {
  return static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1);
}

const Cell& Screen::at(int row, int column) const {
  assert(contains(row, column));
  return contains(row, column) ? cells_[indexOf(row, column)] : kOffScreen;
}

void Screen::set(int row, int column, const Cell& cell) {
  assert(contains(row, column) && hasCellColours(cell));
  if (!contains(row, column) || !hasCellColours(cell)) {
    return;
  }
  cells_[indexOf(row, column)] = cell;
  ++revision_;
}

void Screen::setRun(int row, int column, std::string_view codes, Cell attribute) {
  const int lastColumn = column + static_cast<int>(codes.size()) - 1;
  assert(contains(row, column) && lastColumn <= kColumns && hasCellColours(attribute));
  if (!contains(row, column) || lastColumn > kColumns || !hasCellColours(attribute)) {
    return;
  }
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
  assert(hasCellColours(cell));
  if (!hasCellColours(cell)) {
    return;
  }
  cells_.fill(cell);
  ++revision_;
}

void Screen::scrollTextWindow(const Cell& blank) {
  assert(hasCellColours(blank));
  if (!hasCellColours(blank)) {
    return;
  }
  constexpr auto kRowCells = static_cast<std::ptrdiff_t>(kColumns);
  const auto textWindowEnd = cells_.begin() + 24 * kRowCells;
  std::copy(cells_.begin() + kRowCells, textWindowEnd, cells_.begin());
  std::fill(textWindowEnd - kRowCells, textWindowEnd, blank);
  ++revision_;
}

void Screen::placeCursor(int row, int column) {
  assert(contains(row, column));
  if (!contains(row, column)) {
    return;
  }
  cursorRow_ = row;
  cursorColumn_ = column;
  ++revision_;
}

void Screen::markCursor(CursorMark mark) {
  cursorMark_ = mark;
  ++revision_;
}

bool anyBlinking(const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      if (screen.at(row, column).blink) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace zandorix

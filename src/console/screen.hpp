// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string_view>

namespace zandorix {

// One character cell of the text screen: a code page 437 character and its
// attribute (foreground 0-15, background 0-7, blink).
struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool blink = false;

  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

// How the cursor is marked on screen; only the line entry shows it.
enum class CursorMark : std::uint8_t {
  hidden,
  underline,  // overwrite mode
  lowerHalf,  // insert mode
};

// The 80 x 25 text screen: the truth of what the player sees. Backends only
// present it. Rows and columns are 1-based, as the game counts them.
//
// A position off the screen or a cell colour out of range is a programming
// error, which the game never makes. A debug build stops at an assert; a
// release build refuses the call: a write leaves the screen and the cursor as
// they were, and a read off the screen gives a blank cell. Nothing is ever
// written outside the cells, and no colour a backend looks up can be out of
// its table.
class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  static constexpr bool contains(int row, int column) {
    return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
  }
  static constexpr bool hasCellColours(const Cell& cell) { return cell.foreground <= 15 && cell.background <= 7; }

  const Cell& at(int row, int column) const;
  void set(int row, int column, const Cell& cell);
  // The codes of `codes` from (row, column) on, all in the attribute of
  // `attribute`; the run must end on that row.
  void setRun(int row, int column, std::string_view codes, Cell attribute);
  void fill(const Cell& cell);
  // Moves rows 1 to 24 up by one; row 24 becomes `blank`. Row 25 stays.
  void scrollTextWindow(const Cell& blank);

  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  CursorMark cursorMark() const { return cursorMark_; }
  void placeCursor(int row, int column);
  void markCursor(CursorMark mark);

  // Grows with every change, so a backend can tell whether to present again.
  std::uint64_t revision() const { return revision_; }

 private:
  static std::size_t indexOf(int row, int column);

  static constexpr Cell kOffScreen{};

  std::array<Cell, static_cast<std::size_t>(kRows* kColumns)> cells_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  CursorMark cursorMark_ = CursorMark::hidden;
  std::uint64_t revision_ = 0;
};

// Whether any cell of `screen` blinks: only then does the blink's rhythm
// change what a backend shows.
bool anyBlinking(const Screen& screen);

}  // namespace zandorix

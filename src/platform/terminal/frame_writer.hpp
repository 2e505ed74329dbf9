// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zandorix {

// A cell as the terminal is to show it: its glyph, its VGA colours and the
// attributes chosen for the terminal's colour depth.
struct ShownCell {
  char32_t glyph = U' ';
  std::uint8_t foreground = 7;  // 0 to 15
  std::uint8_t background = 0;  // 0 to 7
  bool bold = false;
  bool reverse = false;

  friend bool operator==(const ShownCell&, const ShownCell&) = default;
};

// The whole terminal's worth of cells, row by row, and the cursor; rows and
// columns from 0, as the terminal counts them.
struct Picture {
  int rows = 0;
  int columns = 0;
  std::vector<ShownCell> cells;
  bool cursorShown = false;
  int cursorRow = 0;
  int cursorColumn = 0;

  // All blank cells, black, the cursor hidden.
  void reset(int rowCount, int columnCount);
  ShownCell& at(int row, int column) { return cells[index(row, column)]; }
  const ShownCell& at(int row, int column) const { return cells[index(row, column)]; }

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
  }
};

// The control strings of a terminal, taken from its terminfo entry.
struct TerminalControls {
  // By VGA colour; empty strings where the terminal shows no colours.
  std::array<std::string, 16> foreground;
  std::array<std::string, 8> background;
  std::string bold;
  std::string reverse;
  std::string attributesOff;  // also gives the terminal's default colours back
  std::string showCursor;
  std::string hideCursor;
  // With automatic margins but no eaten newline, writing the bottom-right
  // cell scrolls the screen: the margins go off around that cell, and where
  // they cannot, the cell is left alone.
  bool bottomRightScrolls = false;
  std::string autoMarginsOff;
  std::string autoMarginsOn;
  std::function<std::string(int row, int column)> moveTo;
  // Empty where the terminal has no such move.
  std::function<std::string(int columns)> moveRight;
};

// Turns the picture the terminal shows into the next one with the fewest
// bytes it can find: only the cells that look different are written, the
// cursor goes there by an absolute move, a move to the right or by writing
// the cells in between again (whichever is shortest), and each colour and
// attribute is sent only when it differs from the one in force. It never
// erases, scrolls, inserts or deletes, so between two pictures every cell
// shows either its old or its new look. The attributes carry over from one
// picture to the next.
class FrameWriter {
 public:
  explicit FrameWriter(TerminalControls controls);

  // The bytes that turn what the terminal shows into `next`. They are taken
  // as sent: where they do not reach the terminal, call forget().
  std::string update(const Picture& next);
  // Nothing is known of what the terminal shows (a new or resized terminal,
  // taken back after a stop, a failed write): the next update writes every
  // cell and sends every attribute.
  void forget();

 private:
  void moveCursor(std::string& bytes, int row, int column);
  void setRendition(std::string& bytes, const ShownCell& cell);
  // Whether writing `cell` again with the attributes in force changes nothing.
  bool rendersAsIs(const ShownCell& cell) const;
  void writeCell(std::string& bytes, int row, int column, const ShownCell& cell);

  TerminalControls controls_;
  Picture shown_;
  bool pictureKnown_ = false;
  // The attributes in force; colours -1 where unknown.
  bool renditionKnown_ = false;
  int foreground_ = -1;
  int background_ = -1;
  bool bold_ = false;
  bool reverse_ = false;
  // -1 where unknown, such as after writing the last column.
  int cursorRow_ = -1;
  int cursorColumn_ = -1;
  int cursorVisible_ = -1;  // 0 or 1; -1 unknown
};

}  // namespace zandorix

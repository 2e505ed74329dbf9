// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/frame_writer.hpp"

#include <utility>

#include "console/cp437.hpp"

namespace zandorix {
namespace {

// A blank in normal video shows only its background: its foreground and
// boldness are the terminal's business.
bool showsForeground(const ShownCell& cell) {
  return cell.glyph != U' ' || cell.reverse;
}

bool looksAlike(const ShownCell& left, const ShownCell& right) {
  if (left.glyph != right.glyph || left.background != right.background || left.reverse != right.reverse) {
    return false;
  }
  return !showsForeground(left) || (left.foreground == right.foreground && left.bold == right.bold);
}

}  // namespace

void Picture::reset(int rowCount, int columnCount) {
  rows = rowCount;
  columns = columnCount;
  cells.assign(static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(columnCount), ShownCell{});
  cursorShown = false;
  cursorRow = 0;
  cursorColumn = 0;
}

FrameWriter::FrameWriter(TerminalControls controls) : controls_(std::move(controls)) {}

void FrameWriter::forget() {
  pictureKnown_ = false;
  renditionKnown_ = false;
  cursorRow_ = -1;
  cursorColumn_ = -1;
  cursorVisible_ = -1;
}

std::string FrameWriter::update(const Picture& next) {
  std::string bytes;
  const bool everyCell = !pictureKnown_ || shown_.rows != next.rows || shown_.columns != next.columns;
  if (everyCell) {
    shown_.reset(next.rows, next.columns);
  }
  // Hidden first, so that it is not seen going from cell to cell.
  if (!next.cursorShown && cursorVisible_ != 0) {
    bytes += controls_.hideCursor;
    cursorVisible_ = 0;
  }
  for (int row = 0; row < next.rows; ++row) {
    for (int column = 0; column < next.columns; ++column) {
      const ShownCell& cell = next.at(row, column);
      if (everyCell || !looksAlike(shown_.at(row, column), cell)) {
        writeCell(bytes, row, column, cell);
      }
    }
  }
  if (next.cursorShown) {
    moveCursor(bytes, next.cursorRow, next.cursorColumn);
    if (cursorVisible_ != 1) {
      bytes += controls_.showCursor;
      cursorVisible_ = 1;
    }
  }
  pictureKnown_ = true;
  return bytes;
}

void FrameWriter::writeCell(std::string& bytes, int row, int column, const ShownCell& cell) {
  const bool bottomRight = row == shown_.rows - 1 && column == shown_.columns - 1;
  const bool marginsInTheWay = bottomRight && controls_.bottomRightScrolls;
  if (marginsInTheWay && (controls_.autoMarginsOff.empty() || controls_.autoMarginsOn.empty())) {
    return;
  }
  moveCursor(bytes, row, column);
  setRendition(bytes, cell);
  if (marginsInTheWay) {
    bytes += controls_.autoMarginsOff;
  }
  bytes += utf8(cell.glyph);
  if (marginsInTheWay) {
    bytes += controls_.autoMarginsOn;
  }
  shown_.at(row, column) = cell;
  // After the last column the terminal waits to wrap: where it stands then
  // differs from one terminal to another.
  cursorColumn_ = column + 1 < shown_.columns ? column + 1 : -1;
  cursorRow_ = cursorColumn_ < 0 ? -1 : row;
}

void FrameWriter::moveCursor(std::string& bytes, int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) {
    return;
  }
  std::string best = controls_.moveTo(row, column);
  if (row == cursorRow_ && cursorColumn_ >= 0 && column > cursorColumn_) {
    if (controls_.moveRight) {
      std::string right = controls_.moveRight(column - cursorColumn_);
      if (!right.empty() && right.size() < best.size()) {
        best = std::move(right);
      }
    }
    // The cells on the way are those the terminal shows already.
    std::string through;
    bool shorter = true;
    for (int passed = cursorColumn_; passed < column && shorter; ++passed) {
      const ShownCell& cell = shown_.at(row, passed);
      through += utf8(cell.glyph);
      shorter = rendersAsIs(cell) && through.size() < best.size();
    }
    if (shorter) {
      best = std::move(through);
    }
  }
  bytes += best;
  cursorRow_ = row;
  cursorColumn_ = column;
}

bool FrameWriter::rendersAsIs(const ShownCell& cell) const {
  if (!renditionKnown_ || background_ != cell.background || reverse_ != cell.reverse) {
    return false;
  }
  return !showsForeground(cell) || (foreground_ == cell.foreground && bold_ == cell.bold);
}

void FrameWriter::setRendition(std::string& bytes, const ShownCell& cell) {
  const bool foregroundShown = showsForeground(cell);
  const bool bold = foregroundShown ? cell.bold : renditionKnown_ && bold_;
  // Bold and reverse go off only all together, colours with them.
  if (!renditionKnown_ || (bold_ && !bold) || (reverse_ && !cell.reverse)) {
    bytes += controls_.attributesOff;
    renditionKnown_ = true;
    bold_ = false;
    reverse_ = false;
    foreground_ = -1;
    background_ = -1;
  }
  if (bold && !bold_) {
    bytes += controls_.bold;
    bold_ = true;
  }
  if (cell.reverse && !reverse_) {
    bytes += controls_.reverse;
    reverse_ = true;
  }
  if (background_ != cell.background) {
    bytes += controls_.background[cell.background];
    background_ = cell.background;
  }
  if (foregroundShown && foreground_ != cell.foreground) {
    bytes += controls_.foreground[cell.foreground];
    foreground_ = cell.foreground;
  }
}

}  // namespace zandorix

// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/terminal/terminal_picture.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "console/cp437.hpp"

namespace zandorix {

void TerminalPicture::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  placement_ = placeScreen(rows, columns);
}

const Picture& TerminalPicture::draw(const Screen& screen, bool blinkShown) {
  // The margins around a screen smaller than the terminal are black.
  picture_.reset(rows_, columns_);
  if (placement_.fits) {
    drawScreen(screen, blinkShown);
  } else {
    drawNotice();
  }
  return picture_;
}

std::string TerminalPicture::cursorShapeChange(CursorMark mark) {
  if (mark == CursorMark::hidden || mark == cursorShape_) {
    return {};  // the shape of a hidden cursor does not matter
  }
  cursorShape_ = mark;
  if (steady_) {
    return mark == CursorMark::underline ? style_.steadyUnderlineCursorBytes : style_.steadyBlockCursorBytes;
  }
  return mark == CursorMark::underline ? style_.underlineCursorBytes : style_.blockCursorBytes;
}

ShownCell TerminalPicture::shownCell(char32_t glyph, int foreground, int background) const {
  ShownCell cell{glyph, static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background), false, false};
  if (!style_.colours) {
    // Without colours, light panels in reverse.
    cell.foreground = 7;
    cell.background = 0;
    cell.reverse = background != 0;
  } else if (style_.depth == ColourDepth::ansi8) {
    cell.bold = terminalColour(foreground, style_.depth).bold;
  }
  return cell;
}

void TerminalPicture::drawScreen(const Screen& screen, bool blinkShown) {
  for (int row = 1; row <= placement_.rowsShown; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      const bool hidden = cell.blink && !blinkShown;
      const std::uint8_t code = hidden ? std::uint8_t{' '} : cell.code;
      picture_.at(placement_.top + row - 1, placement_.left + column - 1) =
          shownCell(cp437ToUnicode(code), cell.foreground, cell.background);
    }
  }
  const CursorMark mark = screen.cursorMark();
  picture_.cursorShown = mark != CursorMark::hidden && screen.cursorRow() <= placement_.rowsShown;
  picture_.cursorRow = placement_.top + screen.cursorRow() - 1;
  picture_.cursorColumn = placement_.left + screen.cursorColumn() - 1;
}

void TerminalPicture::drawNotice() {
  const std::array<std::string, 3> notice = {
      "ZANDORIX needs a terminal of 80 x 25",
      "(80 x 24 will do); this one is " + std::to_string(columns_) + " x " + std::to_string(rows_) + ".",
      "Please make it larger.",
  };
  const int top = std::max(0, (rows_ - static_cast<int>(notice.size())) / 2);
  for (std::size_t index = 0; index < notice.size(); ++index) {
    const int row = top + static_cast<int>(index);
    const int width = static_cast<int>(notice[index].size());
    const int left = std::max(0, (columns_ - width) / 2);
    for (int offset = 0; offset < width && row < rows_ && left + offset < columns_; ++offset) {
      const auto character = static_cast<unsigned char>(notice[index][static_cast<std::size_t>(offset)]);
      picture_.at(row, left + offset) = shownCell(character, 15, 0);
    }
  }
}

}  // namespace zandorix

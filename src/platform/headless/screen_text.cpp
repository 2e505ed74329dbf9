// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/headless/screen_text.hpp"

#include "console/cp437.hpp"

namespace zandorix {

std::string codesAt(const Screen& screen, int row, int column, int count) {
  std::string codes;
  for (int offset = 0; offset < count && column + offset <= Screen::kColumns; ++offset) {
    codes.push_back(static_cast<char>(screen.at(row, column + offset).code));
  }
  return codes;
}

std::string screenPicture(const Screen& screen) {
  std::string picture;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      picture += utf8(cp437ToUnicode(screen.at(row, column).code));
    }
    picture += '\n';
  }
  return picture;
}

std::string attributePicture(const Screen& screen) {
  // Two characters a cell: foreground as a hex digit, then the background
  // as a digit, or as a letter a-h for 0-7 when the cell blinks.
  std::string picture;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      picture += "0123456789abcdef"[cell.foreground];
      picture += static_cast<char>((cell.blink ? 'a' : '0') + cell.background);
    }
    picture += '\n';
  }
  return picture;
}

}  // namespace zandorix

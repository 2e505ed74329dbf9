// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/headless/screen_text.hpp"

#include "console/cp437.hpp"

namespace zandorix {

std::string rowPicture(const Screen& screen, int row) {
  std::string picture;
  for (int column = 1; column <= Screen::kColumns; ++column) {
    picture += utf8(cp437ToUnicode(screen.at(row, column).code));
  }
  return picture;
}

std::string rowAttributes(const Screen& screen, int row) {
  std::string attributes;
  for (int column = 1; column <= Screen::kColumns; ++column) {
    const Cell& cell = screen.at(row, column);
    attributes += "0123456789abcdef"[cell.foreground];
    attributes += static_cast<char>((cell.blink ? 'a' : '0') + cell.background);
  }
  return attributes;
}

}  // namespace zandorix

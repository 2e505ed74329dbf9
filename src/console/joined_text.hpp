// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zandorix {

// One text of its pieces in order: a row of box glyphs, runs and words,
// written as a screen's table gives it.
inline std::string joinedText(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) {
    text += piece;
  }
  return text;
}

}  // namespace zandorix

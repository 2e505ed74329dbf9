// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <string>
#include <string_view>

#include "console/box_glyphs.hpp"

namespace zandorix {

// One row of a banner in block letters: every '#' of the pattern becomes a
// cell of dark shade, every other character stays as it is.
inline std::string bannerText(std::string_view pattern) {
  std::string text(pattern);
  for (char& cell : text) {
    if (cell == '#') {
      cell = static_cast<char>(glyph::kDarkShade);
    }
  }
  return text;
}

}  // namespace zandorix

// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/pixels/picture_rect.hpp"

#include <algorithm>
#include <cstdint>

namespace zandorix {

PictureRect pictureRectIn(int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) {
    return {};
  }
  const int scale = std::min(areaWidth / kShownWidth, areaHeight / kShownHeight);
  int width = kShownWidth * scale;
  int height = kShownHeight * scale;
  if (scale == 0) {
    // Smaller than the base: the 4:3 shape as large as it goes, in 64-bit
    // arithmetic so that no size overflows.
    const auto wide = static_cast<std::int64_t>(areaWidth) * 3;
    const auto tall = static_cast<std::int64_t>(areaHeight) * 4;
    width = static_cast<int>(std::min(wide, tall) / 3);
    height = static_cast<int>(std::min(wide, tall) / 4);
  }
  return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

int openingScale(int usableWidth, int usableHeight) {
  return std::max(1, std::min(usableWidth / kShownWidth, usableHeight / kShownHeight));
}

}  // namespace zandorix

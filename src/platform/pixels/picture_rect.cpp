// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/pixels/picture_rect.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/pixels/pixel_picture.hpp"

namespace zandorix {
namespace {

// The largest 4:3 rectangle that fits, centred: in 64-bit arithmetic so that
// no size overflows.
PictureRect largestFourByThree(int areaWidth, int areaHeight) {
  const auto wide = static_cast<std::int64_t>(areaWidth) * 3;
  const auto tall = static_cast<std::int64_t>(areaHeight) * 4;
  const auto width = static_cast<int>(std::min(wide, tall) / 3);
  const auto height = static_cast<int>(std::min(wide, tall) / 4);
  return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height};
}

// The whole number nearest to shown / base, at least 1.
int nearestPrescale(int shown, int base) {
  return std::max(
      1, static_cast<int>((static_cast<std::int64_t>(shown) * 2 + base) / (2 * static_cast<std::int64_t>(base))));
}

}  // namespace

PicturePlan picturePlanIn(int roomWidth, int roomHeight) {
  if (roomWidth <= 0 || roomHeight <= 0) {
    return {};
  }
  const PictureRect largest = largestFourByThree(roomWidth, roomHeight);
  const int scale = std::min(roomWidth / kShownWidth, roomHeight / kShownHeight);
  if (scale >= 1 && static_cast<std::int64_t>(kShownWidth) * scale * 100 >=
                        static_cast<std::int64_t>(largest.width) * kWholeScaleLeastFillPercent) {
    const int width = kShownWidth * scale;
    const int height = kShownHeight * scale;
    return {{(roomWidth - width) / 2, (roomHeight - height) / 2, width, height}, PictureScaling::wholeNumber};
  }
  return {largest, PictureScaling::sharpBilinear, nearestPrescale(largest.width, PixelPicture::kWidth),
          nearestPrescale(largest.height, PixelPicture::kHeight)};
}

int openingScale(int usableWidth, int usableHeight) {
  return std::max(1, std::min(usableWidth / kShownWidth, usableHeight / kShownHeight));
}

}  // namespace zandorix

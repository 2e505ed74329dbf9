// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zandorix {

// The picture of the VGA text screen: 80 x 25 cells of 9 x 16 pixels, each
// pixel 0xRRGGBB, row by row from the top left.
struct PixelPicture {
  static constexpr int kCellWidth = 9;
  static constexpr int kCellHeight = 16;
  static constexpr int kWidth = 80 * kCellWidth;
  static constexpr int kHeight = 25 * kCellHeight;
  static constexpr std::size_t kPixelCount = std::size_t{kWidth} * kHeight;

  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kPixelCount);

  std::uint32_t at(int x, int y) const { return pixels[indexOf(x, y)]; }
  std::uint32_t& at(int x, int y) { return pixels[indexOf(x, y)]; }

  static std::size_t indexOf(int x, int y) {
    return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
  }
};

// The same picture as the numbers of its colours in the VGA palette (0-15),
// a byte a pixel: as a GIF holds it, a quarter of the memory to draw and compare.
struct PalettePicture {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(PixelPicture::kPixelCount);

  std::uint8_t at(int x, int y) const { return pixels[PixelPicture::indexOf(x, y)]; }
  std::uint8_t& at(int x, int y) { return pixels[PixelPicture::indexOf(x, y)]; }

  friend bool operator==(const PalettePicture&, const PalettePicture&) = default;
};

}  // namespace zandorix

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
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 400;

  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth * kHeight));

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }
};

}  // namespace zandorix

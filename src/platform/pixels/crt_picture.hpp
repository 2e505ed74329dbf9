// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/pixels/pixel_picture.hpp"

namespace zandorix {

// A picture as shown on the screen, `width` x `height` pixels 0xRRGGBB, row by row.
struct ShownPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// The CRT look: the VGA picture drawn at the size it is shown at (its target in a window or a page),
// with the monitor's scanlines and a soft horizontal glow of each lit pixel. Keeps its tables for the
// last size asked for, so that drawing at the same size again costs no set-up.
class CrtPainter {
 public:
  // How much of a lit pixel's light spills into the pixels beside it on
  // its line, in 256ths. A third at most: the VGA's primaries are 0, 0x55,
  // 0xAA or 0xFF, so a spill of a third of 0xFF lights only a primary that
  // is dark, and every lit pixel keeps its own colour.
  static constexpr int kGlow = 72;

  // Draws `vga` into `out` at `width` x `height` (a side less than 1 gives
  // an empty picture).
  void paint(const PixelPicture& vga, int width, int height, ShownPicture& out);

 private:
  // The source pixels (or lines) an output pixel (or row) is mixed from:
  // `count` of them from `first`, their weights in 256ths from `weight`
  // in the table's weights.
  struct Taps {
    int first = 0;
    int count = 0;
    int weight = 0;
  };
  struct TapTable {
    std::vector<Taps> taps;
    std::vector<std::uint16_t> weights;
  };

  void prepare(int width, int height);
  // Each line of `vga` with its glow, into glowed_.
  void glow(const PixelPicture& vga);
  // The glowed lines of a row mixed by their weights, into mixed_.
  void mixLines(const Taps& row, const std::uint16_t* weights);
  // A line of 720 pixels widened to the shown width.
  void widen(const std::uint32_t* line, std::uint32_t* shown) const;

  int width_ = 0;
  int height_ = 0;
  TapTable columns_;
  TapTable rows_;
  int repeat_ = 0;        // the times each source pixel is shown across, when a whole number
  bool twoTaps_ = false;  // each shown pixel mixed from two source pixels at most
  // Then each shown pixel's left source pixel and its weight.
  std::vector<int> seamFirsts_;
  std::vector<std::uint16_t> seamWeights_;
  std::vector<std::uint32_t> glowed_ = std::vector<std::uint32_t>(PixelPicture::kPixelCount);
  std::vector<std::uint32_t> mixed_ = std::vector<std::uint32_t>(PixelPicture::kWidth);
  // A row's sums while it is mixed, a primary at a time.
  std::vector<std::uint16_t> sums_ = std::vector<std::uint16_t>(std::size_t{PixelPicture::kWidth} * 4);
};

}  // namespace zandorix

// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/pixels/crt_picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace zandorix {
namespace {

constexpr int kLines = PixelPicture::kHeight;
constexpr int kSourceWidth = PixelPicture::kWidth;
constexpr int kWhole = 256;  // a weight of one, in 256ths

// The beam's brightness across its line, top (0) to bottom (1), at full
// depth: rising from the line's top edge to its brightest through its
// upper middle, then falling away into the dark gap at its bottom, before
// the next line's beam. The middle of the line is the colour at its full.
constexpr double kTopEdge = 0.8;
constexpr double kGap = 0.3;
constexpr double kRiseEnd = 0.2;
constexpr double kFallStart = 0.6;

double easeOf(double part) {
  return 0.5 * (1.0 - std::cos(std::numbers::pi * part));
}

double beamAt(double across) {
  if (across < kRiseEnd) {
    return kTopEdge + (1.0 - kTopEdge) * easeOf(across / kRiseEnd);
  }
  if (across < kFallStart) {
    return 1.0;
  }
  return 1.0 - (1.0 - kGap) * easeOf((across - kFallStart) / (1.0 - kFallStart));
}

// How deep the gaps between the lines are at `rows` rows, 0 (none) to 1
// (the beam's own): full where a line has two rows or more; with fewer they
// fade, to nothing at one row a line, where a row can show a line only
// whole and a gap would dim or blot it out (legibility first).
double depthFor(int rows) {
  return std::clamp(static_cast<double>(rows) / kLines - 1.0, 0.0, 1.0);
}

// The beam's light summed from its top to `across` (0-1) of its line, at
// scanline depth `depth`: a table of the running sum, read between points.
class BeamIntegral {
 public:
  explicit BeamIntegral(double depth) {
    sums_[0] = 0.0;
    for (std::size_t i = 1; i < sums_.size(); ++i) {
      const double middle = (static_cast<double>(i) - 0.5) / kSteps;
      sums_[i] = sums_[i - 1] + (1.0 - depth * (1.0 - beamAt(middle))) / kSteps;
    }
  }
  double upTo(double across) const {
    const double at = std::clamp(across, 0.0, 1.0) * kSteps;
    const auto below = std::min(static_cast<std::size_t>(at), kSteps - 1);
    const double part = at - static_cast<double>(below);
    return sums_[below] + part * (sums_[below + 1] - sums_[below]);
  }

 private:
  static constexpr std::size_t kSteps = 1024;
  std::array<double, kSteps + 1> sums_{};
};

// Weights in 256ths from shares of one that sum to at most `total`: the
// running sum rounded, each weight the step it takes, so that they add up to
// the total rounded however many there are.
void addWeights(const std::vector<double>& shares, double total, std::vector<std::uint16_t>& weights) {
  double sum = 0.0;
  long rounded = 0;
  for (const double share : shares) {
    sum += share;
    const long next = std::lround(std::min(sum, total) * kWhole);
    weights.push_back(static_cast<std::uint16_t>(std::max(next - rounded, 0L)));
    rounded = std::max(next, rounded);
  }
}

// Each of `shown` pixels in a row mixed from the `source` pixels under it,
// each by the share of it they cover: a pixel shown whole is its own, only
// where a seam falls inside a shown pixel do two mix.
void areaTaps(int source, int shown, std::vector<std::uint16_t>& weights, std::vector<int>& firsts,
              std::vector<int>& counts) {
  std::vector<double> shares;
  for (int i = 0; i < shown; ++i) {
    // In units of 1 / (source * shown): shown pixel i covers [i * source,
    // (i + 1) * source), source pixel j covers [j * shown, (j + 1) * shown).
    const long long from = static_cast<long long>(i) * source;
    const long long to = from + source;
    const int first = static_cast<int>(from / shown);
    const int last = static_cast<int>((to - 1) / shown);
    shares.clear();
    for (int j = first; j <= last; ++j) {
      const long long overlap = std::min<long long>(to, (j + 1LL) * shown) - std::max<long long>(from, 1LL * j * shown);
      shares.push_back(static_cast<double>(overlap) / static_cast<double>(source));
    }
    firsts.push_back(first);
    counts.push_back(last - first + 1);
    addWeights(shares, 1.0, weights);
  }
}

// The packed channels of a pixel times a weight in 256ths, summed over
// several with weights adding up to at most 256: red and blue in one word,
// green in another, each channel with room for the sum.
struct Mix {
  std::uint32_t redBlue = 0;
  std::uint32_t green = 0;

  void add(std::uint32_t pixel, std::uint32_t weight) {
    redBlue += (pixel & 0xFF00FFU) * weight;
    green += (pixel & 0x00FF00U) * weight;
  }
  std::uint32_t pixel() const { return ((redBlue >> 8U) & 0xFF00FFU) | ((green >> 8U) & 0x00FF00U); }
};

}  // namespace

void CrtPainter::prepare(int width, int height) {
  width_ = width;
  height_ = height;

  columns_ = {};
  std::vector<int> firsts;
  std::vector<int> counts;
  areaTaps(kSourceWidth, width, columns_.weights, firsts, counts);
  for (std::size_t i = 0, weight = 0; i < firsts.size(); weight += static_cast<std::size_t>(counts[i]), ++i) {
    columns_.taps.push_back({firsts[i], counts[i], static_cast<int>(weight)});
  }
  repeat_ = width % kSourceWidth == 0 ? width / kSourceWidth : 0;
  twoTaps_ = std::all_of(counts.begin(), counts.end(), [](int count) { return count <= 2; });
  seamFirsts_.clear();
  seamWeights_.clear();
  if (twoTaps_) {
    for (const Taps& column : columns_.taps) {
      // A pixel whole has the next (or, at the right edge, itself) at no weight.
      seamFirsts_.push_back(std::min(column.first, kSourceWidth - 2));
      seamWeights_.push_back(
          column.first == kSourceWidth - 1 ? 0 : columns_.weights[static_cast<std::size_t>(column.weight)]);
    }
  }

  // Each row covers [y, y + 1) * kLines / height of the lines; each line
  // under it adds its beam's light over the part it covers. The rows are
  // then brightened together so that the brightest is a line's full colour.
  const BeamIntegral beam(depthFor(height));
  std::vector<std::vector<double>> shares(static_cast<std::size_t>(height));
  std::vector<int> rowFirsts;
  double brightest = 0.0;
  const double rowLength = static_cast<double>(kLines) / height;
  for (int y = 0; y < height; ++y) {
    const double from = y * rowLength;
    const double to = (y + 1) * rowLength;
    const int first = std::min(static_cast<int>(from), kLines - 1);
    const int last = std::min(static_cast<int>(std::ceil(to)) - 1, kLines - 1);
    auto& row = shares[static_cast<std::size_t>(y)];
    double sum = 0.0;
    for (int line = first; line <= last; ++line) {
      const double share = (beam.upTo(to - line) - beam.upTo(from - line)) / rowLength;
      row.push_back(share);
      sum += share;
    }
    rowFirsts.push_back(first);
    brightest = std::max(brightest, sum);
  }
  rows_ = {};
  for (int y = 0; y < height; ++y) {
    auto& row = shares[static_cast<std::size_t>(y)];
    double sum = 0.0;
    for (double& share : row) {
      share /= brightest;
      sum += share;
    }
    rows_.taps.push_back(
        {rowFirsts[static_cast<std::size_t>(y)], static_cast<int>(row.size()), static_cast<int>(rows_.weights.size())});
    addWeights(row, std::min(sum, 1.0), rows_.weights);
  }
}

void CrtPainter::glow(const PixelPicture& vga) {
  // Primary by primary, each a byte of the line read as bytes, whatever
  // their order in a pixel: the same sum for each, in wide steps.
  constexpr int kBytes = kSourceWidth * 4;
  const auto glowOf = [](std::uint8_t self, std::uint8_t left, std::uint8_t right) {
    const auto beside = static_cast<unsigned>(std::max(left, right));
    return std::max(self, static_cast<std::uint8_t>((beside * kGlow) >> 8U));
  };
  for (int y = 0; y < kLines; ++y) {
    const auto* line = reinterpret_cast<const std::uint8_t*>(&vga.pixels[PixelPicture::indexOf(0, y)]);
    auto* glowed = reinterpret_cast<std::uint8_t*>(&glowed_[PixelPicture::indexOf(0, y)]);
    for (int b = 0; b < 4; ++b) {
      glowed[b] = glowOf(line[b], 0, line[b + 4]);
      glowed[kBytes - 4 + b] = glowOf(line[kBytes - 4 + b], line[kBytes - 8 + b], 0);
    }
    for (int b = 4; b < kBytes - 4; ++b) {
      glowed[b] = glowOf(line[b], line[b - 4], line[b + 4]);
    }
  }
}

void CrtPainter::mixLines(const Taps& row, const std::uint16_t* weights) {
  // Primary by primary as in the glow: a byte times a weight of at most 256,
  // summed with weights adding up to at most 256, fits 16 bits. (The
  // buffers are held in locals: stores of bytes may alias any member.)
  constexpr std::size_t kBytes = std::size_t{kSourceWidth} * 4;
  std::uint16_t* sums = sums_.data();
  const auto* line = reinterpret_cast<const std::uint8_t*>(&glowed_[PixelPicture::indexOf(0, row.first)]);
  const std::uint16_t first = weights[0];
  for (std::size_t b = 0; b < kBytes; ++b) {
    sums[b] = static_cast<std::uint16_t>(line[b] * first);
  }
  for (int tap = 1; tap < row.count; ++tap) {
    line = reinterpret_cast<const std::uint8_t*>(&glowed_[PixelPicture::indexOf(0, row.first + tap)]);
    const std::uint16_t weight = weights[tap];
    for (std::size_t b = 0; b < kBytes; ++b) {
      sums[b] = static_cast<std::uint16_t>(sums[b] + line[b] * weight);
    }
  }
  auto* mixed = reinterpret_cast<std::uint8_t*>(mixed_.data());
  for (std::size_t b = 0; b < kBytes; ++b) {
    mixed[b] = static_cast<std::uint8_t>(sums[b] >> 8U);
  }
}

void CrtPainter::widen(const std::uint32_t* line, std::uint32_t* shown) const {
  if (repeat_ == 1) {
    std::copy_n(line, kSourceWidth, shown);
  } else if (repeat_ == 2) {
    // The window's usual double size, spelt out so that it is copied in wide steps.
    for (std::ptrdiff_t x = 0; x < kSourceWidth; ++x) {
      shown[2 * x] = line[x];
      shown[2 * x + 1] = line[x];
    }
  } else if (repeat_ > 2) {
    for (int x = 0; x < kSourceWidth; ++x) {
      std::fill_n(shown + static_cast<std::ptrdiff_t>(x) * repeat_, repeat_, line[x]);
    }
  } else if (twoTaps_) {
    // Each shown pixel at most on one seam: the source pixel at its left
    // with its weight, the next with the rest of a whole. Where both are
    // one colour, as mostly, that colour.
    const int* firsts = seamFirsts_.data();
    const std::uint16_t* weights = seamWeights_.data();
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t a = line[firsts[x]];
      const std::uint32_t b = line[firsts[x] + 1];
      const std::uint32_t weight = weights[x];
      const std::uint32_t redBlue = (a & 0xFF00FFU) * weight + (b & 0xFF00FFU) * (kWhole - weight);
      const std::uint32_t green = (a & 0x00FF00U) * weight + (b & 0x00FF00U) * (kWhole - weight);
      shown[x] = a == b ? a : ((redBlue >> 8U) & 0xFF00FFU) | ((green >> 8U) & 0x00FF00U);
    }
  } else {
    for (int x = 0; x < width_; ++x) {
      const Taps& column = columns_.taps[static_cast<std::size_t>(x)];
      const std::uint16_t* weights = &columns_.weights[static_cast<std::size_t>(column.weight)];
      Mix mix;
      for (int tap = 0; tap < column.count; ++tap) {
        mix.add(line[column.first + tap], weights[tap]);
      }
      shown[x] = mix.pixel();
    }
  }
}

void CrtPainter::paint(const PixelPicture& vga, int width, int height, ShownPicture& out) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (width == 0 || height == 0) {
    return;
  }
  if (width != width_ || height != height_) {
    prepare(width, height);
  }
  glow(vga);
  for (int y = 0; y < height; ++y) {
    const Taps& row = rows_.taps[static_cast<std::size_t>(y)];
    const std::uint16_t* weights = &rows_.weights[static_cast<std::size_t>(row.weight)];
    const std::uint32_t* line = mixed_.data();
    if (row.count == 1 && weights[0] == kWhole) {
      line = &glowed_[PixelPicture::indexOf(0, row.first)];
    } else {
      mixLines(row, weights);
    }
    widen(line, &out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)]);
  }
}

}  // namespace zandorix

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
  const auto glowOf = [](std::uint32_t self, std::uint32_t left, std::uint32_t right) {
    std::uint32_t glowed = 0;
    for (const unsigned shift : {0U, 8U, 16U}) {
      const std::uint32_t beside = std::max((left >> shift) & 0xFFU, (right >> shift) & 0xFFU);
      glowed |= std::max((self >> shift) & 0xFFU, (beside * kGlow) >> 8U) << shift;
    }
    return glowed;
  };
  for (int y = 0; y < kLines; ++y) {
    const std::uint32_t* line = &vga.pixels[PixelPicture::indexOf(0, y)];
    std::uint32_t* glowed = &glowed_[PixelPicture::indexOf(0, y)];
    glowed[0] = glowOf(line[0], 0, line[1]);
    for (int x = 1; x + 1 < kSourceWidth; ++x) {
      glowed[x] = glowOf(line[x], line[x - 1], line[x + 1]);
    }
    glowed[kSourceWidth - 1] = glowOf(line[kSourceWidth - 1], line[kSourceWidth - 2], 0);
  }
}

void CrtPainter::mixLines(const Taps& row, const std::uint16_t* weights) {
  const std::uint32_t* line = &glowed_[PixelPicture::indexOf(0, row.first)];
  const std::uint32_t first = weights[0];
  for (int x = 0; x < kSourceWidth; ++x) {
    redBlue_[static_cast<std::size_t>(x)] = (line[x] & 0xFF00FFU) * first;
    green_[static_cast<std::size_t>(x)] = (line[x] & 0x00FF00U) * first;
  }
  for (int tap = 1; tap < row.count; ++tap) {
    line = &glowed_[PixelPicture::indexOf(0, row.first + tap)];
    const std::uint32_t weight = weights[tap];
    for (int x = 0; x < kSourceWidth; ++x) {
      redBlue_[static_cast<std::size_t>(x)] += (line[x] & 0xFF00FFU) * weight;
      green_[static_cast<std::size_t>(x)] += (line[x] & 0x00FF00U) * weight;
    }
  }
  for (int x = 0; x < kSourceWidth; ++x) {
    mixed_[static_cast<std::size_t>(x)] = ((redBlue_[static_cast<std::size_t>(x)] >> 8U) & 0xFF00FFU) |
                                          ((green_[static_cast<std::size_t>(x)] >> 8U) & 0x00FF00U);
  }
}

void CrtPainter::widen(const std::uint32_t* line, std::uint32_t* shown) const {
  if (repeat_ == 1) {
    std::copy_n(line, kSourceWidth, shown);
  } else if (repeat_ == 2) {
    // The window's usual double size, spelt out so that it is copied in wide steps.
    for (int x = 0; x < kSourceWidth; ++x) {
      shown[2 * x] = line[x];
      shown[2 * x + 1] = line[x];
    }
  } else if (repeat_ > 2) {
    for (int x = 0; x < kSourceWidth; ++x) {
      std::fill_n(shown + static_cast<std::ptrdiff_t>(x) * repeat_, repeat_, line[x]);
    }
  } else if (twoTaps_) {
    // Each shown pixel at most on one seam: its two source pixels' weights
    // add up to a whole.
    for (int x = 0; x < width_; ++x) {
      const Taps& column = columns_.taps[static_cast<std::size_t>(x)];
      const std::uint32_t weight = columns_.weights[static_cast<std::size_t>(column.weight)];
      const std::uint32_t a = line[column.first];
      const std::uint32_t b = line[column.first + column.count - 1];
      const std::uint32_t redBlue = (a & 0xFF00FFU) * weight + (b & 0xFF00FFU) * (kWhole - weight);
      const std::uint32_t green = (a & 0x00FF00U) * weight + (b & 0x00FF00U) * (kWhole - weight);
      shown[x] = ((redBlue >> 8U) & 0xFF00FFU) | ((green >> 8U) & 0x00FF00U);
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

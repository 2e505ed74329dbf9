// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/band_limited_step.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zandorix {
namespace {

// Kaiser window shape: about 80 dB of stop band; with 32 taps the band from
// 20 kHz to 28 kHz is the transition, and only what lies above 24 kHz folds,
// landing above 20 kHz while it is still in that band.
constexpr double kKaiserBeta = 8.0;

// The series to where its terms no longer change the sum: for the window's
// arguments (up to kKaiserBeta) some 25 terms.
double besselI0(double x) {
  double sum = 1.0;
  double term = 1.0;
  for (int k = 1; term > sum * 1e-18; ++k) {
    const double factor = x / (2.0 * k);
    term *= factor * factor;
    sum += term;
  }
  return sum;
}

// The windowed sinc, cut off at half the sample rate, at t samples from its centre.
double impulse(double t, double halfWidth) {
  const double ratio = t / halfWidth;
  if (std::abs(ratio) >= 1.0) {
    return 0.0;
  }
  static const double windowPeak = besselI0(kKaiserBeta);
  const double window = besselI0(kKaiserBeta * std::sqrt(1.0 - ratio * ratio)) / windowPeak;
  const double sinc = t == 0.0 ? 1.0 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
  return sinc * window;
}

}  // namespace

const BandLimitedStep& BandLimitedStep::instance() {
  static const BandLimitedStep table;
  return table;
}

BandLimitedStep::BandLimitedStep() {
  // The integral of the impulse from its start, by Simpson's rule on a grid
  // of kPhases steps per sample, scaled to end at exactly 1. The game's sound
  // waits for this table, so each step's end serves as the next one's start.
  const int gridSteps = kTaps * kPhases;
  const double halfWidth = kHalfTaps;
  const double step = 1.0 / kPhases;
  std::vector<double> integral(static_cast<std::size_t>(gridSteps) + 1, 0.0);
  double atStart = impulse(-halfWidth, halfWidth);
  for (int k = 0; k < gridSteps; ++k) {
    const double a = -halfWidth + k * step;
    const double atEnd = impulse(a + step, halfWidth);
    const double area = (atStart + 4.0 * impulse(a + step / 2, halfWidth) + atEnd) * step / 6.0;
    integral[static_cast<std::size_t>(k) + 1] = integral[static_cast<std::size_t>(k)] + area;
    atStart = atEnd;
  }
  const double total = integral.back();
  for (int phase = 0; phase <= kPhases; ++phase) {
    for (int i = 0; i < kTaps; ++i) {
      const auto gridIndex = static_cast<std::size_t>(i) * kPhases + static_cast<std::size_t>(phase);
      smoothStep_[static_cast<std::size_t>(phase)][static_cast<std::size_t>(i)] =
          static_cast<float>(integral[gridIndex] / total);
    }
  }
}

void BandLimitedStep::corrections(double lagSamples, std::span<float, kTaps> out) const {
  const double position = lagSamples * kPhases;
  const int row = std::min(static_cast<int>(position), kPhases - 1);
  const auto weight = static_cast<float>(position - row);
  const auto& lower = smoothStep_[static_cast<std::size_t>(row)];
  const auto& upper = smoothStep_[static_cast<std::size_t>(row) + 1];
  // The ideal step is taken off separately: interpolating across its jump
  // would blur it. With the lag below one sample, it has risen from entry
  // kHalfTaps on.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float idealStep = i >= kHalfTaps ? 1.0F : 0.0F;
    out[i] = lower[i] + (upper[i] - lower[i]) * weight - idealStep;
  }
}

}  // namespace zandorix

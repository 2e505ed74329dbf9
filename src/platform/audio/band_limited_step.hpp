// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <span>

namespace zandorix {

// The correction that turns an ideal step of height 1 into a band-limited one
// (a Kaiser-windowed sinc, integrated): passes up to 20 kHz and removes what
// would fold back below 20 kHz at 48 kHz by about 80 dB or more. A square wave
// built of such steps has no audible mirror tones.
class BandLimitedStep {
 public:
  // The correction reaches this many samples either side of the step.
  static constexpr int kHalfTaps = 16;
  static constexpr int kTaps = 2 * kHalfTaps;

  // The table is built once, on first use; call it before real-time work.
  static const BandLimitedStep& instance();

  // The corrections to add at kTaps consecutive samples around a step: entry
  // i belongs to the sample i - kHalfTaps + lagSamples after the step, with
  // `lagSamples` from 0 to 1. Linear between table steps.
  void corrections(double lagSamples, std::span<float, kTaps> out) const;

 private:
  static constexpr int kPhases = 512;  // table steps per sample
  BandLimitedStep();

  // smoothStep_[phase][i]: the band-limited step at i - kHalfTaps + phase / kPhases.
  std::array<std::array<float, kTaps>, kPhases + 1> smoothStep_{};
};

}  // namespace zandorix

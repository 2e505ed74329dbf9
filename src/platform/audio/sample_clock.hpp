// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>

#include "console/game_time.hpp"

namespace zandorix {

// The speaker's sound is rendered at 48 kHz, mono, sample 0 at game time 0.
inline constexpr std::int64_t kSampleRateHz = 48'000;

// The sample nearest a moment of game time (halves round up). Every tone
// boundary falls on the sample nearest its period's start, so a tone of P
// periods spans the samples between the boundaries of its first period and of
// the period after its last.
constexpr std::int64_t sampleAt(GameTime time) {
  const std::int64_t scaled = time.count() * kSampleRateHz;
  return (scaled + kTimerInputHz / 2) / kTimerInputHz;
}

constexpr std::int64_t sampleAtPeriod(std::int64_t period) {
  return sampleAt(startOfPeriod(period));
}

// The frequency of a divisor's square wave; 0 for divisor 0.
constexpr double toneFrequencyHz(std::uint16_t divisor) {
  return divisor == 0 ? 0.0 : static_cast<double>(kTimerInputHz) / divisor;
}

// Divisors whose wave lies above 20 kHz (18, the silent tone's, among them)
// are not heard: they are rendered as silence.
inline constexpr double kHighestAudibleHz = 20'000.0;
constexpr bool audible(std::uint16_t divisor) {
  return divisor != 0 && toneFrequencyHz(divisor) <= kHighestAudibleHz;
}

}  // namespace zandorix

// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/bell_voice.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/audio/sample_clock.hpp"

namespace zandorix {
namespace {

// The beep is rendered in pieces of this many samples beside the speaker's.
constexpr std::size_t kPieceSamples = 256;

}  // namespace

void BellVoice::ring(GameTime time) {
  const std::int64_t period = periodAt(time);
  if (sampleAtPeriod(period) < synth_.soundEnd()) {
    return;
  }
  // A beep needs one place on the timeline, which holds it at once.
  synth_.add(ToneEvent{kDivisor, period, kPeriods});
}

void BellVoice::mixInto(std::span<std::int16_t> samples) {
  const auto count = static_cast<std::int64_t>(samples.size());
  if (synth_.soundEnd() <= synth_.position()) {
    // Nothing to sound: the wave would add only zeros.
    synth_.jumpTo(synth_.position() + count);
    return;
  }
  std::array<std::int16_t, kPieceSamples> piece{};
  while (!samples.empty()) {
    const std::size_t size = std::min(samples.size(), piece.size());
    const std::span<std::int16_t> bell(piece.data(), size);
    synth_.render(bell);
    for (std::size_t i = 0; i < size; ++i) {
      // Both voices stay at a fifth of full scale, so the sum never clips;
      // the bound only keeps that a certainty.
      const int sum = samples[i] + bell[i];
      samples[i] = static_cast<std::int16_t>(std::clamp(sum, int{std::numeric_limits<std::int16_t>::min()},
                                                        int{std::numeric_limits<std::int16_t>::max()}));
    }
    samples = samples.subspan(size);
  }
}

}  // namespace zandorix

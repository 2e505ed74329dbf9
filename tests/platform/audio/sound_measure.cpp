// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/sound_measure.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>

#include "platform/audio/speaker_synth.hpp"

namespace zandorix::sound_measure {

std::vector<std::int16_t> render(const std::vector<ToneEvent>& tones, std::int64_t sampleCount) {
  SpeakerSynth synth;
  for (const ToneEvent& tone : tones) {
    synth.add(tone);
  }
  std::vector<std::int16_t> samples(static_cast<std::size_t>(sampleCount));
  synth.render(samples);
  return samples;
}

double amplitudeAt(const std::vector<std::int16_t>& samples, std::int64_t first, std::int64_t count,
                   double frequencyHz) {
  // A Goertzel-style correlation with a Hann window, scaled so that a sine of
  // amplitude a gives a.
  double real = 0.0;
  double imaginary = 0.0;
  double windowSum = 0.0;
  for (std::int64_t n = 0; n < count; ++n) {
    const double window =
        0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(n) / static_cast<double>(count - 1));
    const double angle = 2.0 * std::numbers::pi * frequencyHz * static_cast<double>(n) / 48'000.0;
    const double value = samples[static_cast<std::size_t>(first + n)] * window;
    real += value * std::cos(angle);
    imaginary += value * std::sin(angle);
    windowSum += window;
  }
  return 2.0 * std::hypot(real, imaginary) / windowSum;
}

std::vector<double> zeroCrossings(const std::vector<std::int16_t>& samples, std::int64_t first, std::int64_t last) {
  std::vector<double> crossings;
  for (std::int64_t n = first; n + 1 < last; ++n) {
    const double a = samples[static_cast<std::size_t>(n)];
    const double b = samples[static_cast<std::size_t>(n + 1)];
    if ((a < 0.0 && b >= 0.0) || (a >= 0.0 && b < 0.0)) {
      crossings.push_back(static_cast<double>(n) + a / (a - b));
    }
  }
  return crossings;
}

double frequencyFromCrossings(const std::vector<std::int16_t>& samples, std::int64_t first, std::int64_t last,
                              std::int64_t sampleRateHz) {
  const std::vector<double> crossings = zeroCrossings(samples, first, last);
  if (crossings.size() < 2) {
    return 0.0;
  }
  const auto halfCycles = static_cast<double>(crossings.size() - 1);
  return halfCycles / 2.0 * static_cast<double>(sampleRateHz) / (crossings.back() - crossings.front());
}

int largestStep(const std::vector<std::int16_t>& samples, std::int64_t first, std::int64_t last) {
  int largest = 0;
  for (std::int64_t n = std::max<std::int64_t>(first, 1); n < last; ++n) {
    largest =
        std::max(largest, std::abs(samples[static_cast<std::size_t>(n)] - samples[static_cast<std::size_t>(n - 1)]));
  }
  return largest;
}

Span soundingSpan(const std::vector<std::int16_t>& samples) {
  const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
  if (first == samples.end()) {
    return {};
  }
  const auto last = std::find_if(samples.rbegin(), samples.rend(), [](std::int16_t s) { return s != 0; });
  return {first - samples.begin(), samples.rend() - last};
}

double decibels(double ratio) {
  return 20.0 * std::log10(ratio);
}

}  // namespace zandorix::sound_measure

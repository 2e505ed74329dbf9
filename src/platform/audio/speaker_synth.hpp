// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/platform.hpp"
#include "platform/audio/band_limited_step.hpp"
#include "platform/audio/tone_timeline.hpp"

namespace zandorix {

// Turns the speaker's timeline into 48 kHz mono 16-bit samples: a square wave
// of 1,193,180 / divisor Hz built of band-limited steps, so that high tones
// leave no mirror tones below 20 kHz. The wave's phase runs on unbroken from
// one tone of a chain to the next, so a change of pitch adds no click; a chain
// fades in over its first and out over its last millisecond. Each tone fills
// exactly the samples between its boundaries (see sampleAtPeriod). Rendering
// allocates nothing and takes no locks, so it can run in an audio callback,
// once the band-limited step's table is built (the first step builds it).
class SpeakerSynth {
 public:
  static constexpr int kRampSamples = 48;
  // Tones must be known this far past the last sample rendered: whether a
  // chain goes on decides if its last millisecond fades.
  static constexpr std::int64_t kLookaheadSamples = kRampSamples;
  // A square wave at a fifth of full scale: clearly heard, never harsh.
  static constexpr double kAmplitude = 0.2 * 32'767.0;

  SpeakerSynth();

  // A tone queued by the speaker. Tones come in the order of their starts.
  // Silent divisors need no room; a tone that has already passed is dropped.
  // False when the timeline is full and the tone is lost.
  bool add(const ToneEvent& tone);
  // Everything from `sample` on falls silent. When that has already begun
  // to play, the sound fades out over kRampSamples from the next sample.
  void silenceFrom(std::int64_t sample);

  // The next samples, from position() on.
  void render(std::span<std::int16_t> out);
  std::int64_t position() const { return position_; }
  // Goes on from `sample`, forgetting the sound in flight (it fades in afresh).
  void jumpTo(std::int64_t sample);
  // The end of the last tone still to sound; 0 when none ever did.
  std::int64_t soundEnd() const { return soundEnd_; }
  // How many samples from position() on are a silence that jumpTo may leave
  // out without changing anything heard: no tone known now sounds in them,
  // and no edge of a tone reaches into them.
  std::int64_t silenceAhead() const;
  // Where the unbroken chain of tones sounding at `sample` starts; `sample`
  // itself when none sounds there.
  std::int64_t chainStartAt(std::int64_t sample) const { return timeline_.chainStart(sample); }

 private:
  static constexpr std::size_t kRing = 64;  // holds samples up to 2 x kHalfTaps ahead
  static constexpr std::int64_t kHalf = BandLimitedStep::kHalfTaps;

  // Advances the square wave over sample `sample` to the next one.
  void advanceWave(std::int64_t sample);
  void addStep(std::int64_t sample, double fraction, float height);
  double gainAt(std::int64_t sample);
  static std::size_t slot(std::int64_t sample) { return static_cast<std::size_t>(sample) % kRing; }

  ToneTimeline timeline_;
  std::int64_t position_ = 0;
  std::int64_t wavePosition_ = 0;                                    // the next sample of the ideal wave to work out
  std::int64_t lastWaveSample_ = -static_cast<std::int64_t>(kRing);  // the last sample a tone sounded at
  std::int64_t soundEnd_ = 0;

  // The ideal wave, kHalf samples ahead of the output, and the corrections
  // its steps leave on the samples around them.
  std::array<float, kRing> ideal_{};
  std::array<float, kRing> correction_{};
  bool waveOn_ = false;
  std::uint16_t waveDivisor_ = 0;
  std::int64_t phase_ = 0;  // in 1 / (48,000 x 1,193,180) s
  float level_ = 1.0F;

  // The fade, at the output.
  bool inChain_ = false;
  std::int64_t chainStart_ = 0;
  double gain_ = 0.0;
  std::array<double, kRampSamples> rampShape_{};
};

}  // namespace zandorix

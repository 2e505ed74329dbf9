// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/speaker_synth.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/audio/sample_clock.hpp"

namespace zandorix {
namespace {

// The wave's phase counts in units of which one sample holds kPhasePerSample
// and one cycle of the timer's input clock kPhasePerTimerCycle, so that every
// step of a square wave of a whole-number divisor falls exactly.
constexpr std::int64_t kPhasePerSample = kTimerInputHz;
constexpr std::int64_t kPhasePerTimerCycle = kSampleRateHz;

// A fade that a late tone or a jump would start at full height rises no
// faster than this, a little faster than the ramp itself.
constexpr double kFastestGainRise = 1.0 / 24.0;

}  // namespace

SpeakerSynth::SpeakerSynth() {
  for (std::size_t k = 0; k < rampShape_.size(); ++k) {
    const double x = (static_cast<double>(k) + 0.5) / kRampSamples;
    const double rise = std::sin(std::numbers::pi / 2 * x);
    rampShape_[k] = rise * rise;
  }
}

bool SpeakerSynth::add(const ToneEvent& tone) {
  if (!audible(tone.divisor) || tone.periods <= 0) {
    return true;
  }
  const ToneSpan span{sampleAtPeriod(tone.startPeriod), sampleAtPeriod(tone.startPeriod + tone.periods), tone.divisor};
  if (span.endSample <= position_) {
    return true;
  }
  if (!timeline_.add(span)) {
    return false;
  }
  soundEnd_ = std::max(soundEnd_, span.endSample);
  return true;
}

void SpeakerSynth::silenceFrom(std::int64_t sample) {
  const std::int64_t cut = std::max(sample, position_ + kRampSamples);
  timeline_.cutFrom(cut);
  soundEnd_ = std::min(soundEnd_, std::max(cut, position_));
}

std::int64_t SpeakerSynth::silenceAhead() const {
  // A tone's steps touch the samples up to kHalf either side of them.
  if (lastWaveSample_ + kHalf >= position_) {
    return 0;
  }
  const std::int64_t next = timeline_.nextStart(position_);
  return next == std::numeric_limits<std::int64_t>::max() ? next : std::max<std::int64_t>(next - kHalf - position_, 0);
}

void SpeakerSynth::jumpTo(std::int64_t sample) {
  position_ = sample;
  lastWaveSample_ = sample - static_cast<std::int64_t>(kRing);
  wavePosition_ = sample;
  ideal_.fill(0.0F);
  correction_.fill(0.0F);
  waveOn_ = false;
  inChain_ = false;
  gain_ = 0.0;
  timeline_.forgetEndedBy(position_);
}

void SpeakerSynth::addStep(std::int64_t sample, double fraction, float height) {
  // A step at sample + fraction (fraction in (0, 1]) touches the samples
  // from sample + 1 - kHalf to sample + kHalf.
  std::array<float, BandLimitedStep::kTaps> corrections{};
  BandLimitedStep::instance().corrections(1.0 - fraction, corrections);
  const std::int64_t first = sample + 1 - kHalf;
  for (std::size_t i = 0; i < corrections.size(); ++i) {
    correction_[slot(first + static_cast<std::int64_t>(i))] += height * corrections[i];
  }
}

void SpeakerSynth::advanceWave(std::int64_t sample) {
  const ToneSpan* tone = timeline_.toneAt(sample);
  if (tone == nullptr) {
    waveOn_ = false;
    ideal_[slot(sample)] = 0.0F;
    return;
  }
  if (!waveOn_) {
    // A chain starts high at the start of a cycle; its fade hides the start.
    waveOn_ = true;
    waveDivisor_ = tone->divisor;
    phase_ = 0;
    level_ = 1.0F;
  } else if (tone->divisor != waveDivisor_) {
    // The next tone of a chain takes the wave on from the same point of its cycle.
    phase_ = phase_ * tone->divisor / waveDivisor_;
    waveDivisor_ = tone->divisor;
  }
  ideal_[slot(sample)] = level_;
  lastWaveSample_ = sample;

  const std::int64_t cycle = kPhasePerTimerCycle * waveDivisor_;
  std::int64_t start = phase_;  // the phase at `sample`, on the scale of the next step
  const std::int64_t end = start + kPhasePerSample;
  std::int64_t next = end;
  for (;;) {
    const std::int64_t stepAt = level_ > 0.0F ? cycle / 2 : cycle;
    if (next < stepAt) {
      break;
    }
    const double fraction = static_cast<double>(stepAt - start) / kPhasePerSample;
    addStep(sample, fraction, -2.0F * level_);
    level_ = -level_;
    if (level_ > 0.0F) {
      start -= cycle;
      next -= cycle;
    }
  }
  phase_ = next;
}

double SpeakerSynth::gainAt(std::int64_t sample) {
  const ToneSpan* tone = timeline_.toneAt(sample);
  if (tone == nullptr) {
    inChain_ = false;
    gain_ = 0.0;
    return gain_;
  }
  if (!inChain_) {
    inChain_ = true;
    chainStart_ = tone->startSample;
  }
  const std::int64_t fromStart = sample - chainStart_;
  const std::int64_t toEnd = timeline_.chainEnd(*tone, sample + kRampSamples + 1) - sample - 1;
  const std::int64_t rampStep = std::min(fromStart, toEnd);
  const double target = rampStep >= kRampSamples ? 1.0 : rampShape_[static_cast<std::size_t>(rampStep)];
  gain_ = std::min(target, gain_ + kFastestGainRise);
  return gain_;
}

void SpeakerSynth::render(std::span<std::int16_t> out) {
  timeline_.forgetEndedBy(position_);
  for (std::int16_t& sample : out) {
    while (wavePosition_ <= position_ + kHalf) {
      advanceWave(wavePosition_);
      ++wavePosition_;
    }
    const std::size_t here = slot(position_);
    const double wave = static_cast<double>(ideal_[here]) + static_cast<double>(correction_[here]);
    ideal_[here] = 0.0F;
    correction_[here] = 0.0F;
    sample = static_cast<std::int16_t>(std::lround(wave * gainAt(position_) * kAmplitude));
    ++position_;
  }
}

}  // namespace zandorix

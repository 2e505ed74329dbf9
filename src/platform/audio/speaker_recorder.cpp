// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/speaker_recorder.hpp"

#include <algorithm>
#include <span>

#include "platform/audio/sample_clock.hpp"

namespace zandorix {

SpeakerRecorder::SpeakerRecorder(const std::string& path) : wav_(path, kSampleRateHz) {}

SpeakerRecorder::~SpeakerRecorder() {
  finish();
}

void SpeakerRecorder::toneScheduled(const ToneEvent& tone, GameTime knownUntil) {
  if (finished_) {
    return;
  }
  // Added before rendering, so that a call that reaches us late still has its
  // tone recorded from its first sample.
  synth_.add(tone);  // never full: only the tones ahead of the present wait
  recordUntil(knownUntil);
}

void SpeakerRecorder::silenceFrom(GameTime time) {
  if (finished_) {
    return;
  }
  recordUntil(time);
  synth_.silenceFrom(sampleAt(time));
}

void SpeakerRecorder::recordUntil(GameTime knownUntil) {
  if (!finished_) {
    renderTo(sampleAt(knownUntil) - SpeakerSynth::kLookaheadSamples);
  }
}

void SpeakerRecorder::finish() {
  if (finished_) {
    return;
  }
  renderTo(synth_.soundEnd());
  wav_.close();
  finished_ = true;
}

void SpeakerRecorder::renderTo(std::int64_t sample) {
  while (synth_.position() < sample) {
    const auto count = std::min(static_cast<std::size_t>(sample - synth_.position()), buffer_.size());
    const std::span<std::int16_t> samples(buffer_.data(), count);
    synth_.render(samples);
    wav_.append(samples);
  }
}

}  // namespace zandorix

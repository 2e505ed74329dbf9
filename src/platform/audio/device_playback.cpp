// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/device_playback.hpp"

#include <cstdlib>

#include "platform/audio/sample_clock.hpp"

namespace zandorix {
namespace {

// The smoothed offset follows each buffer's measure by this share, so that
// the jitter of the device's calls averages out over a second or so.
constexpr double kDriftSmoothing = 1.0 / 32.0;

}  // namespace

DevicePlayback::DevicePlayback(std::int64_t delaySamples) : delaySamples_(delaySamples) {}

bool DevicePlayback::toneScheduled(const ToneEvent& tone) {
  return queue_.push(News{tone});
}

bool DevicePlayback::silenceFrom(GameTime time) {
  return queue_.push(News{{}, true, sampleAt(time)});
}

void DevicePlayback::takeNews() {
  while (const auto news = queue_.pop()) {
    if (news->silence) {
      synth_.silenceFrom(news->silenceSample);
    } else {
      synth_.add(news->tone);
    }
  }
}

void DevicePlayback::fill(std::span<std::int16_t> out, GameTime now) {
  takeNews();
  const std::int64_t wanted = sampleAt(now) - delaySamples_;
  const std::int64_t offset = wanted - synth_.position();
  if (!started_ || std::llabs(offset) > kJumpSamples) {
    synth_.jumpTo(wanted);
    started_ = true;
    drift_ = 0.0;
  } else {
    drift_ += (static_cast<double>(offset) - drift_) * kDriftSmoothing;
  }
  if (out.empty()) {
    return;
  }
  if (drift_ > kDriftSamples) {
    // The device is behind the game: leave one sample out.
    std::int16_t skipped = 0;
    synth_.render({&skipped, 1});
    drift_ -= 1.0;
  } else if (drift_ < -kDriftSamples) {
    // The device is ahead: play the last sample once more.
    out[0] = lastSample_;
    out = out.subspan(1);
    drift_ += 1.0;
  }
  synth_.render(out);
  if (!out.empty()) {
    lastSample_ = out.back();
  }
}

}  // namespace zandorix

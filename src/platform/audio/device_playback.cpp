// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/device_playback.hpp"

#include <algorithm>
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
  return push(News{tone});
}

bool DevicePlayback::silenceFrom(GameTime time) {
  return push(News{{}, true, sampleAt(time)});
}

bool DevicePlayback::bellRung(GameTime time) {
  News news;
  news.bell = true;
  news.bellTime = time;
  return push(news);
}

bool DevicePlayback::push(const News& news) {
  return queue_.push(news) || (dropOldestBeforeStart() && queue_.push(news));
}

// Until the device takes its first buffer nobody reads the queue, and a device
// that comes late would find it full of tones long past and miss those it
// should play. Until then the game thread drops the oldest news to make room:
// by the speaker's rule no more than three tones are ever still to end, so the
// oldest of a full queue has long been played (a silence that old cuts only
// tones older still).
bool DevicePlayback::dropOldestBeforeStart() {
  if (deviceReading_.load()) {
    return false;
  }
  gameDropping_.store(true);
  // Each thread raises its flag and then looks at the other's; in the single
  // order of these sequentially consistent operations, at most one of them
  // finds the other's flag down and reads the queue.
  const bool dropped = !deviceReading_.load() && queue_.pop().has_value();
  gameDropping_.store(false);
  return dropped;
}

bool DevicePlayback::takeOverQueue() {
  deviceReading_.store(true);
  // While the game is making room, this buffer stays silent and the next one
  // takes the queue over: the game cannot start again once it has seen the
  // device's flag.
  tookOverQueue_ = !gameDropping_.load();
  return tookOverQueue_;
}

void DevicePlayback::takeNews() {
  while (const auto news = queue_.pop()) {
    if (news->bell) {
      bell_.ring(news->bellTime);
    } else if (news->silence) {
      synth_.silenceFrom(news->silenceSample);
    } else {
      synth_.add(news->tone);
    }
  }
}

void DevicePlayback::fill(std::span<std::int16_t> out, GameTime now) {
  if (!tookOverQueue_ && !takeOverQueue()) {
    std::ranges::fill(out, std::int16_t{0});
    return;
  }
  const std::int64_t wanted = sampleAt(now) - delaySamples_;
  const std::int64_t offset = wanted - synth_.position();
  if (!started_ || std::llabs(offset) > kJumpSamples) {
    // Before the news is taken, so that the tones already past are dropped
    // as they come and never crowd the synthesiser's timeline.
    synth_.jumpTo(wanted);
    bell_.jumpTo(wanted);
    started_ = true;
    drift_ = 0.0;
  } else {
    drift_ += (static_cast<double>(offset) - drift_) * kDriftSmoothing;
  }
  takeNews();
  if (out.empty()) {
    return;
  }
  if (drift_ > kDriftSamples) {
    // The device is behind the game: leave one sample out.
    std::int16_t skipped = 0;
    render({&skipped, 1});
    drift_ -= 1.0;
  } else if (drift_ < -kDriftSamples) {
    // The device is ahead: play the last sample once more.
    out[0] = lastSample_;
    out = out.subspan(1);
    drift_ += 1.0;
  }
  render(out);
  if (!out.empty()) {
    lastSample_ = out.back();
  }
}

void DevicePlayback::render(std::span<std::int16_t> out) {
  synth_.render(out);
  bell_.mixInto(out);
}

}  // namespace zandorix

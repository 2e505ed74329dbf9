// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/device_playback.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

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

void DevicePlayback::fill(std::span<std::int16_t> out, GameTime now, GameTime settled) {
  if (!tookOverQueue_ && !takeOverQueue()) {
    std::ranges::fill(out, std::int16_t{0});
    return;
  }
  const std::int64_t wanted = sampleAt(now) - delaySamples_;
  settledEnd_ = std::max(settledEnd_, sampleAt(settled) - SpeakerSynth::kLookaheadSamples);
  if (!started_) {
    start(wanted);
  } else {
    const auto offset = static_cast<double>(wanted - synth_.position());
    if (std::abs(offset - drift_) > static_cast<double>(kJumpSamples)) {
      // Not by holding: the device stalled, or the game's clock went on
      // from a stall of the game's own.
      drift_ = offset;
      if (std::abs(offset) > static_cast<double>(kJumpSamples)) {
        const std::int64_t to = std::min(wanted, settledEnd_);
        jumpTo(to);
        drift_ = static_cast<double>(wanted - to);
      }
    } else if (++calls_ > kUnmeasuredCalls) {
      const double share = std::max(kDriftSmoothing, 1.0 / static_cast<double>(calls_ - kUnmeasuredCalls));
      drift_ += (offset - drift_) * share;
    }
  }
  takeNews();
  while (!out.empty()) {
    out = out.subspan(windBack(out));
    const std::int64_t room = settledEnd_ - synth_.position();
    if (room <= 0) {
      // The game is later than the delay allows for: the playback waits
      // for it here, so that a tone still to be queued starts whole.
      std::ranges::fill(out, std::int16_t{0});
      drift_ += static_cast<double>(out.size());
      return;
    }
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(room, std::ssize(out)));
    render(out.first(count));
    out = out.subspan(count);
  }
}

void DevicePlayback::start(std::int64_t wanted) {
  // Before the news is taken, so that the tones already past are dropped
  // as they come and never crowd the synthesiser's timeline.
  const std::int64_t earliest = wanted - kWholeStartSamples;
  jumpTo(earliest);
  takeNews();
  std::int64_t from = synth_.chainStartAt(wanted);
  if (from < earliest) {
    from = wanted;  // begun long ago: heard from here, fading in
  }
  from = std::min(from, settledEnd_);
  jumpTo(from);
  drift_ = static_cast<double>(wanted - from);
  calls_ = 0;
  started_ = true;
}

void DevicePlayback::jumpTo(std::int64_t sample) {
  synth_.jumpTo(sample);
  bell_.jumpTo(sample);
}

std::size_t DevicePlayback::windBack(std::span<std::int16_t> out) {
  if (std::abs(drift_) <= kDriftSamples) {
    return 0;
  }
  const std::int64_t quiet = std::min(synth_.silenceAhead(), bell_.silenceAhead());
  if (quiet <= 0) {
    return 0;
  }
  if (drift_ > 0.0) {
    // Behind: the silence is left out, as far as it is settled.
    const std::int64_t skipped = std::min({static_cast<std::int64_t>(std::llround(drift_)), quiet,
                                           std::max<std::int64_t>(settledEnd_ - synth_.position(), 0)});
    jumpTo(synth_.position() + skipped);
    drift_ -= static_cast<double>(skipped);
    return 0;
  }
  // Ahead: the silence is made longer.
  const auto added = std::min(static_cast<std::size_t>(std::llround(-drift_)), out.size());
  std::ranges::fill(out.first(added), std::int16_t{0});
  drift_ += static_cast<double>(added);
  return added;
}

void DevicePlayback::render(std::span<std::int16_t> out) {
  synth_.render(out);
  bell_.mixInto(out);
}

}  // namespace zandorix

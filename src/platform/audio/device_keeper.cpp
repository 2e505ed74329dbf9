// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/device_keeper.hpp"

#include <algorithm>

#include "platform/audio/band_limited_step.hpp"
#include "platform/audio/bell_voice.hpp"
#include "platform/audio/sample_clock.hpp"
#include "platform/audio/sound_device.hpp"

namespace zandorix {
namespace {

GameTime endOf(const ToneEvent& tone) {
  return startOfPeriod(tone.startPeriod + tone.periods);
}

}  // namespace

DeviceKeeper::DeviceKeeper(std::unique_ptr<SoundDevice> device, const GamePace& pace, std::int64_t delaySamples)
    : pace_(pace), delaySamples_(delaySamples), worker_(std::move(device)) {
  sounding_.reserve(4);
}

void DeviceKeeper::toneScheduled(const ToneEvent& tone) {
  std::erase_if(sounding_, [this](const ToneEvent& earlier) { return endOf(earlier) <= pace_.now(); });
  sounding_.push_back(tone);
  if (audible(tone.divisor)) {
    soundEnd_ = std::max(soundEnd_, endOf(tone));
    if (wantDevice()) {
      return;  // the new playback has it among the tones sounding
    }
  }
  if (playback_) {
    playback_->toneScheduled(tone);
  }
}

void DeviceKeeper::silenceFrom(GameTime time) {
  // Every tone is cut; the device stays open for the second after their
  // planned end all the same.
  sounding_.clear();
  if (playback_) {
    playback_->silenceFrom(time);
  }
}

void DeviceKeeper::bellRung(GameTime time) {
  soundEnd_ = std::max(soundEnd_, endOf(ToneEvent{BellVoice::kDivisor, periodAt(time), BellVoice::kPeriods}));
  wantDevice();
  if (playback_) {
    playback_->bellRung(time);
  }
}

HostTime DeviceKeeper::tend(HostTime now, bool keyWait) {
  if (stage_ == Stage::unopened) {
    // The first picture is out: the device is opened now rather than at the
    // first tone, which would then wait for the sound system to load.
    wantDevice();
  }
  takeOpening();
  if (stage_ == Stage::opening) {
    return now + kLossCheck;  // to hear how the opening went
  }
  if (stage_ != Stage::playing) {
    return HostTime::max();
  }
  if (worker_.opening() == DeviceWorker::Opening::lost) {
    // The server may be back by the next tone.
    closeDevice(Stage::failed);
    retryAt_ = pace_.now();
    return HostTime::max();
  }
  if (now >= nextLossCheck_) {
    worker_.checkLoss();
    nextLossCheck_ = now + kLossCheck;
  }
  const GameTime delay{delaySamples_ * kTimerInputHz / kSampleRateHz};
  const HostTime closeAt = pace_.hostTimeOf(soundEnd_ + delay) + kSilenceBeforeClosing;
  if (keyWait && now >= closeAt) {
    closeDevice(Stage::closed);
    return HostTime::max();
  }
  return keyWait ? std::min(closeAt, now + kLossCheck) : now + kLossCheck;
}

bool DeviceKeeper::wantDevice() {
  takeOpening();
  if (stage_ == Stage::playing || stage_ == Stage::opening || (stage_ == Stage::failed && pace_.now() < retryAt_)) {
    return false;
  }
  // Built before the device's first buffer asks for it (once).
  BandLimitedStep::instance();
  playback_ = std::make_shared<DevicePlayback>(delaySamples_);
  for (const ToneEvent& tone : sounding_) {
    playback_->toneScheduled(tone);
  }
  worker_.open(playback_);
  stage_ = Stage::opening;
  openingAskedAt_ = pace_.now();
  return true;
}

void DeviceKeeper::takeOpening() {
  if (stage_ != Stage::opening) {
    return;
  }
  switch (worker_.opening()) {
    case DeviceWorker::Opening::pending:
      return;
    case DeviceWorker::Opening::open:
    case DeviceWorker::Opening::lost:
      stage_ = Stage::playing;
      retryWait_ = kFirstRetry;
      return;
    case DeviceWorker::Opening::failed:
      playback_.reset();
      stage_ = Stage::failed;
      retryAt_ = openingAskedAt_ + std::chrono::duration_cast<GameTime>(retryWait_);
      retryWait_ = std::min(retryWait_ * 2, kLongestRetry);
      return;
  }
}

void DeviceKeeper::closeDevice(Stage next) {
  worker_.close();
  playback_.reset();
  stage_ = next;
}

}  // namespace zandorix

// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/device_worker.hpp"

#include <utility>

#include "platform/audio/device_playback.hpp"
#include "platform/audio/sound_device.hpp"

namespace zandorix {

// Carries out requests one device call at a time, with mutex_ released during the call. Opens and
// closes share one count, openingsAsked_; run() compares it with playingOpening_ and
// openingsTried_ to find what is still to do, so an opening overtaken before the worker gets to it
// is skipped. After each step hasWork() decides whether the worker goes on or sleeps.
DeviceWorker::DeviceWorker(std::unique_ptr<SoundDevice> device)
    : device_(std::move(device)), thread_([this] { run(); }) {}

DeviceWorker::~DeviceWorker() {
  {
    const std::scoped_lock lock(mutex_);
    // The loop looks at ending_ before any work, so requests not yet begun are dropped.
    ending_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void DeviceWorker::open(std::shared_ptr<DevicePlayback> playback) {
  {
    const std::scoped_lock lock(mutex_);
    wanted_ = std::move(playback);
    ++openingsAsked_;
  }
  wake_.notify_one();
}

void DeviceWorker::close() {
  {
    const std::scoped_lock lock(mutex_);
    wanted_.reset();
    ++openingsAsked_;  // whatever is open is not the opening wanted
  }
  wake_.notify_one();
}

void DeviceWorker::checkLoss() {
  {
    const std::scoped_lock lock(mutex_);
    lossCheckAsked_ = true;
  }
  wake_.notify_one();
}

DeviceWorker::Opening DeviceWorker::opening() const {
  const std::scoped_lock lock(mutex_);
  if (openingsTried_ != openingsAsked_) {
    return Opening::pending;
  }
  if (!opened_) {
    return Opening::failed;
  }
  return lost_ ? Opening::lost : Opening::open;
}

void DeviceWorker::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  // busy_ is needed beside hasWork(): a loss check clears its flag before the device call, so no
  // work may show while that call still runs.
  idle_.wait(lock, [this] { return !busy_ && !hasWork(); });
}

bool DeviceWorker::hasWork() const {
  const bool toClose = playingOpening_ != 0 && playingOpening_ != openingsAsked_;
  const bool toOpen = wanted_ && openingsTried_ != openingsAsked_;
  const bool toCheck = lossCheckAsked_ && playingOpening_ != 0;
  return toClose || toOpen || toCheck;
}

void DeviceWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return ending_ || hasWork(); });
    if (ending_) {
      break;
    }
    busy_ = true;
    // Closing goes first; a wanted playback is opened on the next pass, since openingsTried_ still
    // lags behind.
    if (playingOpening_ != 0 && playingOpening_ != openingsAsked_) {
      lock.unlock();
      device_->close();
      lock.lock();
      playing_.reset();
      playingOpening_ = 0;
      // A closing asked for without an opening after it counts as tried.
      if (!wanted_) {
        openingsTried_ = openingsAsked_;
        opened_ = false;
      }
    } else if (wanted_ && openingsTried_ != openingsAsked_) {
      const std::shared_ptr<DevicePlayback> playback = wanted_;
      // Noted before unlocking, as a request may arrive during the call: if the count goes from 1
      // to 2 meanwhile, 1 is recorded as tried, and a device opened for it is closed on the next
      // pass.
      const std::uint64_t opening = openingsAsked_;
      lock.unlock();
      const bool opened = device_->open(*playback);
      lock.lock();
      openingsTried_ = opening;
      opened_ = opened;
      lost_ = false;
      if (opened) {
        playing_ = playback;
        playingOpening_ = opening;
      }
    } else if (lossCheckAsked_) {
      lossCheckAsked_ = false;
      const std::uint64_t opening = playingOpening_;
      lock.unlock();
      const bool lost = device_->lost();
      lock.lock();
      // An answer about a device that a later request has already given up is dropped.
      if (opening == openingsAsked_) {
        lost_ = lost;
      }
    }
    busy_ = false;
    if (!hasWork()) {
      idle_.notify_all();
    }
  }
  lock.unlock();
  if (playingOpening_ != 0) {
    device_->close();
    playing_.reset();
  }
  // The sound system's last call (see the device's end) is made here too.
  device_.reset();
}

}  // namespace zandorix

// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#include "platform/audio/device_opener.hpp"

#include <pthread.h>

#include <condition_variable>
#include <csignal>
#include <mutex>

#include "platform/audio/band_limited_step.hpp"
#include "platform/audio/device_playback.hpp"
#include "platform/audio/sound_device.hpp"

namespace zandorix {
namespace {

enum class Stage { opening, playing, silent, left };

// The opener and the threads the sound system starts from it take no
// signals: those go to the game's thread, whose terminal handles them.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &saved_);
  }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

 private:
  sigset_t saved_{};
};

}  // namespace

struct DeviceOpener::Shared {
  Shared(std::unique_ptr<SoundDevice> soundDevice, std::int64_t delaySamples)
      : device(std::move(soundDevice)), playback(delaySamples) {}

  std::unique_ptr<SoundDevice> device;
  DevicePlayback playback;
  std::mutex mutex;
  std::condition_variable opened;
  Stage stage = Stage::opening;  // guarded by `mutex`
};

DeviceOpener::DeviceOpener(std::unique_ptr<SoundDevice> device, std::int64_t delaySamples,
                           std::chrono::milliseconds closingWait)
    : shared_(std::make_shared<Shared>(std::move(device), delaySamples)), closingWait_(closingWait) {
  const SignalsBlocked blocked;  // the new thread inherits the mask
  opener_ = std::thread(open, shared_);
}

DeviceOpener::~DeviceOpener() {
  std::unique_lock lock(shared_->mutex);
  if (!shared_->opened.wait_for(lock, closingWait_, [this] { return shared_->stage != Stage::opening; })) {
    // The opener finds this when it comes back and leaves the device unstarted.
    shared_->stage = Stage::left;
    lock.unlock();
    opener_.detach();
    return;
  }
  const bool playing = shared_->stage == Stage::playing;
  lock.unlock();
  opener_.join();
  if (playing) {
    shared_->device->close();
  }
}

DevicePlayback& DeviceOpener::playback() {
  return shared_->playback;
}

void DeviceOpener::open(const std::shared_ptr<Shared>& shared) {
  // Built here, off the game's way and before the device's first buffer.
  BandLimitedStep::instance();
  const bool opened = shared->device->open();
  const std::scoped_lock lock(shared->mutex);
  if (shared->stage == Stage::left) {
    return;
  }
  if (opened) {
    shared->device->start(shared->playback);
  }
  shared->stage = opened ? Stage::playing : Stage::silent;
  shared->opened.notify_all();
}

}  // namespace zandorix

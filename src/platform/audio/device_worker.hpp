// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace zandorix {

class DevicePlayback;
class SoundDevice;

// Makes every call of a sound device on a thread of its own, so that the
// game's thread never waits for one: setting a sound system up and opening
// its device can take a tenth of a second, and longer where the sound server
// does not answer. The game's thread asks (open, close, checkLoss) and reads
// how the last opening went (opening); a request never waits for a call in
// hand, only for the lock around the requests, which no device call holds.
class DeviceWorker {
 public:
  explicit DeviceWorker(std::unique_ptr<SoundDevice> device);
  DeviceWorker(const DeviceWorker&) = delete;
  DeviceWorker& operator=(const DeviceWorker&) = delete;
  // Closes an open device and ends the thread, after the call in hand.
  ~DeviceWorker();

  // Opens the device afresh to play `playback` (closing the one open
  // before); the worker keeps `playback` until that device is closed.
  void open(std::shared_ptr<DevicePlayback> playback);
  void close();
  // Looks whether the open device was lost (see opening).
  void checkLoss();

  enum class Opening { pending, open, failed, lost };
  // How the last opening asked for went, as far as the worker has got.
  Opening opening() const;

  // Waits until every request so far has been carried out: for the tests,
  // which follow the device's calls step by step.
  void waitUntilIdle();

 private:
  bool hasWork() const;
  void run();

  std::unique_ptr<SoundDevice> device_;  // the worker thread's alone

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  // Under mutex_, written by the game's thread: the playback to play (none
  // when the device is to be closed), the openings asked for, a loss check
  // asked for, and the end.
  std::shared_ptr<DevicePlayback> wanted_;
  std::uint64_t openingsAsked_ = 0;
  bool lossCheckAsked_ = false;
  bool ending_ = false;
  // Under mutex_, written by the worker: the last opening tried, whether it
  // opened, whether that device was found lost, whether a call is in hand.
  std::uint64_t openingsTried_ = 0;
  bool opened_ = false;
  bool lost_ = false;
  bool busy_ = false;
  // The worker thread's alone: the playback of the open device and the
  // opening it came from.
  std::shared_ptr<DevicePlayback> playing_;
  std::uint64_t playingOpening_ = 0;

  std::thread thread_;  // last: started once everything above is there
};

}  // namespace zandorix

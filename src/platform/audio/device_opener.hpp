// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace zandorix {

class DevicePlayback;
class SoundDevice;

// Opens the sound device on a thread of its own, so that the game starts at
// once however long the sound system takes (probing for a sound server that
// is not there takes a tenth of a second). The game hands its tones to the
// playback from the first moment and never waits for the opener; the device
// plays them from when it comes, each in its place in game time. A device
// that cannot be opened leaves the game silent.
class DeviceOpener {
 public:
  DeviceOpener(std::unique_ptr<SoundDevice> device, std::int64_t delaySamples, std::chrono::milliseconds closingWait);
  DeviceOpener(const DeviceOpener&) = delete;
  DeviceOpener& operator=(const DeviceOpener&) = delete;
  // Closes the device. An opening still under way is waited for up to the
  // closing wait, and then left to end with the program: a sound system
  // that hangs must not hang the game's end.
  ~DeviceOpener();

  // Game thread: where the tones go.
  DevicePlayback& playback();

 private:
  struct Shared;
  static void open(const std::shared_ptr<Shared>& shared);

  // Shared with the opener's thread, which may outlive this object.
  std::shared_ptr<Shared> shared_;
  std::chrono::milliseconds closingWait_;
  std::thread opener_;
};

}  // namespace zandorix

// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

namespace zandorix {

class DevicePlayback;

// A sound device as the keeper uses it (SDL's in speaker_audio.cpp, a fake
// one in the tests), all from the device's worker thread (DeviceWorker),
// which also destroys it. Each opening sets the sound
// system up afresh and each closing gives it back, so that a sound server
// that went away is looked for again, and nothing of the sound system runs
// while the device is closed.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens the device and starts it: from now on it asks `playback` for its
  // samples, from a thread of its own. False when there is no device to be
  // had; nothing is left open then.
  virtual bool open(DevicePlayback& playback) = 0;
  // The open device has stopped for good (its sound server went away).
  virtual bool lost() = 0;
  // Stops the open device and closes it; no call into its playback follows.
  virtual void close() = 0;
};

}  // namespace zandorix

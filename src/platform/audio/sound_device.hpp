// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

namespace zandorix {

class DevicePlayback;

// A sound device as the opener uses it (SDL's in speaker_audio.cpp, a fake
// one in the tests). The calls come in this order: open, on the opener's
// thread; start, on that thread, if it opened and the game still wants it;
// close, on the game's thread, only after start. Destroying it closes
// nothing: a device left unstarted ends with the program.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens the device without starting it; may take long. False when there
  // is no device to be had.
  virtual bool open() = 0;
  // From now on the device asks `playback` for its samples, from a thread
  // of its own.
  virtual void start(DevicePlayback& playback) = 0;
  // Stops the device and closes it; no call into the playback follows.
  virtual void close() = 0;
};

}  // namespace zandorix

// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "console/platform.hpp"
#include "platform/audio/device_playback.hpp"
#include "platform/audio/device_worker.hpp"
#include "platform/host/game_pace.hpp"

namespace zandorix {

class SoundDevice;

// Keeps the sound device open while there is something to hear. It decides
// on the game's thread, and the device's calls, which can take long, are
// made on a thread of their own (DeviceWorker): the game's thread never
// waits for them. The device is first opened from the host's first wait,
// once the first picture is out; an open device costs processor time even
// when it plays nothing, so it is closed after a second of silence at a wait
// for a key, and opened again by the next tone (or bell). A silence while the
// game plays on (a spin between its clicks) keeps it open: a device opened
// afresh is heard a few milliseconds off the one before. That tone is still
// heard whole: a fresh playback is handed the tones that may still sound,
// gets those queued while the device opens, and starts with the chain of
// tones sounding when the device first asks for sound (see DevicePlayback).
// A device that is lost (its sound server gone) is closed and looked for
// again at the next tone; one that cannot be had is tried again only at a
// tone after a backoff, so a game without sound spends nothing on it in
// between.
class DeviceKeeper {
 public:
  DeviceKeeper(std::unique_ptr<SoundDevice> device, const GamePace& pace, std::int64_t delaySamples);
  DeviceKeeper(const DeviceKeeper&) = delete;
  DeviceKeeper& operator=(const DeviceKeeper&) = delete;
  // Closes the device and gives its sound system back, waiting for that.
  ~DeviceKeeper() = default;

  void toneScheduled(const ToneEvent& tone);
  void silenceFrom(GameTime time);
  void bellRung(GameTime time);

  // Called from the host's waits, at host time `now`, `keyWait` when the
  // game waits for a key: opens the device at the first call, closes a
  // device lost, or long silent at a key wait. Returns when it wants to be
  // called again; HostTime::max() for never.
  HostTime tend(HostTime now, bool keyWait);

  // Waits until the device's calls asked for so far are made: for the
  // tests, which follow them step by step.
  void waitForDevice() { worker_.waitUntilIdle(); }

  // After a silence this long at a key wait the device is closed.
  static constexpr std::chrono::seconds kSilenceBeforeClosing{1};
  // How often an open device is looked at, to notice that it was lost.
  static constexpr std::chrono::milliseconds kLossCheck{250};
  // The waits between tries for a device that could not be opened.
  static constexpr std::chrono::seconds kFirstRetry{1};
  static constexpr std::chrono::seconds kLongestRetry{32};

 private:
  enum class Stage { unopened, opening, closed, playing, failed };
  // Something to hear wants the device: asks for it to be opened unless it
  // is open or opening, or a retry is not yet due. True when it asked now.
  bool wantDevice();
  // How the opening asked for went, once the worker has tried it.
  void takeOpening();
  void closeDevice(Stage next);

  const GamePace& pace_;
  std::int64_t delaySamples_;
  // The device's playback, new at each opening; none while closed. The
  // worker keeps it as long as its device may still call it.
  std::shared_ptr<DevicePlayback> playback_;
  Stage stage_ = Stage::unopened;
  GameTime openingAskedAt_{0};
  HostTime nextLossCheck_{0};
  // The end of the last sound to be heard, in game time.
  GameTime soundEnd_{0};
  // The tones that may still sound, handed to the next playback: by the
  // speaker's rule never more than three.
  std::vector<ToneEvent> sounding_;
  GameTime retryAt_{0};
  std::chrono::seconds retryWait_ = kFirstRetry;
  // Last: it ends (closing the device) before the playback goes.
  DeviceWorker worker_;
};

}  // namespace zandorix

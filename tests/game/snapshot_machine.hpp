// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/machine.hpp"
#include "console/platform.hpp"
#include "console/screen.hpp"

namespace zandorix::testing {

// A machine on virtual time that keeps a copy of the screen at chosen moments
// of an animation: whenever a tone is queued (a frame of the lever is then
// complete) and whenever the game waits for exactly a chosen length of time
// (each printed text of a spin, say). Its keyboard holds only the keys typed
// before the run: a wait that finds none left is a fault of the test.
class SnapshotMachine final : private TimeSource, private ConsolePort, private SpeakerPort {
 public:
  SnapshotMachine() : machine_(std::make_unique<Machine>(Platform{*this, *this, *this})) {}
  SnapshotMachine(const SnapshotMachine&) = delete;
  SnapshotMachine& operator=(const SnapshotMachine&) = delete;
  ~SnapshotMachine() override = default;

  Machine& machine() { return *machine_; }
  void type(std::string_view characters) {
    for (const char character : characters) {
      typed_.push_back(Keystroke::character(static_cast<std::uint8_t>(character)));
    }
  }
  const Screen& screen() const { return machine_->console.screen(); }

  void snapshotWaitsOf(TimerCycles length) { snapshotWait_ = length; }
  const std::vector<Screen>& screensAtTones() const { return screensAtTones_; }
  const std::vector<Screen>& screensAtWaits() const { return screensAtWaits_; }
  // The length of every wait, snapshot or not, in order.
  const std::vector<TimerCycles>& waits() const { return waits_; }
  void forgetSnapshots() {
    screensAtTones_.clear();
    screensAtWaits_.clear();
    waits_.clear();
  }

  GameTime now() const override { return now_; }

 private:
  void waitUntil(GameTime deadline) override {
    waits_.push_back(deadline - now_);
    if (snapshotWait_ && deadline - now_ == *snapshotWait_) {
      screensAtWaits_.push_back(screen());
    }
    now_ = std::max(now_, deadline);
  }
  void waitForKey(GameTime /*deadline*/) override { throw std::logic_error("no key was typed for this wait"); }
  TimeOfDay timeOfDay() const override { return {12, 0, 0, 0}; }
  std::optional<Keystroke> takeTypedKey() override {
    if (typed_.empty()) {
      return std::nullopt;
    }
    const Keystroke key = typed_.front();
    typed_.pop_front();
    return key;
  }
  void ringBell() override {}
  void show(const Screen& /*screen*/) override {}
  void toneScheduled(const ToneEvent& /*tone*/) override { screensAtTones_.push_back(screen()); }
  void silenceFrom(GameTime /*time*/) override {}

  GameTime now_{};
  std::optional<TimerCycles> snapshotWait_;
  std::vector<Screen> screensAtTones_;
  std::vector<Screen> screensAtWaits_;
  std::vector<TimerCycles> waits_;
  std::deque<Keystroke> typed_;
  std::unique_ptr<Machine> machine_;
};

}  // namespace zandorix::testing

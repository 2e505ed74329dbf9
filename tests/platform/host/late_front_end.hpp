// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "console/screen.hpp"
#include "platform/host/host_sound.hpp"
#include "platform/host/paced_host.hpp"

namespace zandorix::testing {

inline constexpr HostTime kStart = std::chrono::hours(3);

// A front-end on a virtual clock whose every sleep wakes `late` after the
// moment asked for, as a real one's does; a scripted key (or a key refused)
// ends any sleep when it comes, and a sleep with no moment lasts until it.
class LateFrontEnd final : public PacedHost {
 public:
  // `ctrlCEnds`: Ctrl+C ends the program at every wait, as the terminal
  // and the window have it.
  LateFrontEnd(GamePace& pace, HostTime late, bool ctrlCEnds = false)
      : PacedHost(pace, PresentSchedule::CursorBlink::drawnByHost), late_(late) {
    if (ctrlCEnds) {
      endOnCtrlC();
    }
  }

  void typeAt(HostTime when, char key) {
    keys_.push_back({when, TypedInput::of(Keystroke::character(static_cast<std::uint8_t>(key)))});
  }
  void typeAt(HostTime when, Keystroke key) { keys_.push_back({when, TypedInput::of(key)}); }
  void refuseAt(HostTime when) { keys_.push_back({when, TypedInput::refusal()}); }

  HostTime clock = kStart;
  std::vector<HostTime> presents;
  // The character at the top left of each picture presented.
  std::vector<std::uint8_t> presentedCorners;
  std::vector<std::optional<HostTime>> sleeps;

 private:
  struct TimedKey {
    HostTime when;
    TypedInput input;
  };

  HostTime hostNow() const override { return clock; }
  void takeEvents(HostTime now) override {
    while (!keys_.empty() && keys_.front().when <= now) {
      type(keys_.front().input);
      keys_.pop_front();
    }
  }
  void present(HostTime now) override {
    presents.push_back(now);
    presentedCorners.push_back(screen_->at(1, 1).code);
  }
  void sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& /*wait*/) override {
    sleeps.push_back(wakeAt);
    // A key wakes the sleep when it comes, at once.
    const std::optional<HostTime> key = keys_.empty() ? std::nullopt : std::optional(keys_.front().when);
    ASSERT_TRUE(wakeAt || key) << "a sleep for events alone, and no key will ever come";
    clock = std::max(clock, std::min(wakeAt ? *wakeAt + late_ : HostTime::max(), key.value_or(HostTime::max())));
  }

  HostTime late_;
  std::deque<TimedKey> keys_;
};

// A sound that wants the host back `every` after each call of its work (no
// `every`: never), and notes each call and each bell.
class NotedSound final : public HostSound {
 public:
  struct Call {
    HostTime now;
    GameTime heard;
    bool keyWait;
  };

  explicit NotedSound(std::optional<HostTime> every) : every_(every) {}

  HostTime wakeAt(HostTime now, GameTime heard, bool keyWait) override {
    calls.push_back({now, heard, keyWait});
    return every_ ? now + *every_ : HostTime::max();
  }
  void ringBell(GameTime heard) override { bells.push_back(heard); }

  std::vector<Call> calls;
  std::vector<GameTime> bells;

 private:
  std::optional<HostTime> every_;
};

}  // namespace zandorix::testing

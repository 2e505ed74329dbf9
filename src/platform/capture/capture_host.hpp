// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <chrono>
#include <optional>

#include "platform/host/blink_rhythm.hpp"
#include "platform/host/game_pace.hpp"
#include "platform/host/paced_host.hpp"

namespace zandorix {

// What a capture takes of a play: each picture a front-end would present,
// with its blink and the moment from the play's start.
class CapturedPictures {
 public:
  virtual ~CapturedPictures() = default;
  virtual void present(const Screen& screen, DisplayPhase phase, std::chrono::nanoseconds time) = 0;
};

// A host with no display and no keyboard, on a virtual clock that jumps to
// each wake: it plays a replay back as fast as the machine can, presenting
// as the front-end it stands for would (its cursor the terminal's own, or
// drawn by the host as the window's is). The play ends with the game's end,
// or once the replay has run out and the game has waited for a key a while
// (kLastScreenHeld), for the last screen to be seen.
class CaptureHost final : public PacedHost {
 public:
  static constexpr std::chrono::seconds kLastScreenHeld{2};

  CaptureHost(GamePace& pace, PresentSchedule::CursorBlink cursorBlink, CapturedPictures* pictures);

  // The moment the play has reached, from its start.
  std::chrono::nanoseconds sinceStart() const { return clock_ - start_; }

 private:
  HostTime hostNow() const override { return clock_; }
  void present(HostTime now) override;
  void sleepUntil(std::optional<HostTime> wakeAt, const WaitMoment& wait) override;

  HostTime start_;
  HostTime clock_;
  CapturedPictures* pictures_;
  // When the game first waited for a key with the replay run out.
  std::optional<HostTime> runOutAt_;
};

}  // namespace zandorix

// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include <cstdint>
#include <vector>

#include "console/game_time.hpp"
#include "console/platform.hpp"

namespace zandorix {

// The PC speaker and its tone player. Tones are queued and played one after
// the other, each for a whole number of tone periods; a call waits only until
// at most one tone is queued and the sounding one is in its last period, so
// it never waits for its own tone.
class Speaker {
 public:
  Speaker(TimeSource& time, SpeakerPort& port);
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // A tone of `frequencyHz` (0, or 37 to 32,767; 0 is silent but takes its
  // time) lasting `durationTicks` clock ticks. Bad arguments end the program
  // with "Illegal function call".
  void tone(int frequencyHz, float durationTicks);

  // The tone periods that a duration in clock ticks sounds for.
  static std::int64_t periodsFor(float durationTicks);
  static std::uint16_t divisorFor(int frequencyHz);

 private:
  struct Scheduled {
    std::int64_t startPeriod;
    std::int64_t endPeriod;
  };
  // The first period at which a new tone may be queued, from `period` on.
  std::int64_t firstPeriodWithRoom(std::int64_t period);
  void forgetEndedTones(std::int64_t period);

  TimeSource& time_;
  SpeakerPort& port_;
  // The tones sounding or waiting, in order; never more than three.
  std::vector<Scheduled> scheduled_;
};

[[noreturn]] void illegalFunctionCall();

}  // namespace zandorix

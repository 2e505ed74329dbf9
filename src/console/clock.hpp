// SPDX-License-Identifier: MIT
// Copyright 2026 the zandorix developers

#pragma once

#include "console/platform.hpp"

namespace zandorix {

// The time of day, read only to seed the reels' random draws.
class Clock {
 public:
  explicit Clock(TimeSource& time) : time_(time) {}
  // Seconds since midnight with hundredths, in single precision.
  float secondsSinceMidnight() const;

 private:
  TimeSource& time_;
};

}  // namespace zandorix
